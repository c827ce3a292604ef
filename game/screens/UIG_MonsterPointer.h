#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// An arrow at the edge of the screen towards the nearest monster while none is on the screen, so the
// player always knows where the fight is. Sleeping monsters (placeholders) count too.
class UIG_MonsterPointer : public qv::Component {
public:
    qv::Ref<qv::GameObject> Tr_Pointer;  // moved along the screen's edge; hidden when not needed
    qv::Ref<qv::Text> T_Arrow;
    qv::Ref<qv::Text> T_Distance;
    float EdgeMargin = 0.09f;  // inset of the pointer from the screen's sides, as a fraction

    void Start() override;
    void LateUpdate() override;

private:
    // The nearest monster's position when no monster is on the screen; none otherwise.
    std::optional<qv::Vec3> _FindUnseenTarget(const qv::Vec3& playerPosition) const;
    void _Show(bool shown);
};
