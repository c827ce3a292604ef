/*
 * Turns the current time of a replaceable clock into local milliseconds and days. Both counts read
 * Clock(), so a clock given to SetClock changes them together.
 */
#include "game/frame/FTime.h"

#include <cmath>
#include <ctime>

namespace {

class SystemWallClock : public IWallClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point when) const override {
        const std::time_t t = std::chrono::system_clock::to_time_t(when);
        std::tm local{};
        localtime_r(&t, &local);
        return std::chrono::seconds(local.tm_gmtoff);
    }
};

constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

}  // namespace

void FTime::SetClock(std::shared_ptr<const IWallClock> clock) { _clock = std::move(clock); }

const IWallClock& FTime::Clock() {
    static const SystemWallClock system;
    return _clock ? *_clock : system;
}

std::int64_t FTime::LocalUT() {
    const IWallClock& clock = Clock();
    const auto now = clock.Now();
    const auto local = now.time_since_epoch() + clock.UtcOffset(now);
    // duration_cast truncates toward zero, as the day count below does.
    return std::chrono::duration_cast<std::chrono::milliseconds>(local).count();
}

// The offset is already added, so the day changes at local midnight: at UTC+9, 1970-01-01 15:00
// UTC is 86,400,000 ms, day 1.
std::int32_t FTime::GetTotalDays() { return static_cast<std::int32_t>(LocalUT() / kMillisecondsPerDay); }

// Rounding absorbs float error: 0.29f is slightly below 0.29, and truncating would give 289
// instead of 290.
std::int64_t FTime::Sec2UT(float sec) { return std::llrint(static_cast<double>(sec) * 1000.0); }

float FTime::UT2Sec(std::int64_t ut) { return static_cast<float>(ut) * 0.001f; }
