#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/core/Component.h"

namespace varnel {

class KorFieldConfig;

/// A page that a controller shows by its id. It is made with its controller, before anyone has logged in, so it reads
/// nothing and builds nothing until it is rendered.
class PageModel : public QelObject {
public:
    std::string_view getClass() const override { return "PageModel"; }
    std::uint32_t toInt() const override { return getID(); }
    std::string toString() const override { return getName(); }

    /// One of `page`.
    virtual std::uint32_t getID() const = 0;
    /// In the session's language.
    virtual std::string getName() const = 0;
    /// The caption of its menu button.
    virtual std::string getShortName() const { return getName(); }

    /// The page's root component; asked for each time that the page is shown.
    virtual Reference<Component> render() = 0;
    /// Drops what `render` has built.
    virtual void cleanup() {}
    virtual void onChange() {}

    /// The fields of the records that the page lists, if it lists any.
    virtual KorFieldConfig* getFieldConfig() const { return nullptr; }
    virtual bool isVisibleInMenu() const { return true; }
    virtual bool isDataPageModel() const { return false; }
    /// Whether it lists only what is active right now.
    virtual bool isActiveObjModel() const { return false; }
};

}  // namespace varnel
