/*
 * Checks how a field configuration turns a list of chosen ids into columns, which fields it offers
 * for searching, and how a record is filled from a message. The tests work on the configuration of
 * a GadgetHandler and compare fields by their texts.
 */
#include <gmock/gmock.h>

#include "platform/toolkit/lists/ListComponents.h"
#include "tests/platform/fields/Gadget.h"

namespace varnel::test {
namespace {

using testing::ElementsAre;

template <typename Objects>
std::vector<std::string> textsOf(Objects const& objects) {
    std::vector<std::string> texts;
    for (auto const& object : objects)
        texts.push_back(object->toString());
    return texts;
}

struct ChangeCounter : ChangeListener {
    void stateChanged(ChangeEvent const&) override { ++count; }

    int count = 0;
};

TEST(KorFieldConfig, ChosenColumnsHoldAndTheDefaultsStandInForNone) {
    GadgetHandler handler;
    KorFieldConfig& config = *handler.config;
    ChangeCounter changes;
    config.addChangeListener(&changes);

    // The unknown id 999 and the second price are dropped, while the order of the rest is kept.
    config.setVisibleIDs({gadget::price.id, 999, gadget::name.id, gadget::price.id});
    EXPECT_THAT(textsOf(config.getVisibleFields()), ElementsAre("Price", "Name"));
    // This names the same two columns as before, so the listener must not be told a second time.
    config.setVisibleIDs({gadget::price.id, gadget::name.id});
    EXPECT_EQ(changes.count, 1);

    // No known id is left here, so the two default columns appear, and index 2 below is just past
    // their end.
    config.setVisibleIDs({999});
    EXPECT_THAT(textsOf(config.getVisibleFields()), ElementsAre("Name", "Colour"));
    EXPECT_EQ(config.getVisibleColumnID(-1), kNoId);
    EXPECT_EQ(config.getVisibleColumnID(2), kNoId);
}

TEST(KorFieldConfig, SearchesLeaveOutSecretsAndTechnicalFields) {
    GadgetHandler handler;
    auto const selector = handler.config->createFieldSelector();

    EXPECT_THAT(textsOf(static_cast<DefaultListModel&>(selector->getModel()).getItems()),
                ElementsAre("Price", "Name", "Colour", "Options", "Address", "Broken", "Traffic"));
    // The index counts within the list above, where 1 is Name, the same field that the quick
    // search uses.
    EXPECT_EQ(handler.config->getDefaultSearchFieldIndex(), 1);
    EXPECT_EQ(handler.config->getQuickSearchKey(), gadget::name.id);
}

TEST(DbObj, TakesOnlyTheFieldsThatAMessageHas) {
    GadgetHandler handler;
    // The message has no colour, so the 2 written back below is the record's own value and not
    // something read.
    auto const record = handler.createObj(oz::message().insert(key::id, 4).insert(gadget::address, 0x0a000001));
    oz::message written;
    record->updateMsg(written);

    EXPECT_EQ(written.get(key::id), 4U);
    EXPECT_EQ(written.get(gadget::address), 0x0a000001U);
    EXPECT_EQ(written.get(gadget::colour), 2U);
}

}  // namespace
}  // namespace varnel::test
