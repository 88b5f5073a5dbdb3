/*
 * Checks that the form for naming a new object hands only acceptable names to its listeners, and
 * that it stays open until each of them has accepted.
 */
#include "app/admin/editors/CreateObjForm.h"
#include "tests/app/admin/AdminPagesTest.h"

namespace varnel::test {

namespace {

using CreateObjFormTest = AdminPagesTest;

struct Creator : CreateObjListener {
    bool objCreated(CreateObjEvent const& event) override {
        names.push_back(event.value->toString());
        return accepts;
    }

    bool accepts = true;
    Texts names;
};

TEST_F(CreateObjFormTest, PassesOnSoundNamesAndClosesOnceAllListenersAccept) {
    Creator first;
    Creator second;
    first.accepts = false;
    TestBrowser admin = loginAdmin();
    admin.run([&] {
        auto const form = makeRef<CreateObjForm>("Create");
        form->addCreateObjListener(&first);
        form->addCreateObjListener(&second);
        form->show();
    });

    // The empty name, the one with a slash and the one of 41 characters must reach no listener.
    // The last reaches `second` even though `first` turns it down, and that refusal keeps the
    // window open.
    for (std::string const& name : Texts{"", "a/b", std::string(41, 'x'), "Day 1.5-x"}) {
        admin.type("Name", name);
        admin.pressEnter("Name");
    }
    EXPECT_THAT(second.names, ElementsAre("Day 1.5-x"));
    EXPECT_THAT(admin.windowTitles(), SizeIs(1));

    first.accepts = true;
    admin.click("Create");
    EXPECT_THAT(admin.windowTitles(), IsEmpty());
}

}  // namespace

}  // namespace varnel::test
