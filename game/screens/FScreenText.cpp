#include "game/screens/FScreenText.h"

#include <cmath>
#include <cstdio>

#include "game/frame/FMath.h"

std::string FScreenText::Whole(double value) { return std::to_string(FMath::RoundToInt64(value)); }

std::string FScreenText::Clock(float time) {
    // 0.98 rounds a countdown's fraction up, so 39.03 s still reads as 40.
    const int s = static_cast<int>(time + 0.98f);
    int minutes = s / 60;
    int seconds = s % 60;
    if (minutes == 0 && seconds == 0) seconds = 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}
