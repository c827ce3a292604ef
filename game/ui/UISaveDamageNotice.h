#pragma once
#include "engine/core/Component.h"

// Tells the player, on the log line of the screen, that a save file could not be read and was kept
// beside the save (and whether the previous generation was restored), or that a save could not be
// written and the previous one is kept. Lives on the UI root.
class UISaveDamageNotice : public qv::Component {
public:
    float ShowSeconds = 10.0f;

    void Update() override;
};
