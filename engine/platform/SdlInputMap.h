#pragma once
#include <SDL.h>

#include <optional>

#include "engine/core/Input.h"

namespace qv {

// SDL codes to the engine's keys, controller buttons and axes; none for codes the engine has no name for.
Key KeyFromScancode(SDL_Scancode code);
std::optional<PadButton> PadButtonFromSdl(Uint8 button);
std::optional<PadAxis> PadAxisFromSdl(Uint8 axis);
// A raw controller axis to [-1, 1] (triggers [0, 1]); sticks read up as positive, small values as 0.
float NormalizePadAxis(PadAxis axis, Sint16 raw);

}  // namespace qv
