#pragma once

namespace nsTIME {

// A cooldown on the scaled game clock. It runs while the elapsed time has not passed its length:
// at exactly the length it still runs.
class CoolTime {
public:
    bool Use = false;
    float _CoolTime = 0;
    // Seconds of game time, kept in double: in float a long run's clock rounds the elapsed time by more than
    // a frame's share of noise, so the same cooldown would end on a frame that depends on when it started.
    double StartTime = 0;

    void SetCoolTime(float coolTime);
    void Reset();
    bool IsCoolTime();
    // Share of the cooldown still to run: -1 when not in use, 0 once over.
    float RemainRate();
    // The same; also gives the seconds still to run (0 once over, untouched when not in use).
    float RemainRate(float& remainTime);
    // Share already run: 1 when not in use or over.
    float FillRate();

private:
    double _Elapsed() const;
    bool _IsOver(double elapsed) const;
};

}  // namespace nsTIME
