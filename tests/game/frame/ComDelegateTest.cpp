/*
 * Checks a delegate that holds several listeners: they run in the order added, a handle from Add
 * removes one of them, and an empty delegate tests false. The last test fixes what happens when a
 * listener changes the list during a call.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/ComDelegate.h"

namespace {

TEST(ComDelegate, ListenersRunInTheOrderAdded) {
    std::string order;
    ComIntDelegate dg;
    EXPECT_FALSE(dg);
    dg += [&](int v) { order.append("a").append(std::to_string(v)); };
    const auto b = dg.Add([&](int v) { order.append("b").append(std::to_string(v)); });
    dg += [&](int v) { order.append("c").append(std::to_string(v)); };
    dg(1);
    dg.Remove(b);
    dg(2);
    EXPECT_EQ(order, "a1b1c1a2c2");
    EXPECT_EQ(dg.Count(), 2);
}

TEST(ComDelegate, ALambdaOrNoneStandsForACallback) {
    int calls = 0;
    auto run = [](ComDelegate dg) {
        if (dg) dg();
    };
    run([&] { ++calls; });
    run(nullptr);
    run({});
    EXPECT_EQ(calls, 1);
}

TEST(ComDelegate, ListenersMayChangeTheDelegateWhileItRuns) {
    std::string order;
    ComDelegate dg;
    ComDelegate::Handle self = 0;
    // The handle is captured by reference because Add returns it only after the lambda is made. A
    // listener added during a run waits for the next one: the first call gives "once second", the
    // second "second late".
    self = dg.Add([&] {
        order += "once ";
        dg.Remove(self);
        dg += [&] { order += "late "; };
    });
    dg += [&] { order += "second "; };
    dg();
    dg();
    EXPECT_EQ(order, "once second second late ");

    // A listener that clears everything ends the run.
    order.clear();
    ComDelegate clearing;
    clearing += [&] {
        order += "first ";
        clearing = nullptr;
    };
    clearing += [&] { order += "never "; };
    clearing();
    EXPECT_EQ(order, "first ");
    EXPECT_FALSE(clearing);
}

}  // namespace
