#include "platform/fields/kinds/KorChoiceFields.h"

#include "platform/base/QelValues.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/ToggleButtons.h"

namespace varnel {

Reference<Component> KorBoolField::createComponent(DetailColumn* column) {
    auto const box = makeRef<CheckBox>();
    if (column)
        connect(*column, *box, *box, nullptr);
    return box;
}

void KorBoolField::show(bool const& value, Component& editor) const {
    static_cast<CheckBox&>(editor).setSelected(value);
}

std::optional<bool> KorBoolField::valueIn(Component const& editor) const {
    return static_cast<CheckBox const&>(editor).isSelected();
}

std::string Kor32BitSelectField::stringValueOf(std::uint32_t const& value) const {
    if (!choices_)
        choices_ = createListModel();
    QelObject const* const choice = choices_->get(choices_->indexOfIntId(value));
    return choice ? choice->toString() : unlistedText(value);
}

Reference<Component> Kor32BitSelectField::createComponent(DetailColumn* column) {
    auto const list = makeRef<SelectField>(createListModel());
    if (column)
        connect(*column, *list, list->getSelectionModel(), nullptr);
    else if (shouldResetSelection())
        list->setSelectedIndex(0);
    else
        show(kNoId, *list);
    return list;
}

void Kor32BitSelectField::show(std::uint32_t const& value, Component& editor) const {
    auto& list = static_cast<SelectField&>(editor);
    auto& choices = static_cast<DefaultListModel&>(list.getModel());
    std::uint32_t const offered = offeredFor(value, choices);
    if (choices.indexOfIntId(offered) < 0)
        choices.add(makeRef<QelIntStringPair>(offered, unlistedText(offered)));
    list.setSelectedIndex(choices.indexOfIntId(offered));
}

std::optional<std::uint32_t> Kor32BitSelectField::valueIn(Component const& editor) const {
    QelObject const* const choice = static_cast<SelectField const&>(editor).getSelectedItem();
    if (!choice)
        return std::nullopt;
    return choice->toInt();
}

KorOptIntField::KorOptIntField(Description description, std::uint32_t lowest, std::uint32_t highest,
                               std::string unlimitedText)
    : Kor32BitSelectField(std::move(description)),
      lowest_(lowest),
      highest_(highest),
      unlimitedText_(std::move(unlimitedText)) {}

Reference<DefaultListModel> KorOptIntField::createListModel() const {
    auto choices = makeRef<DefaultListModel>();
    for (std::uint32_t number = lowest_; number <= highest_; ++number)
        choices->add(makeRef<QelInteger>(number));
    choices->add(makeRef<QelIntStringPair>(0, unlimitedText_));
    return choices;
}

}  // namespace varnel
