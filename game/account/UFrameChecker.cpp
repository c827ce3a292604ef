#include "game/account/UFrameChecker.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

QV_COMPONENT(UFrameChecker) {}

void UFrameChecker::Awake() {
    // A strip across the top of the screen, 4 % of its height, in the canvas's reference pixels.
    const qv::Screen& screen = qv::Engine::Get().screen();
    const qv::Canvas* canvas = qv::Canvas::RootOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const int h = static_cast<int>(static_cast<float>(screen.height) * 0.04f / scale);
    rect = {0, 0, static_cast<float>(screen.width) / scale, static_cast<float>(h)};

    auto* layout = GetComponent<qv::RectTransform>();
    if (!layout) layout = gameObject().AddComponent<qv::RectTransform>();
    layout->anchorMin = layout->pivot = {0, 1};
    layout->anchorMax = {1, 1};
    layout->anchoredPosition = {rect.x, -rect.y};
    layout->sizeDelta = {0, rect.w};

    auto* label = GetComponent<qv::Text>();
    if (!label) label = gameObject().AddComponent<qv::Text>();
    style = label;
    style->fontSize = h;
    style->alignment = qv::TextAnchor::UpperLeft;
    style->wrap = false;
    style->raycastTarget = false;
    style->color = {0, 1, 1, 1};
    // The font's line is taller than its size: the box takes a whole line so nothing is cut off.
    layout->sizeDelta.y = std::max(rect.w, style->PreferredSize(rect.z).y);
    // Players never see it; developers turn it on with --dev.
    style->SetEnabled(qv::Engine::Get().options().dev);
}

// Moves a tenth of the way to the newest frame time, so a single slow frame barely shows.
void UFrameChecker::Update() { deltaTime += (qv::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void UFrameChecker::LateUpdate() {
    // Nothing measured yet; dividing by it would give no usable rate.
    if (deltaTime <= 0) return;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    char line[64];
    std::snprintf(line, sizeof line, "   %.1fms (%.1f)", msec, fps);
    text = line;
    if (style) style->text = text;
}
