/*
 * Connects the stage, the actors and the run's data to the HUD and its popups. Awake registers the
 * singleton, listens for level changes and puts this object into the shared link structures,
 * through which other code then calls it; OnDestroy takes it out again. Level changes go into a
 * queue that a single coroutine empties, opening one ability popup at a time. The remaining calls
 * are short forwards that look up UI_Manager or a HUD part and do nothing when it is absent.
 */
#include "game/screens/UIG_Main.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/actors/UCameraShakeMng.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UICP_Tutorial.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_BossAppear.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UIG_BuffDisplay.h"
#include "game/screens/UIG_DamageMng.h"
#include "game/screens/UIG_LeftTop.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIG_Main) {
    t.Field("ContinuePrefab", &UIG_Main::ContinuePrefab)
        .Field("ResultPrefab", &UIG_Main::ResultPrefab)
        .Field("PausePrefabPath", &UIG_Main::PausePrefabPath)
        .Field("TutorialPrefabPath", &UIG_Main::TutorialPrefabPath)
        .Field("_Joystick", &UIG_Main::_Joystick)
        .Field("LeftTop", &UIG_Main::LeftTop)
        .Field("BuffDisplay", &UIG_Main::BuffDisplay)
        .Field("AbilitySelectPrefab", &UIG_Main::AbilitySelectPrefab)
        .Field("DamageMng", &UIG_Main::DamageMng)
        .Method("OnPause", &UIG_Main::OnPause)
        .Method("OpenInGamePopup", &UIG_Main::OpenInGamePopup);
}

void UIG_Main::Awake() {
    _Register();
    // Registration has to come first, as this test depends on it. An object that is not the
    // instance neither listens nor installs itself, and OnDestroy makes the same test so that it
    // removes nothing either.
    if (!_IsInstance(this)) return;
    if (UPlayerData* run = UPlayerData::Inst())
        _levelListener = run->LevelChangedDelegate.Add([self = qv::Ref<UIG_Main>(this)](int level) {
            if (self) self->_DG_LevelChanged(level);
        });
    _Install();
}

void UIG_Main::OnDestroy() {
    if (!_IsInstance(this)) return;
    if (UPlayerData* run = UPlayerData::Inst()) run->LevelChangedDelegate.Remove(_levelListener);
    _Uninstall();
}

// Looks each element up by its path below this transform on every call, so the rectangles follow
// the current layout. Elements that are not found, are inactive through themselves or a parent, or
// have no RectTransform are left out, so the result may be shorter than the list. The names point
// at string literals and stay valid after the call.
std::vector<UIG_Main::FFixedElement> UIG_Main::FixedElements() const {
    // Both skill slots are listed: the settings choose the one that shows.
    static constexpr std::string_view kFixed[] = {
        "LeftTop", "Timer", "Btn_Pause", "Skill/SkillRight/Btn_Skill", "Skill/SkillLeft/Btn_Skill", "Joystick/Ring"};
    std::vector<FFixedElement> shown;
    for (std::string_view name : kFixed) {
        const qv::Transform* t = transform().Find(name);
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        if (const auto* rt = t->gameObject().GetComponent<qv::RectTransform>())
            shown.push_back({name, rt->ScreenRect()});
    }
    return shown;
}

// One object fills all four links because it implements all four interfaces. The links hold plain
// pointers, which is why _Uninstall must run before the object is gone.
void UIG_Main::_Install() {
    FStageLinks::Get().Screens = this;
    FCharacterLinks::Get().Hud = this;
    FActorLinks::Get().Feedback = this;
    FCombatLinks::Get().Items = this;
    if (UProjectMng* project = UProjectMng::Inst())
        project->InGamePauseDelegate = [self = qv::Ref<UIG_Main>(this)] {
            if (self) self->OnPause();
        };
}

// A link is cleared only while it still points here, so a HUD that has installed itself in the
// meantime keeps its own.
void UIG_Main::_Uninstall() {
    if (FStageLinks::Get().Screens == this) FStageLinks::Get().Screens = nullptr;
    if (FCharacterLinks::Get().Hud == this) FCharacterLinks::Get().Hud = nullptr;
    if (FActorLinks::Get().Feedback == this) FActorLinks::Get().Feedback = nullptr;
    if (FCombatLinks::Get().Items == this) FCombatLinks::Get().Items = nullptr;
    if (UProjectMng* project = UProjectMng::Inst()) project->InGamePauseDelegate = nullptr;
}

void UIG_Main::OnApplicationFocus(bool focused) {
    if (!focused) OnPause();
}

// ---- level-ups to offers

void UIG_Main::OnStartGame() {
    const UPlayerData* run = UPlayerData::Inst();
    // Queues the level the run starts with, or 1 without run data. Level 1 makes CO_LevelChanged
    // open the offer with the Start cause, while higher levels use PlayerLevelup.
    _DG_LevelChanged(run ? run->CurLevel : 1);
}

