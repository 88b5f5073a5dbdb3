#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/records/CustomerDbObj.h"

namespace varnel {

/// How users are printed: a header, a row for each, a break between pages, and a footer.
class Template : public CustomerDbObj {
public:
    /// The templates whose default texts are installed as files.
    static constexpr std::array<std::string_view, 2> kPredefinedNames{"CSV File", "Vouchers"};

    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}

    std::string_view getClass() const override { return "Template"; }
    std::string toString() const override { return name_; }
    DataHandler* getHandler() const override;
    void dump() const override;

    std::string const& getName() const { return name_; }
    std::string const& getFileExt() const { return fileExt_; }
    std::string const& getHeader() const { return header_; }
    std::string const& getRow() const { return row_; }
    std::string const& getFooter() const { return footer_; }
    std::string const& getPageBreak() const { return pageBreak_; }

    void setFileExt(std::string text) { fileExt_ = std::move(text); }
    void setHeader(std::string text) { header_ = std::move(text); }
    void setRow(std::string text) { row_ = std::move(text); }
    void setFooter(std::string text) { footer_ = std::move(text); }
    void setPageBreak(std::string text) { pageBreak_ = std::move(text); }

    bool isPredefined() const;
    /// Whether everything but the name is the same.
    bool isEqual(Template const* other) const;
    /// Takes the name, and the four texts from the files installed under it. A missing file gives an empty text.
    void loadFromFiles(std::string_view name);

protected:
    void addFieldsToConfig(KorFieldConfig& fields) const override;

private:
    std::string name_;
    std::string fileExt_;
    std::string header_, row_, footer_, pageBreak_;
};

}  // namespace varnel
