#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VirtualJoystick.h"

// The skill button: on the side the device settings choose, greyed by its cooldown wheel.
class UIG_Skill : public qv::Component {
public:
    qv::Ref<qv::Button> Btn_Skill;
    qv::Ref<qv::Image> Img_Cooltime;
    qv::Ref<qv::GameObject> TrSkillRight;
    qv::Ref<qv::GameObject> TrSkillLeft;
    qv::Ref<qv::VirtualJoystick> Joystick;  // rests on the side the skill button leaves free

    void Awake() override;
    void Update() override;

    void OnDown();
    void OnUp();

private:
    void _ApplyCoolTime();

    bool _keyDown = false;  // the press came from a key or a controller button
};
