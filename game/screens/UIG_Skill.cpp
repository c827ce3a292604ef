#include "game/screens/UIG_Skill.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/account/UGlobalData.h"
#include "game/actors/UPlayer.h"
#include "game/stage/UScene_Ingame.h"

QV_COMPONENT(UIG_Skill) {
    t.Field("Btn_Skill", &UIG_Skill::Btn_Skill)
        .Field("Img_Cooltime", &UIG_Skill::Img_Cooltime)
        .Field("TrSkillRight", &UIG_Skill::TrSkillRight)
        .Field("TrSkillLeft", &UIG_Skill::TrSkillLeft)
        .Field("Joystick", &UIG_Skill::Joystick)
        .Method("OnDown", &UIG_Skill::OnDown)
        .Method("OnUp", &UIG_Skill::OnUp);
}

namespace {
UPlayer* StagePlayer() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    return stage ? stage->Player.get() : nullptr;
}
}  // namespace

void UIG_Skill::Awake() {
    UGlobalData* global = UGlobalData::Inst();
    const bool right = !global || global->GetGlobalData().SkillButton_Right;
    const qv::Ref<qv::GameObject>& slot = right ? TrSkillRight : TrSkillLeft;
    if (Btn_Skill && slot) Btn_Skill->gameObject().transform().SetParent(&slot->transform(), false);
    // The skill on the left takes the stick's corner: the stick rests on the right instead.
    if (!right && Joystick) Joystick->MirrorRest();
}

void UIG_Skill::Update() {
    // Space and the controller's X or right shoulder are skill buttons; they obey the cooldown like a
    // press on the screen, and let go when the last of them is released.
    const qv::Input& input = qv::Engine::Get().input();
    const bool pressed = input.GetKeyDown(qv::Key::Space) || input.GetPadButtonDown(qv::PadButton::X) ||
                         input.GetPadButtonDown(qv::PadButton::RightShoulder);
    const bool held = input.GetKey(qv::Key::Space) || input.GetPadButton(qv::PadButton::X) ||
                      input.GetPadButton(qv::PadButton::RightShoulder);
    const bool usable = Btn_Skill && Btn_Skill->IsInteractable();
    if (pressed && usable && !_keyDown) {
        OnDown();
        _keyDown = true;
    } else if (_keyDown && !held) {
        OnUp();
        _keyDown = false;
    }
    _ApplyCoolTime();
}

void UIG_Skill::_ApplyCoolTime() {
    UPlayer* player = StagePlayer();
    if (!player) return;
    const float fill = player->SkillCoolTime.RemainRate();
    if (Img_Cooltime) Img_Cooltime->fillAmount = fill;
    if (Btn_Skill) Btn_Skill->SetInteractable(fill <= 0.001f);
}

void UIG_Skill::OnDown() {
    if (UPlayer* player = StagePlayer()) player->OnSkill_Down();
}

void UIG_Skill::OnUp() {
    UPlayer* player = StagePlayer();
    if (!player) return;
    player->OnSkill_Up();
    // Refreshes at once, so a cooldown that the release has started locks the button before the
    // next Update.
    _ApplyCoolTime();
}
