#include "game/screens/FScreenText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/frame/FMath.h"

std::string FScreenText::Clock(float time) {
    // 0.98 rounds a countdown's fraction up, so 39.03 s still reads as 40.
    // Clamped first: a negative time, a huge one or NaN has no int to convert to.
    const float shown = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1e8f);
    const int s = static_cast<int>(shown + 0.98f);
    int minutes = s / 60;
    int seconds = s % 60;
    if (minutes == 0 && seconds == 0) seconds = 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}
