#pragma once

#include "platform/toolkit/services/Service.h"

namespace varnel {

/// Prints the users that the session selected last through a template: its header, a row for each, page breaks and
/// its footer. It adds nothing of its own.
class DataPopupService : public Service {
public:
    static constexpr std::string_view kId = "QEL.DataPopup";
    static std::string getUrl() { return urlOf(kId); }

    std::string_view getClass() const override { return "DataPopupService"; }
    std::string_view getID() const override { return kId; }
    void service(Connection& connection) override;
};

}  // namespace varnel
