/*
 * Keeps a column of check boxes in step with the stored limitations. Change events lead to
 * constructLimits, which reuses the box of a limitation that is still listed, so its tick
 * survives. The ids in use at the start decide how a new box begins and fill in for limitations
 * without a box when the result is read.
 */
#include "app/admin/profiles/LimitationChoice.h"

#include "app/core/handlers/CustomerHandler.h"
#include "app/core/handlers/PlainHandlers.h"
#include "app/core/session/Results.h"
#include "app/records/accounts/Customer.h"
#include "app/records/profiles/Limitation.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

LimitationChoice::LimitationChoice(std::set<std::uint32_t> used) : used_(std::move(used)) {
    constructLimits();
    LimitationHandler::getSingleton()->addObjChangeListener(this);
}

void LimitationChoice::constructLimits() {
    DbObjList records;
    std::string error;
    LimitationHandler::getSingleton()->getAllForAllCustomers(records, &error);
    Reference<Customer> const customer = CustomerHandler::getSingleton()->getActiveCustomer();
    if (!error.empty() || !customer)
        return showFailure(Text::OperationFailed, error);

    // The old boxes are taken over and pulled out one by one as their records turn up again; what
    // is left in outdated at the end has lost its place and is removed.
    auto outdated = std::exchange(boxes_, {});
    for (auto const& record : records) {
        std::uint32_t const id = record->getId();
        bool const accessible = customer->hasAccessTo(refCast<Limitation>(record));
        if (!accessible && !used_.contains(id))
            continue;
        auto const kept = outdated.extract(id);
        CheckBox* const box = boxes_[id] = kept ? kept.mapped() : addLimitChk(id);
        box->setText(record->toString());
        box->setEnabled(accessible);
    }
    for (auto const& [id, box] : outdated)
        remove(box);
}

CheckBox* LimitationChoice::addLimitChk(std::uint32_t id) {
    CheckBox* const box = addNew<CheckBox>("", used_.contains(id));
    box->setStyleName("LimitationChk");
    return box;
}

std::set<std::uint32_t> LimitationChoice::getActualLimits() const {
    // Starts from the ids in use so that those without a box are kept. With 3 and 5 in use, a box
    // 3 unticked and a box 7 ticked, the result is 5 and 7.
    std::set<std::uint32_t> ids = used_;
    for (auto const& [id, box] : boxes_) {
        if (box->isSelected())
            ids.insert(id);
        else
            ids.erase(id);
    }
    return ids;
}

void LimitationChoice::objsAdded(ObjChangeEvent const& event) {
    constructLimits();
    if (!expectingNew_ || !event.isOwn())
        return;
    // One own addition uses up the expectation. The boxes were rebuilt first, as the new
    // limitation had none to tick before.
    expectingNew_ = false;
    for (auto const& [id, box] : boxes_) {
        if (event.ids.contains(id))
            box->setSelected(true);
    }
}

void LimitationChoice::objsRemoved(ObjChangeEvent const& event) {
    // Must precede the rebuild: an id left here without a box would still be returned by
    // getActualLimits.
    for (std::uint32_t const id : event.ids)
        used_.erase(id);
    constructLimits();
}

}  // namespace varnel
