/*
 * Forwards static time queries to the current engine's clock; time() and deltaTime() switch to the
 * fixed-step values while a fixed step runs.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace qv {

namespace {
Clock& C() { return Engine::Get().clock(); }
}  // namespace

double Time::time() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return static_cast<float>(C().inFixedStep ? Clock::kFixedDelta : C().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::realtimeSinceStartup() { return C().unscaledTime; }
float Time::smoothDeltaTime() { return static_cast<float>(C().smoothDeltaTime); }
float Time::timeScale() { return C().timeScale; }
// A negative scale is stored as 0, so -1 stops scaled time rather than reversing it.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return C().frameCount; }

}  // namespace qv
