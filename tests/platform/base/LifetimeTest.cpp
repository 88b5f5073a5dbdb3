/*
 * Tests objects that are released or destroyed while something still uses them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/ListenerList.h"
#include "platform/base/ObjWatch.h"
#include "platform/base/QelValues.h"
#include "platform/base/ReleasePool.h"

namespace varnel {
namespace {

TEST(ReleasePool, KeepsAReleasedObjectUntilItCloses) {
    auto object = makeRef<QelString>("kept");
    getPellam().reg(object, "Watched");
    WeakReference<QelString> const weak(object);
    {
        ReleasePool const pool;
        // This drops the last strong reference. The pool has to hold the object until the block
        // ends, even though the temporary `Reference` below takes and releases it once more.
        object = nullptr;
        ASSERT_TRUE(weak.get());
        EXPECT_EQ(Reference(weak.get())->toString(), "kept");
        EXPECT_EQ(getPellam().names(), std::vector<std::string>{"Watched"});
    }
    EXPECT_FALSE(weak.get());
    EXPECT_TRUE(getPellam().names().empty());
}

struct Probe : Listener {
    explicit Probe(std::function<void()> reaction) : react(std::move(reaction)) {}
    std::function<void()> react;
};

// The first call destroys `doomed`, which is then skipped. `first` was added twice and is heard
// twice. The owned probe destroys the list that owns it and still writes "owned", so it must live
// until its call returns; `last` is never reached.
TEST(ListenerList, SurvivesListenersThatDestroyEachOtherOrTheList) {
    std::string heard;
    auto list = std::make_unique<ListenerList<Probe>>();
    auto doomed = std::make_unique<Probe>([&] { heard += "doomed "; });
    Probe first([&] {
        heard += "first ";
        doomed.reset();
    });
    Probe last([&] { heard += "last "; });
    list->add(&first);
    list->add(doomed.get());
    list->add(&first);
    list->add(std::make_unique<Probe>([&] {
        list.reset();
        heard += "owned";
    }));
    list->add(&last);

    list->forEach([](Probe& probe) { probe.react(); });
    EXPECT_EQ(heard, "first first owned");
}

}  // namespace
}  // namespace varnel
