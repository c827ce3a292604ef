#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

// The wall clock that daily and timed account logic reads; tests put in a fixed one.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Offset of local time from UTC at `when` (daylight saving included).
    virtual std::chrono::seconds UtcOffset(std::chrono::system_clock::time_point when) const = 0;
};

// Local wall-clock counts since 1970-01-01 00:00 local time.
class FTime {
public:
    // Milliseconds from the origin to the current local time.
    static std::int64_t LocalUT();
    // Whole days in the same span.
    static std::int32_t GetTotalDays();
    static std::int64_t Sec2UT(float sec);
    static float UT2Sec(std::int64_t ut);

    // None: back to the system clock.
    static void SetClock(std::shared_ptr<const IWallClock> clock);
    static const IWallClock& Clock();

private:
    static inline std::shared_ptr<const IWallClock> _clock;
};
