#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// A frame-time readout in the top left corner, shown in development runs only (--dev).
class UFrameChecker : public qv::Component {
public:
    // Smoothed real frame time in seconds.
    float deltaTime = 0;
    // The label that draws the readout, on this object.
    qv::Ref<qv::Text> style;
    // Where the label sits on the screen: x, y, width, height in pixels.
    qv::Vec4 rect{0, 0, 0, 0};
    float msec = 0;
    float fps = 0;
    std::string text;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};
