#pragma once

#include "app/core/frame/MenuCounter.h"

namespace varnel {

class VarnelDataPageModel;

/// Puts the number of a page's records before the caption of its menu button, every five minutes and whenever the
/// page reads them all.
class ActiveObjCounter : public MenuCounter {
public:
    explicit ActiveObjCounter(VarnelDataPageModel* page);
    ~ActiveObjCounter() override;

    std::string_view getClass() const override { return "ActiveObjCounter"; }
    std::uint32_t getID() const override;
    std::uint32_t getCallbackInterval() const override;
    void run() override;
    void showCount(std::uint32_t count) override;

    std::uint32_t getCount() const;

private:
    Reference<VarnelDataPageModel> page_;
};

struct ActiveUserCounter : ActiveObjCounter {
    using ActiveObjCounter::ActiveObjCounter;
    std::string_view getClass() const override { return "ActiveUserCounter"; }
};

struct ActiveSessionCounter : ActiveObjCounter {
    using ActiveObjCounter::ActiveObjCounter;
    std::string_view getClass() const override { return "ActiveSessionCounter"; }
};

}  // namespace varnel
