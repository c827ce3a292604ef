#pragma once
#include "engine/core/Component.h"

namespace qv {

class AudioSystem;

// The ears of the scene, usually on the camera: positional sounds are heard from its transform.
// With several, the first enabled one counts; with none, the last listener's place stays.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;  // set while enabled
};

}  // namespace qv
