#pragma once

#include <string>
#include <utility>

#include "platform/base/QelObject.h"

namespace varnel {

/// An installed language, as an entry of a picker.
class I18Nlng : public QelObject {
public:
    I18Nlng(std::string fileName, std::string languageName)
        : fileName_(std::move(fileName)), languageName_(std::move(languageName)) {}

    std::string_view getClass() const override { return "I18Nlng"; }
    std::string toString() const override { return languageName_; }

    /// What `I18N::setLanguage` takes.
    std::string const& getFileName() const { return fileName_; }

private:
    std::string fileName_;
    std::string languageName_;
};

}  // namespace varnel
