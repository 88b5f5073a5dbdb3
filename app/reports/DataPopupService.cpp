/*
 * Answers a request with the document for the print order that the session holds. service() checks
 * the permission, takes the order and looks up its template by name; writeDocument() then puts
 * header, rows and footer together, and writeRows() reads the users one by one from the store. The
 * rows go straight into the response body, and an error on the way turns the response into a
 * failure.
 */
#include "app/reports/DataPopupService.h"

#include <algorithm>

#include "app/core/access/AccessController.h"
#include "app/core/handlers/TemplateHandler.h"
#include "app/core/handlers/UserHandler.h"
#include "app/core/session/VarnelApp.h"
#include "app/records/accounts/User.h"
#include "app/records/settings/Template.h"
#include "app/reports/PopupData.h"
#include "app/reports/PrintFormat.h"
#include "app/reports/SoldProfile.h"
#include "app/texts/I18N.h"
#include "platform/base/Trace.h"
#include "platform/fields/KorFieldConfig.h"
#include "platform/message/Error.h"
#include "platform/toolkit/session/Connection.h"

namespace varnel {
namespace {

/// A template is anybody's markup. It may be styled and show pictures, but it runs no script, sends no form and does
/// not share the administrator's origin.
constexpr std::string_view kTemplatePolicy =
    "sandbox allow-modals; default-src 'none'; style-src 'self' 'unsafe-inline'; img-src * data:; font-src data:; "
    "base-uri 'none'; frame-ancestors 'none'";

// Narrows the configured fields to those with a placeholder in the row, so that writeRows() works
// out no value that the template would not show. The fields are refreshed first, since the list is
// taken from the configuration right after.
std::vector<Reference<KorField>> getUsedFields(PrintFormat const& format) {
    KorFieldConfig const* const config = UserHandler::getSingleton()->getDummy()->getFields();
    config->refreshFields();
    auto fields = config->getFields();
    std::erase_if(fields, [&](auto const& field) { return !format.uses(field->getName()); });
    return fields;
}

/// Passes over users that were removed since they were selected. Returns why another could not be read.
std::string writeRows(std::string& out, PopupData const& order, PrintFormat const& format, std::string_view pageBreak) {
    auto const fields = getUsedFields(format);
    // Sold values are worked out only if the row has one of their placeholders.
    bool const isSelling = std::ranges::any_of(SoldProfile::kPlaceholders,
                                               [&](std::string_view name) { return format.uses(std::string(name)); });
    SoldProfile sold;
    std::uint32_t written = 0;
    for (std::uint32_t const id : order.ids) {
        oz::message const reply = VarnelStore::getActive()->getObj(handler::users, id);
        // This test must come before the general one, which would end the whole document over a
        // single removed user.
        if (reply.get(key::errorCode) == error::unknownId)
            continue;
        if (oz::isError(reply))
            return oz::getError(reply);

        auto const user = UserHandler::getSingleton()->createObj(reply);
        StringMap values;
        for (auto const& field : fields)
            values[field->getName()] = field->getStringValue(*user);
        if (isSelling)
            sold.addValues(static_cast<User const&>(*user), values);
        // Counts the rows written, not the ids, so a removed user leaves no gap on a page. The
        // break goes before a row, so none follows the last: with 2 per page, 5 users get one
        // before the third and one before the fifth.
        if (order.perPage != 0 && written != 0 && written % order.perPage == 0)
            out += pageBreak;
        out += format.fillRow(values);
        ++written;
    }
    // An empty text tells writeDocument() that all went well.
    return {};
}

void writeDocument(Response& response, PopupData const& order, Template const& source) {
    PrintFormat const format(source);
    response.body = source.getHeader();
    if (std::string const error = writeRows(response.body, order, format, source.getPageBreak()); !error.empty()) {
        // Returns before the content type and the attachment name are set, so that a failure is
        // not offered as the finished document.
        response.setError(httpStatus::unavailable, I18N::getText(Text::OperationFailed) + ": " + error);
        return;
    }
    response.body.append(source.getFooter()).push_back('\n');

    response.setContentType(format.getContentType());
    response.headers.addHeader("Content-Security-Policy", kTemplatePolicy);
    if (order.toFile)
        response.setAttachment((order.templateName.empty() ? "data" : order.templateName) + '.' + format.getFileExt());
}

}  // namespace

void DataPopupService::service(Connection& connection) {
    if (!AccessController::allows(operation::generate, handler::users)) {
        connection.getResponse().setError(httpStatus::forbidden, I18N::getText(Text::NoPermission));
        return;
    }
    PopupData const* const order = VarnelApp::getActive()->getPopupData();
    // Without an order, or with one that names no users, the response is left as it is.
    if (!order || order->ids.empty())
        return;

    tdout("DataPopupService::service(): tmp name = [{}]", order->templateName);
    auto const templates = TemplateHandler::getSingleton()->getObjsByName(order->templateName, true);
    // If several templates come back for the name, the first one is used.
    if (!templates.empty())
        writeDocument(connection.getResponse(), *order, *templates.front());
}

}  // namespace varnel
