#pragma once

#include <cstdint>
#include <set>

#include "platform/base/Reference.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

/// What is selected: indices in a list, row ids in a table. Every change fires a change event, a setter's too.
class ListSelectionModel : public QelObject, public ChangeListenerSupport {
public:
    enum class Mode { Single, Multiple };

    std::string_view getClass() const override { return "ListSelectionModel"; }

    void setSelectionMode(Mode mode);
    Mode getSelectionMode() const { return mode_; }

    void setSelectedIndex(std::uint32_t index, bool selected);
    void clearSelection();
    bool isSelectedIndex(std::uint32_t index) const { return selected_.contains(index); }
    std::set<std::uint32_t> const& getSelected() const { return selected_; }

private:
    Mode mode_ = Mode::Single;
    std::set<std::uint32_t> selected_;
};

}  // namespace varnel
