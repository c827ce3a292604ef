/*
 * Turns the player's hit-point rate into the alpha of one image, frame by frame. A fall in the
 * rate since the previous frame starts a pulse that fades, a low rate adds a sine throb with a
 * sound for each cycle, and the stronger of the two is what shows.
 */
#include "game/screens/UIG_HurtEdge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/frame/USoundManager.h"
#include "game/stage/UScene_Ingame.h"

namespace {
constexpr float kThrobsPerSecond = 1.2f;
}  // namespace

QV_COMPONENT(UIG_HurtEdge) {
    t.Field("Img_Edge", &UIG_HurtEdge::Img_Edge)
        .Field("PulseTime", &UIG_HurtEdge::PulseTime)
        .Field("PulseAlpha", &UIG_HurtEdge::PulseAlpha)
        .Field("LowHPRate", &UIG_HurtEdge::LowHPRate)
        .Field("LowHPAlpha", &UIG_HurtEdge::LowHPAlpha)
        .Field("LowHPSound", &UIG_HurtEdge::LowHPSound);
}

void UIG_HurtEdge::Update() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    const UPlayer* player = stage ? stage->Player.get() : nullptr;
    const UStatBase* stat = player ? player->GetStat() : nullptr;
    if (!Img_Edge) return;
    const float rate = stat ? stat->GetHPRate() : 1;
    // The first frame only records the rate, as _lastRate starts at -1.
    if (_lastRate >= 0 && rate < _lastRate) _pulse = 1;
    _lastRate = rate;
    // Scaled time: a pause holds the edge where it is.
    const float dt = qv::Time::deltaTime();
    _pulse = std::max(0.0f, _pulse - dt / std::max(0.01f, PulseTime));
    _clock += dt;
    // A rate of 0 does not count as low, so throb and sound end with the last hit point.
    const bool low = stat && rate > 0 && rate <= LowHPRate;
    // The sine keeps the throb between 0.4 and 1 of LowHPAlpha: 0.24 to 0.6 at the default.
    const float throb =
        low ? LowHPAlpha * (0.7f + 0.3f * std::sin(_clock * 2 * std::numbers::pi_v<float> * kThrobsPerSecond)) : 0;
    const long beat = low ? std::lround(std::floor(_clock * kThrobsPerSecond)) : -1;
    if (beat != _lastBeat && beat >= 0 && LowHPSound)
        if (USoundManager* sound = USoundManager::Inst()) sound->PlaySound(LowHPSound, eSOUND_TYPE::Sound2D, nullptr);
    _lastBeat = beat;
    const float alpha = std::max(throb, PulseAlpha * _pulse * _pulse);
    Img_Edge->color.a = alpha;  // none: nothing drawn
}
