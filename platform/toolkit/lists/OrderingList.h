#pragma once

#include <string>

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/lists/ListComponents.h"

namespace varnel {

/// Two lists between which the user moves items; the result side can also be put in order.
class OrderingList : public Row {
public:
    OrderingList(std::string defaultTitle, std::string resultTitle);

    std::string_view getClass() const override { return "OrderingList"; }

    /// Also empties the result side.
    void setDefaultList(ObjectList const& items);
    void setResultList(ObjectList const& items);
    ObjectList const& getResultList() const;

protected:
    void draw(HtmlWriter& html) override;

private:
    struct Side {
        Reference<DefaultListModel> items;
        Reference<ListBox> list;
    };

    Side addSide(std::string title);
    Column& addButtonColumn();
    static void moveSelected(Side const& from, Side const& to);
    void shiftSelected(int step) const;

    Side defaultSide_;
    Side resultSide_;
};

}  // namespace varnel
