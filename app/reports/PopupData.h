#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/base/QelObject.h"

namespace varnel {

/// An order to print users through a template, on its way to the print service.
struct PopupData : QelObject {
    PopupData(std::set<std::uint32_t> userIds, std::uint32_t usersPerPage, std::string name, bool asFile)
        : ids(std::move(userIds)), perPage(usersPerPage), templateName(std::move(name)), toFile(asFile) {}

    std::string_view getClass() const override { return "PopupData"; }

    std::set<std::uint32_t> ids;
    std::uint32_t perPage;  ///< 0 for no page breaks.
    std::string templateName;
    bool toFile;
};

}  // namespace varnel
