#pragma once

#include <map>

#include "app/reports/ReportRenderer.h"
#include "platform/toolkit/services/Service.h"

namespace varnel {

/// Writes the report that the session ordered last: each user's sessions, grouped by the profile they ran under.
class ReportService : public Service {
public:
    static constexpr std::string_view kId = "VNT.Report";
    static std::string getUrl() { return urlOf(kId); }

    ReportService();

    std::string_view getClass() const override { return "ReportService"; }
    std::string_view getID() const override { return kId; }
    void service(Connection& connection) override;

    /// Takes the place of any other of its type.
    void addRenderer(ReportRenderer* renderer) { renderers_[renderer->getType()] = renderer; }
    /// Null for an unknown type.
    ReportRenderer* getRenderer(ReportType type) const;

private:
    std::map<ReportType, Reference<ReportRenderer>> renderers_;
};

}  // namespace varnel
