#pragma once

#include <string>

#include "platform/toolkit/layout/Containers.h"
#include "platform/toolkit/lists/ListModel.h"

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
};

}  // namespace varnel
