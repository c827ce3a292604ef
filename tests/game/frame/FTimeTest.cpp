/*
 * Pins a wall clock with a chosen UTC offset into FTime and checks the local milliseconds, the
 * local day count and the conversions between seconds and milliseconds. The clock is state shared
 * by the whole of FTime, so the fixture injects one through Use and drops it after each test. The
 * last test depends on that, as it reads the real system clock.
 */
#include <gtest/gtest.h>

#include "game/frame/FTime.h"

namespace {

using namespace std::chrono;

class FixedClock : public IWallClock {
public:
    FixedClock(sys_time<milliseconds> now, seconds offset) : now_(now), offset_(offset) {}
    system_clock::time_point Now() const override { return now_; }
    seconds UtcOffset(system_clock::time_point) const override { return offset_; }

private:
    sys_time<milliseconds> now_;
    seconds offset_;
};

class FTimeTest : public ::testing::Test {
protected:
    void TearDown() override { FTime::SetClock(nullptr); }
    void Use(sys_days day, milliseconds time, seconds offset) {
        FTime::SetClock(std::make_shared<FixedClock>(sys_time<milliseconds>(day) + time, offset));
    }
};

TEST_F(FTimeTest, CountsLocalMillisecondsAndDaysSince1970) {
    struct Case {
        const char* what;
        sys_days day;
        milliseconds time;
        seconds offset;
        std::int64_t ut;
        std::int32_t days;
    };
    // The day must change at local midnight, not at UTC midnight. 20:00 UTC at +9 h is 05:00 on
    // the next local day, so 19,784 × 86,400,000 + 18,000,000 gives 1,709,355,600,000. At -5 h,
    // 03:00 UTC falls back to 22:00 on day 19,783.
    const Case cases[] = {
        {"the origin in UTC", sys_days(1970y / 1 / 1), 0ms, 0s, 0, 0},
        {"one day and a bit", sys_days(1970y / 1 / 2), 1234ms, 0s, 86'401'234, 1},
        {"Seoul evening is the next local day", sys_days(2024y / 3 / 1), hours(20), hours(9), 1'709'355'600'000LL,
         19'784},
        {"last millisecond of a local day", sys_days(2024y / 3 / 1), hours(14) + 59min + 59s + 999ms, hours(9),
         1'709'337'599'999LL, 19'783},
        {"west of Greenwich", sys_days(2024y / 3 / 2), hours(3), -hours(5), 1'709'330'400'000LL, 19'783},
    };
    for (const Case& c : cases) {
        Use(c.day, c.time, c.offset);
        EXPECT_EQ(FTime::LocalUT(), c.ut) << c.what;
        EXPECT_EQ(FTime::GetTotalDays(), c.days) << c.what;
    }
}

TEST_F(FTimeTest, SecondsAndMillisecondsConvert) {
    EXPECT_EQ(FTime::Sec2UT(1.5f), 1500);
    EXPECT_EQ(FTime::Sec2UT(0.0004f), 0);
    EXPECT_EQ(FTime::Sec2UT(-2.25f), -2250);
    EXPECT_FLOAT_EQ(FTime::UT2Sec(60'000), 60.0f);
}

TEST_F(FTimeTest, TheSystemClockIsUsedWithoutAnInjectedOne) {
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t local = FTime::LocalUT();
    // Any real zone lies within a day of UTC.
    EXPECT_LT(std::llabs(local - before), 86'400'000LL);
}

}  // namespace
