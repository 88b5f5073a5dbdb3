/*
 * Shows made-up people in a paged table that can be searched, sorted and thinned out. The model
 * keeps nothing but a list of ids in ascending order and works out each cell from the id; page and
 * sort direction are applied only when a row is read. The search box rebuilds that list and the
 * Remove entry takes ids out of it, so a new search brings removed people back. A listener on the
 * table opens a window for a person, and another on the menu acts on the table's selection.
 */
#include <fmt/core.h>

#include <algorithm>

#include "platform/base/QelValues.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/layout/FieldGroup.h"
#include "platform/toolkit/layout/WindowPane.h"
#include "platform/toolkit/session/Connection.h"
#include "platform/toolkit/table/TableContainer.h"
#include "platform/toolkit/widgets/Button.h"
#include "tests/browser/servlet/Pages.h"

namespace varnel::test {
namespace {

constexpr int kRowsPerPage = 100;
constexpr std::uint32_t kPeople = 250;
constexpr char const* kColumns[] = {"Name", "Address", "Uptime", "Download", "Email"};
enum MenuEntry { kRemove, kCount };

class PeopleModel : public AbstractTableModel {
public:
    PeopleModel() { search(""); }

    int getColumnCount() override { return std::ssize(kColumns); }
    std::string getColumnName(int column) override { return kColumns[column]; }
    int getTotalRowCount() override { return static_cast<int>(ids_.size()); }
    // The last page holds the rest: with 250 people, page 2 has min(100, 250 - 200) = 50 rows. The
    // page number is taken as it comes, so callers must keep it within the list.
    int getVisibleRowCount() override { return std::min(kRowsPerPage, getTotalRowCount() - page_ * kRowsPerPage); }
    int getRowsPerPage() const override { return kRowsPerPage; }
    int getCurrentPage() override { return page_; }
    void setCurrentPage(int page) override { page_ = page; }
    bool isSortable(int column) override { return column == 0; }
    int getSortColumn() const override { return 0; }
    bool isSortAscending() const override { return ascending_; }
    void setSortColumn(int, bool ascending) override { ascending_ = ascending; }
    // Goes by the person and not by the position, so the same people stay disabled whatever the
    // order or page.
    bool isDisabled(int row) override { return getIdByIndexRow(row) % 7 == 0; }

    std::uint32_t getIdByIndexRow(int row) override {
        int const index = page_ * kRowsPerPage + row;
        // Descending order reads the same list from its end: row 0 of page 1 is index 100, so 250
        // - 1 - 100 = 149 gives id 150.
        return ids_[ascending_ ? index : getTotalRowCount() - 1 - index];
    }

    Reference<QelObject> getValueAt(int column, int row) override {
        std::uint32_t const id = getIdByIndexRow(row);
        // The ULL makes the product 64 bits wide; in 32 bits it would wrap from id 59 on, as 59 *
        // 73,000,000 is more than 4,294,967,295.
        std::string const cells[] = {nameOf(id), fmt::format("10.0.0.{}", id), duration2str(id * 4111),
                                     bytes2str(id * 73'000'000ULL), fmt::format("subscriber{}@example.net", id)};
        return makeRef<QelString>(cells[column]);
    }

    // Padding to three digits makes the order of names match the order of ids, which sorting by
    // the first column relies on: person009 comes before person010.
    static std::string nameOf(std::uint32_t id) { return fmt::format("person{:03}", id); }

    // Matches any part of the name, so "12" finds 13 people: 012, 112, 212 and 120 to 129.
    void search(std::string const& text) {
        ids_.clear();
        for (std::uint32_t id = 1; id <= kPeople; ++id) {
            if (nameOf(id).find(text) != std::string::npos)
                ids_.push_back(id);
        }
        // Removes nobody; it is called for the return to the first page and the change event.
        remove({});
    }

    void remove(std::set<std::uint32_t> const& ids) {
        std::erase_if(ids_, [&](std::uint32_t id) { return ids.contains(id); });
        // The shorter list may no longer reach the current page: 13 matches seen from page 2 would
        // give 13 - 200 rows. The page is reset before the event, so that whoever reads the model
        // then finds it consistent.
        page_ = 0;
        fireTableDataChanged();
    }

private:
    std::vector<std::uint32_t> ids_;
    int page_ = 0;
    bool ascending_ = true;
};

class PersonWindow : public WindowPane {
public:
    explicit PersonWindow(std::string const& name) : WindowPane(name) {
        auto* const group = addNew<FieldGroup>("Main", true);
        group->addRow("Name", makeRef<TextField>(name));
        group->addRow("Phone", makeRef<TextField>());
        addNew<FieldGroup>("Statistics");

        auto* const buttons = addNew<Row>();
        buttons->setStyleName("FormButtons");
        buttons->addNew<Button>("Another")->onAction([] { makeRef<PersonWindow>("Somebody else")->show(); });
        buttons->addNew<Button>("Fail")->onAction([] { Connection::showResult(true, "Operation failed"); });
        auto* const save = buttons->addNew<Button>("Save");
        save->setPrimary(true);
        save->onAction([this] {
            userClose();
            Connection::showResult(false, "Saved " + getTitle());
        });
    }
};

class PeopleListener : public ActionListener, public MenuSelectListener {
public:
    explicit PeopleListener(Table& table) : table_(table) {}

    void actionPerformed(ActionEvent const& event) override {
        makeRef<PersonWindow>(PeopleModel::nameOf(*str2u(event.command)))->show();
    }

    void menuSelected(MenuSelectEvent const& event) override {
        // A copy, taken before the selection is cleared, so the message below still gives the
        // number of people removed.
        auto const selected = table_.getSelectionModel().getSelected();
        if (event.option.getId() == kRemove) {
            static_cast<PeopleModel&>(table_.getModel()).remove(selected);
            table_.getSelectionModel().clearSelection();
        }
        Connection::showResult(false, fmt::format("{}: {}", event.option.getText(), selected.size()));
    }

private:
    Table& table_;
};

Reference<MenuModel> makeMenu() {
    auto const edit = makeRef<MenuModel>(0, "Edit");
    edit->addItem(makeRef<OptionModel>(kCount, "Count"));
    edit->addItem(makeRef<OptionModel>(kRemove, "Remove", "Remove the selected people?"));
    auto const generate = makeRef<MenuModel>(0, "Generate");
    // Shares its id with Count, since menuSelected singles out only kRemove and takes the wording
    // from the option: three selected people give "Report: 3".
    generate->addItem(makeRef<OptionModel>(kCount, "Report"));

    auto bar = makeRef<MenuModel>();
    bar->addItem(edit);
    bar->addItem(generate);
    return bar;
}

}  // namespace

Reference<Component> makePeoplePage() {
    auto const model = makeRef<PeopleModel>();
    auto const table = makeRef<Table>(model);
    table->setSelectBoxVisible(true);
    table->addActionListener(std::make_unique<PeopleListener>(*table));

    auto const menuBar = makeRef<MenuBarPane>(makeMenu());
    menuBar->addMenuSelectListener(std::make_unique<PeopleListener>(*table));
    auto const searchBox = makeRef<SearchBox>("", "Search");
    // The closure shares ownership of the model but has only a plain pointer to the box, which
    // would otherwise hold a reference to itself.
    searchBox->onAction([model, box = searchBox.get()] { model->search(box->getText()); });
    return makeRef<TableContainer>(table, menuBar, searchBox);
}

}  // namespace varnel::test