namespace {
// Once the final boss is down the result is a few seconds away: levels gained then are kept by the run
// but offer nothing, since no pick could still be used.
bool IsStageWon() {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    if (!stage) return false;
    const eGAME_STATE state = stage->GetGameState();
    return state == eGAME_STATE::End_Clear || state == eGAME_STATE::Result;
}
}  // namespace

// Several levels can arrive before the first offer is closed. If 2 and 3 come while the coroutine
// runs, both are only queued, and the running loop offers them in that order.
void UIG_Main::_DG_LevelChanged(int level) {
    if (IsStageWon()) return;
    LevelChangedQueue.push_back(level);
    if (!bLevelChangedRunCoroutine) StartRoutine(CO_LevelChanged());
}

// Takes levels from the front of the queue until it is empty. While an ability or tutorial popup
// is open it waits frame by frame without removing anything, so no level is lost to the wait.
qv::Routine UIG_Main::CO_LevelChanged() {
    bLevelChangedRunCoroutine = true;
    while (!LevelChangedQueue.empty()) {
        UI_Manager* ui = UI_Manager::Inst();
        // One offer at a time, and none over a guide the player is reading.
        if (ui && (ui->IsPopup<UIGP_AbilitySelect>() || ui->IsPopup<UICP_Tutorial>())) {
            co_await qv::EndOfFrame{};
            continue;
        }
        // Asked again here because the stage may have been won while the level waited behind a
        // popup. Everything still queued is then dropped.
        if (IsStageWon()) {
            LevelChangedQueue.clear();
            break;
        }
        const int level = LevelChangedQueue.front();
        LevelChangedQueue.pop_front();
        if (!ui) continue;  // no UI to offer on: the level passes without an offer
        if (auto* popup = ui->OpenPopup<UIGP_AbilitySelect>(AbilitySelectPrefab))
            popup->OnCreateAbility(level == 1 ? UIGP_AbilitySelect::eCREATE_CAUSE::Start
                                              : UIGP_AbilitySelect::eCREATE_CAUSE::PlayerLevelup);
    }
    // Lets the next level change start a new coroutine. If the flag stayed set, later levels would
    // be queued and never offered.
    bLevelChangedRunCoroutine = false;
}

// ---- popups

void UIG_Main::OnPause() {
    UI_Manager* ui = UI_Manager::Inst();
    // The pause delegate and the loss of focus both come through here, so this one check decides
    // for both whether the popup may open.
    if (!ui || !ui->IsOpenPausePopup()) return;
    ui->OpenPopup(PausePrefabPath);
}

void UIG_Main::OpenInGamePopup(const std::string& path) {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Ingame, path});
}

void UIG_Main::OpenTutorialPopup() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(TutorialPrefabPath);
}

// Opens the offer at once, past the level queue. While it is open CO_LevelChanged holds back its
// own offers.
void UIG_Main::OpenAbilitySelect() {
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui) return;
    if (auto* popup = ui->OpenPopup<UIGP_AbilitySelect>(AbilitySelectPrefab))
        popup->OnCreateAbility(UIGP_AbilitySelect::eCREATE_CAUSE::Monster);
}

qv::VirtualJoystick* UIG_Main::GetJoystick() { return _Joystick.get(); }

void UIG_Main::OpenContinuePopup() {
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(ContinuePrefab);
}

void UIG_Main::OpenResultPopup(bool isClear) {
    UI_Manager* ui = UI_Manager::Inst();
    if (!ui) return;
    if (auto* popup = ui->OpenPopup<UIGP_Result>(ResultPrefab)) popup->SetInfo(isClear);
}

void UIG_Main::OpenBossAppear(const FBossAppearInfo& info) {
    UI_Manager* ui = UI_Manager::Inst();
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    // The popup's path belongs to the stage, so the stage is needed as well as the UI.
    if (!ui || !stage) return;
    if (auto* popup = ui->OpenPopup<UIGP_BossAppear>(stage->UIBossAppearPath))
        popup->SetInfo(info.IsMaxRemain, info.Remain, info.BaseHP, info.BaseAttackPower, info.BaseRemoteActorSpeedRate,
                       info.RaisedHP, info.RaisedAttackPower, info.RaisedRemoteActorSpeedRate);
}

// ---- feedback of hits and items

void UIG_Main::ShowDamageNumber(eDAMAGE_TYPE type, int value, const qv::Vec3& position) {
    // Add takes the position before the value, the reverse of this method's order.
    if (DamageMng) DamageMng->Add(type, position, value);
}

void UIG_Main::CameraShake(int index) {
    const UScene_Ingame* stage = UScene_Ingame::Inst();
    if (stage && stage->CameraShakeMng) stage->CameraShakeMng->StartCameraShake(index);
}

void UIG_Main::OnApplyItem(int buffID, UCharacter& from, eITEM_BUFF_DISPLAY display) {
    if (BuffDisplay) BuffDisplay->OnApplyItem(buffID, &from, display);
}
