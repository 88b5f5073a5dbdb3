#include "app/records/editors/RateLimitField.h"

#include <algorithm>

#include "app/texts/I18N.h"
#include "platform/base/QelValues.h"
#include "platform/base/RateLimit.h"
#include "platform/base/Strings.h"
#include "platform/base/ValueTexts.h"
#include "platform/toolkit/lists/ListComponents.h"
#include "platform/toolkit/widgets/Label.h"

namespace varnel {

namespace {

constexpr int kLowestPriority = 8;

struct PartInfo {
    Text title;
    RateLimit::Pair (RateLimit::*get)() const;
    void (RateLimit::*set)(std::uint64_t rx, std::uint64_t tx);
};

constexpr PartInfo kParts[RateLimitField::PartCount] = {
    {Text::RateLimit, &RateLimit::getRateLimit, &RateLimit::setRateLimit},
    {Text::BurstRate, &RateLimit::getBurstRate, &RateLimit::setBurstRate},
    {Text::BurstThreshold, &RateLimit::getBurstThres, &RateLimit::setBurstThres},
    {Text::BurstTime, &RateLimit::getBurstTime, &RateLimit::setBurstTime},
    {Text::MinRate, &RateLimit::getMinRate, &RateLimit::setMinRate},
};

std::uint64_t numberIn(std::size_t part, RegExpField const& input) {
    if (!input.isValid())
        return 0;
    return part == RateLimitField::BurstTime ? str2seconds(input.getText()).value_or(0)
                                             : str2bytes(input.getText()).value_or(0);
}

std::string textOf(std::size_t part, std::uint64_t number) {
    if (number == 0)
        return {};
    return part == RateLimitField::BurstTime ? duration2str(number) : bytes2detailstr(number);
}

/// An entry's index is the priority that it stands for.
Reference<DefaultListModel> createPriorityItems() {
    auto items = makeRef<DefaultListModel>();
    items->add(makeRef<QelString>(I18N::getText(Text::NotSpecified)));
    for (int priority = 1; priority <= kLowestPriority; ++priority) {
        std::string text = std::to_string(priority);
        if (priority == 1 || priority == kLowestPriority)
            text += " - " + I18N::getText(priority == 1 ? Text::Highest : Text::Lowest);
        items->add(makeRef<QelString>(std::move(text)));
    }
    return items;
}

}  // namespace

RateLimitField::RateLimitField(std::string_view text) : InputForwarder(this) {
    for (std::size_t part = 0; part < PartCount; ++part) {
        Row& row = addRow(I18N::getText(kParts[part].title));
        inputs_[part].rx = addInput(row, part, I18N::getText(Text::Rx));
        inputs_[part].tx = addInput(row, part, I18N::getText(Text::Tx));
    }
    priority_ = addRow(I18N::getText(Text::Priority)).addNew<SelectField>(createPriorityItems());
    priority_->setStyleName("PrioritySelectField");
    priority_->getSelectionModel().addChangeListener(this);
    initFromString(text);
}

Row& RateLimitField::addRow(std::string const& title) {
    Row* const row = addNew<Row>();
    row->addNew<SimpleLabel>(title + ": ", "RateLimitFieldTitle");
    return *row;
}

RegExpField* RateLimitField::addInput(Row& row, std::size_t part, std::string const& caption) {
    row.addNew<SimpleLabel>(caption, "LabelRxTx");
    RegExpField* const input = part == BurstTime ? static_cast<RegExpField*>(row.addNew<DurationRegExpField>())
                                                 : row.addNew<ByteRegExpField>();
    input->setStyleName("RateLimitFields");
    input->setToolTipText(I18N::getText(kParts[part].title) + ' ' + caption);
    watch(*input);
    return input;
}

std::string RateLimitField::toString() const {
    RateLimit limit;
    for (std::size_t part = 0; part < PartCount; ++part)
        (limit.*kParts[part].set)(numberIn(part, *inputs_[part].rx), numberIn(part, *inputs_[part].tx));
    int const chosen = priority_->getSelectedIndex();
    limit.setPriority(chosen >= 0 ? chosen : givenPriority_);
    std::string text = limit.toString();
    appendJoined(text, " ", unshownWords_);
    return text;
}

std::optional<std::string> RateLimitField::getValue() const {
    if (!std::ranges::all_of(inputs_, [](Inputs const& pair) { return pair.rx->isValid() && pair.tx->isValid(); }))
        return std::nullopt;
    return toString();
}

void RateLimitField::initFromString(std::string_view text) {
    RateLimit const limit(text);
    unshownWords_.clear();
    for (std::string_view const word : split(text, ' ')) {
        if (!word.empty() && !RateLimit::reads(word))
            appendJoined(unshownWords_, " ", word);
    }
    for (std::size_t part = 0; part < PartCount; ++part) {
        auto const [rx, tx] = (limit.*kParts[part].get)();
        setPart(static_cast<Part>(part), textOf(part, rx), textOf(part, tx));
    }
    setPriority(limit.getPriority());
}

void RateLimitField::setBurstTime(std::string rx, std::string tx) {
    for (std::string* const text : {&rx, &tx}) {
        if (auto const seconds = str2seconds(*text))
            *text = textOf(BurstTime, *seconds);
    }
    setPart(BurstTime, std::move(rx), std::move(tx));
}

void RateLimitField::setPart(Part part, std::string rx, std::string tx) {
    inputs_[part].rx->setText(std::move(rx));
    inputs_[part].tx->setText(std::move(tx));
}

void RateLimitField::setPriority(int priority) {
    // A selection model tells of every change, whoever made it.
    givenPriority_ = priority;
    settingPriority_ = true;
    priority_->setSelectedIndex(priority >= 0 && priority <= kLowestPriority ? priority : -1);
    settingPriority_ = false;
}

void RateLimitField::stateChanged(ChangeEvent const& event) {
    if (!settingPriority_)
        InputForwarder::stateChanged(event);
}

}  // namespace varnel
