#pragma once
#include "game/frame/ComDelegate.h"
#include "engine/core/Component.h"

// The reward offers behind the reward buttons. The reward is granted at once: nothing is shown
// and nothing waits. Registers with the application manager as its AdMng when it starts.
class UAdvertisementMng : public qv::Component {
public:
    // Runs `success` (may be none) before returning; `failed` never runs.
    void ShowAd(ComDelegate success, ComDelegate failed);

protected:
    void Start() override;
};
