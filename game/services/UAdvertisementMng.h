#pragma once
#include "engine/core/Component.h"
#include "game/frame/ComDelegate.h"

// The reward offers behind the game's bonus buttons. The game shows no advertisement: the reward is
// granted at once.
class UAdvertisementMng : public qv::Component {
public:
    // Calls `success` at once when set; `failed` is kept for callers that undo their button on failure.
    void ShowAd(ComDelegate success, ComDelegate failed);

protected:
    // Registers with the application manager.
    void Start() override;
};
