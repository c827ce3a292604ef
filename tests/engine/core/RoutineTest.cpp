/*
 * Checks when coroutine routines started on a component run, wait, resume and stop. A routine is
 * owned by the component that starts it, here a bare Host made by the fixture, and moves on as the
 * tests step frames of a fixed length. The routines report through pointers to the fixture or to a
 * test's locals, and the tests compare the frame numbers or the order of the entries.
 */
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class Host : public Component {};

// The members are public because routines reach them from lambdas through a pointer to the
// fixture. The host can be made in an initialiser since the base class, with its engine, is
// constructed first.
class RoutineTest : public EngineTest {
public:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::uint64_t> resumedAt;  // frame numbers

    void Mark() { resumedAt.push_back(engine.clock().frameCount); }
};

struct WaitCase {
    const char* name;
    float timeScale;
    double wait;
    bool real;
    int expectedFrame;  // frame (0.1 s each) at which the routine resumes; -1: never within 20
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAtTheExactFrame) {
    const WaitCase c = GetParam();
    engine.clock().timeScale = c.timeScale;
    // Passes what it needs as parameters instead of captures: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement although the routine still waits.
    host->StartRoutine([](RoutineTest* t, WaitCase wc) -> Routine {
        if (wc.real) co_await WaitRealSeconds{wc.wait};
        else co_await WaitSeconds{wc.wait};
        t->Mark();
    }(this, c));
    StepFrames(20, 0.1);
    if (c.expectedFrame < 0) EXPECT_TRUE(resumedAt.empty());
    else EXPECT_THAT(resumedAt, ::testing::ElementsAre(static_cast<std::uint64_t>(c.expectedFrame)));
}

// Frames are 0.1 s long. At scale 0.5 each adds 0.05 s of scaled time, so a 0.5 s wait takes 10
// frames instead of 5, and at scale 0 it doesn't end. Real waits of 0.3 s take 3 frames at either
// scale. A wait of 0 still gives up the current frame.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{"scaled_1", 1.0f, 0.5, false, 5},
                                           WaitCase{"scaled_half", 0.5f, 0.5, false, 10},
                                           WaitCase{"scaled_zero", 0.0f, 0.5, false, -1},
                                           WaitCase{"real_under_zero", 0.0f, 0.3, true, 3},
                                           WaitCase{"real_under_half", 0.5f, 0.3, true, 3},
                                           WaitCase{"zero_wait_is_one_frame", 1.0f, 0.0, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NextFrameEndOfFrameAndWaitUntil) {
    std::vector<std::string> order;
    bool flag = false;
    host->StartRoutine([](std::vector<std::string>* o, bool* f) -> Routine {
        o->push_back("start");
        co_await NextFrame{};
        o->push_back("next frame");
        co_await EndOfFrame{};
        o->push_back("end of frame");
        co_await WaitUntil{[f] { return *f; }};
        o->push_back("until");
    }(&order, &flag));
    EXPECT_THAT(order, ::testing::ElementsAre("start")) << "a routine runs at once until its first wait";
    Step(0.02);
    // One step carries the routine through two waits, since the end of a frame comes after the
    // point where NextFrame resumes.
    EXPECT_THAT(order, ::testing::ElementsAre("start", "next frame", "end of frame"));
    StepFrames(3, 0.02);
    EXPECT_EQ(order.size(), 3u);
    flag = true;
    Step(0.02);
    EXPECT_EQ(order.back(), "until");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItFinishes) {
    std::vector<std::string> order;
    auto child = [](std::vector<std::string>* o) -> Routine {
        o->push_back("child begins");
        co_await WaitSeconds{0.2};
        o->push_back("child ends");
    };
    // The child's maker is passed by value, so the parent's coroutine frame holds its own copy.
    host->StartRoutine([](std::vector<std::string>* o, auto makeChild) -> Routine {
        co_await makeChild(o);
        o->push_back("parent resumes");
    }(&order, child));
    StepFrames(1, 0.1);
    EXPECT_THAT(order, ::testing::ElementsAre("child begins"));
    StepFrames(1, 0.1);
    // The 0.2 s wait ends in the second frame, and the parent goes on in that same frame rather
    // than one later.
    EXPECT_THAT(order, ::testing::ElementsAre("child begins", "child ends", "parent resumes"));
}

TEST_F(RoutineTest, StopsWithItsOwnerDeactivatedOrDestroyed) {
    int ticks = 0;
    // Has no end of its own, so it stops only with its owner.
    auto counter = [](int* n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*n;
        }
    };
    RoutineHandle h = host->StartRoutine(counter(&ticks));
    StepFrames(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    // Deactivating stops the routine at once, before another frame is stepped.
    EXPECT_FALSE(h.IsRunning());
    StepFrames(3);
    EXPECT_EQ(ticks, 3);

    host->gameObject().SetActive(true);
    h = host->StartRoutine(counter(&ticks));
    StepFrames(2);
    // Two more ticks come from the new routine alone; had reactivation revived the old one as
    // well, the count would be 7.
    EXPECT_EQ(ticks, 5);
    GameObject::Destroy(&host->gameObject());
    StepFrames(3);
    EXPECT_EQ(ticks, 6) << "it still runs in the frame of the destroy request, then stops";
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->gameObject().SetActive(false);
    LogCapture log;
    RoutineHandle h = host->StartRoutine([]() -> Routine { co_return; }());
    // The refusal shows as an empty handle and a logged message naming the object, so callers can
    // test the handle.
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains("inactive object \"host\""));
}

}  // namespace
}  // namespace qv::test
