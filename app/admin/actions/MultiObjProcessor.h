#pragma once

#include <set>
#include <string_view>

#include "platform/base/QelObject.h"

namespace varnel {

class DataTable;
class OptionModel;
class VarnelDataPageModel;

/// A menu entry that was chosen above a table, which is the page's own or a search result.
struct MenuChoice {
    std::set<std::uint32_t> ids;  ///< The selected records.
    VarnelDataPageModel& page;
    DataTable& table;
    OptionModel const& option;
};

/// Carries out one action of a page's menu.
class MultiObjProcessor : public QelObject {
public:
    virtual void process(MenuChoice const& choice) = 0;

    /// Says on the result line how many of several operations succeeded, and the reason for the first that did not.
    /// Says nothing of none.
    static void showResult(std::size_t done, std::size_t total, std::string_view reason = {});

protected:
    static void unselectSuccessIds(MenuChoice const& choice, std::set<std::uint32_t> const& done);
};

}  // namespace varnel
