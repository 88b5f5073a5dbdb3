#include "platform/toolkit/widgets/UploadField.h"

#include <map>

#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/Pattern.h"
#include "platform/base/Random.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/core/HtmlWriter.h"
#include "platform/toolkit/services/FileServices.h"
#include "platform/toolkit/services/UploadSink.h"
#include "platform/toolkit/session/Application.h"
#include "platform/toolkit/session/ToolkitText.h"

namespace varnel {
namespace {

constexpr std::size_t kTicketBytes = 16;
/// What an upload must leave free, since the database lives on the same disk.
constexpr std::uint64_t kReservedSpace = 64 << 20;

/// The fields that have accepted a file and wait for its bytes, by ticket.
std::map<std::string, WeakReference<UploadField>, std::less<>> waitingFields;

}  // namespace

UploadField::UploadField(std::string directory, std::string namePattern)
    : directory_(std::move(directory)), namePattern_(std::move(namePattern)) {
    if (!directory_.ends_with('/'))
        directory_ += '/';
}

void UploadField::draw(HtmlWriter& html) {
    openElement(html, "input", "upload-field")
        .attribute("type", "file")
        .attribute("aria-label", toolkitText(ToolkitText::Upload))
        .flag("disabled", !isEnabledInTree());
    if (!ticket_.empty())
        html.attribute("data-upload", Service::urlOf(FileUploadService::kId) + "&ticket=" + ticket_);
}

bool UploadField::takeAction(UserEvent const& event) {
    auto const size = str2u64(event.part);
    if (!size)
        return false;

    // A field follows its latest upload only.
    std::erase_if(waitingFields,
                  [this](auto const& entry) { return !entry.second.get() || entry.second.get() == this; });
    ++uploadNumber_;
    fileName_ = event.value;
    std::string const refusal = getRefusal(*size);
    ticket_ = refusal.empty() ? toHex(randomBytes(kTicketBytes)) : std::string();
    if (!ticket_.empty())
        waitingFields.emplace(ticket_, this);
    upload_ = FileUploadData{.total = *size, .done = !refusal.empty(), .error = refusal};

    markDirty();
    fireActionPerformed(this);
    return true;
}

std::string UploadField::getRefusal(std::uint64_t size) const {
    if (std::string denial = getDenial(); !denial.empty())
        return denial;
    if (!isBareName(fileName_) || !regExpMatch(fileName_, namePattern_))
        return "the file's name is not allowed";
    if (fileExists(directory_ + fileName_))
        return std::string(UploadSink::kNameTaken);
    std::uint64_t const free = getFreeSpace(directory_).value_or(0);
    if (free < kReservedSpace || size > free - kReservedSpace)
        return "there is not enough free space";
    return {};
}

std::unique_ptr<BodySink> UploadField::redeemTicket(std::string_view ticket, Application const* application) {
    auto const entry = waitingFields.find(ticket);
    UploadField* const field = entry == waitingFields.end() ? nullptr : entry->second.get();
    if (!field || field->getApplication() != application)
        return nullptr;
    waitingFields.erase(entry);
    field->updateProperty(field->ticket_, std::string());

    Application::Scope const scope(field->getApplication());
    if (std::string denial = field->getDenial(); !denial.empty()) {
        field->upload_->done = true;
        field->upload_->error = std::move(denial);
        return nullptr;
    }

    auto report = [weak = WeakReference<UploadField>(field),
                   number = field->uploadNumber_](FileUploadData const& data) {
        if (weak.get() && weak.get()->uploadNumber_ == number)
            weak.get()->upload_ = data;
    };
    return std::make_unique<UploadSink>(mapPath(field->directory_).value_or(""), field->fileName_,
                                        field->upload_->total, std::move(report));
}

}  // namespace varnel
