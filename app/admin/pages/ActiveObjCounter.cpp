#include "app/admin/pages/ActiveObjCounter.h"

#include "app/admin/pages/VarnelDataPageModel.h"
#include "app/core/handlers/VarnelHandler.h"
#include "app/core/store/VarnelTableFilter.h"

namespace varnel {

namespace {

constexpr std::uint32_t kIntervalMs = 300'000;

}  // namespace

ActiveObjCounter::ActiveObjCounter(VarnelDataPageModel* page) : page_(page) {}

ActiveObjCounter::~ActiveObjCounter() = default;

std::uint32_t ActiveObjCounter::getID() const {
    return page_->getID();
}

std::uint32_t ActiveObjCounter::getCallbackInterval() const {
    return kIntervalMs;
}

std::uint32_t ActiveObjCounter::getCount() const {
    return page_->getHandler().getObjCount(page_->getBaseFilter());
}

void ActiveObjCounter::run() {
    if (getButton())
        showCount(getCount());
}

void ActiveObjCounter::showCount(std::uint32_t count) {
    if (Button* const button = getButton())
        button->setText(std::to_string(count) + ' ' + page_->getShortName());
}

}  // namespace varnel
