/*
 * Carries the game from scene to scene and holds the state that must outlive them. OpenScene stops
 * game time and fades the screen out; a chain of routines then loads the transient scene, loads
 * the target and ends in _DG_StartScene, which lets time run again and picks the music.
 * NextSceneName and UseLoadingUI carry the request along that chain, so they must keep their
 * values until it ends. The cover and the popups may be absent, and the change then goes on
 * without them.
 */
#include "game/frame/UProjectMng.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/frame/CAutoIgnoreInput.h"
#include "game/frame/DisableSystemUI.h"
#include "game/frame/FFrameLinks.h"
#include "game/frame/FMath.h"
#include "game/frame/assert_cs.h"

// The strings are the names the type registry knows these members by; renaming a member in C++
// does not rename them.
QV_COMPONENT(UProjectMng) {
    t.Field("ResolutionHeight", &UProjectMng::ResolutionHeight)
        .Field("Obj_SyncWait", &UProjectMng::Obj_SyncWait)
        .Field("_EnableDamageNum", &UProjectMng::_EnableDamageNum)
        .Field("_EnableDamageGold", &UProjectMng::_EnableDamageGold)
        .Method("_DoExit", &UProjectMng::_DoExit)
        .Method("OnInAppReview", &UProjectMng::OnInAppReview);
}

std::string ToString(eSCENE_TYPE type) {
    switch (type) {
        case eSCENE_TYPE::None: return "None";
        case eSCENE_TYPE::Title: return "Title";
        case eSCENE_TYPE::Lobby: return "Lobby";
        case eSCENE_TYPE::Ingame: return "Ingame";
    }
    // Reached by a value outside the enum: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

// The match is exact, and every name but these two counts as a stage, so a new stage scene needs
// no entry here.
eSCENE_TYPE UProjectMng::_FindSceneType(std::string_view sceneName) {
    if (sceneName == "Title") return eSCENE_TYPE::Title;
    if (sceneName == "Lobby") return eSCENE_TYPE::Lobby;
    return eSCENE_TYPE::Ingame;
}

// Inst() may have registered this component before its Awake; it then passes the check, and
// _RegisterPersistent still has to run to keep the object through scene loads.
void UProjectMng::Awake() {
    if (_IsInstance() && !_IsInstance(this)) {
        qv::GameObject::Destroy(&gameObject());
        return;
    }
    _SetResolution();
    _RegisterPersistent();
    SceneType = _FindSceneType(qv::Engine::Get().scenes().activeScene().name());
}

// Scales both sides by one factor so that the shorter becomes ResolutionHeight and the shape
// stays. With 720, a 1920x1080 screen gets factor 0.667 and becomes 1280x720, and a 1080x1920 one
// becomes 720x1280.
void UProjectMng::_SetResolution() {
    qv::Screen& screen = qv::Engine::Get().screen();
    if (screen.height <= 0 || screen.width <= 0 || ResolutionHeight <= 0) return;
    // The shorter side: a portrait screen drawn 720 high would be 405 wide, too few pixels for its texts.
    const float factor = ResolutionHeight / static_cast<float>(std::min(screen.width, screen.height));
    // The window mode stays as the program chose it (windowed unless asked for full screen).
    screen.SetResolution(FMath::RoundToInt(factor * static_cast<float>(screen.width)),
                         FMath::RoundToInt(factor * static_cast<float>(screen.height)), screen.fullScreen);
}

void UProjectMng::Start() {
    // A second copy may still start in the frame it destroyed itself.
    if (!_IsInstance(this)) return;
    _DG_StartScene();
}

void UProjectMng::CalcTimeScale() {
    if (!qv::Engine::TryGet()) return;
    const FTimeScales& scales = TimeScales();
    // One factor of 0 stops game time whatever the others hold; OpenScene relies on this through
    // TimeScale_Scene.
    qv::Time::SetTimeScale(scales.TimeScale_Scene * scales.TimeScale_UI * scales.TimeScale_Event *
                           scales.TimeScale_Platform_FB);
}

void UProjectMng::OpenScene(const std::string& scene, bool useLoadingUI) {
    if (useLoadingUI) FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::None);
    UseLoadingUI = useLoadingUI;
    NextSceneName = scene;
    if (IScenePopups* popups = FFrameLinks::Popups()) popups->OnChangeScene();
    // An event factor set in the old scene must not carry over into the next one; the UI and
    // platform factors are left as they are.
    TimeScales().TimeScale_Event = 1;
    TimeScales().TimeScale_Scene = 0;
    CalcTimeScale();
    // The cover may call back after this manager is gone, so the callback holds a Ref and checks
    // it instead of using a bare this.
    const qv::Ref<UProjectMng> self(this);
    auto openTransient = [self] {
        if (self) self->StartRoutine(self->CO_OpenTransientScene());
    };
    if (ISceneCover* cover = FFrameLinks::Cover()) cover->OnFadeOut(openTransient);
    else openTransient();
}

qv::Routine UProjectMng::CO_OpenTransientScene() {
    // Has to come before LoadScene, while the old scene's music source still exists. With the
    // loading UI, OpenScene has already asked for silence.
    if (!UseLoadingUI) FBGMRoute::KeepBGMThroughSceneChange();
    qv::Engine::Get().scenes().LoadScene(TransientSceneName);
    // Real time is needed here: the scene factor is 0, so a wait in game time would not end.
    co_await qv::WaitRealSeconds{TransientWaitSeconds};
    ISceneCover* cover = FFrameLinks::Cover();
    // With the loading UI the load starts only once the loading screen has faded in; otherwise it
    // follows directly under the dark cover.
    if (UseLoadingUI && cover) {
        cover->OnLoadingBegin();
        const qv::Ref<UProjectMng> self(this);
        cover->OnFadeIn([self] {
            if (self) self->StartRoutine(self->CO_OpenScene());
        });
        co_return;
    }
    co_await CO_OpenScene();
}

qv::Routine UProjectMng::CO_OpenScene() {
    // Set before the load, so _DG_StartScene and the back key already go by the new scene's kind.
    SceneType = _FindSceneType(NextSceneName);
    const auto load = qv::Engine::Get().scenes().LoadSceneAsync(NextSceneName);
    while (!load->isDone()) {
        co_await qv::NextFrame{};
        if (ISceneCover* cover = FFrameLinks::Cover()) cover->OnLoadingProc(load->progress());
    }
    ISceneCover* cover = FFrameLinks::Cover();
    // The loading screen is faded out first, so that _DG_StartScene can remove it and start the
    // scene unseen.
    if (UseLoadingUI && cover) {
        const qv::Ref<UProjectMng> self(this);
        cover->OnFadeOut([self] {
            if (self) self->_DG_StartScene();
        });
        co_return;
    }
    _DG_StartScene();
}

// The common end of each scene start, reached from Start for the first scene and from CO_OpenScene
// for later ones. It undoes the time stop of OpenScene; without it the new scene would stay
// frozen.
void UProjectMng::_DG_StartScene() {
    TimeScales().TimeScale_Scene = 1;
    CalcTimeScale();
    if (ISceneCover* cover = FFrameLinks::Cover()) {
        if (UseLoadingUI) cover->OnLoadingEnd();
        cover->OnFadeIn(nullptr);
    }
    switch (SceneType) {
        case eSCENE_TYPE::Title: FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::None); break;
        case eSCENE_TYPE::Lobby: FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::Lobby); break;
        case eSCENE_TYPE::Ingame: FBGMRoute::PlayBGM(eSOUND_BGM_TYPE::InGame_Normal); break;
        default: assert_cs::def(ToString(SceneType)); break;
    }
}

void UProjectMng::Update() {
    const qv::Input& input = qv::Engine::Get().input();
    // A controller's Start opens (and closes) the stage's pause panel, as the back key does there.
    if (input.BackKeyDown() || (SceneType == eSCENE_TYPE::Ingame && input.GetPadButtonDown(qv::PadButton::Start)))
        _OnBackKey();
}

void UProjectMng::_OnBackKey() {
    ISceneCover* cover = FFrameLinks::Cover();
    IScenePopups* popups = FFrameLinks::Popups();
    // The key press is dropped, not kept for later, while the cover blocks input, as during a
    // review request.
    if (!cover || !popups || !cover->IsEnableInput()) return;
    switch (SceneType) {
        case eSCENE_TYPE::Ingame:
            // ClosePausePopup answers whether it closed something, so one press either closes the
            // panel or asks for a pause, not both.
            if (!popups->ClosePausePopup() && InGamePauseDelegate) InGamePauseDelegate();
            break;
        case eSCENE_TYPE::Lobby:
            if (!popups->CloseLastPopup()) {
                const qv::Ref<UProjectMng> self(this);
                popups->AskToQuit([self] {
                    if (self) self->_DoExit();
                });
            }
            break;
        default: break;
    }
}

void UProjectMng::OnApplicationFocus(bool focused) {
    if (focused) DisableSystemUI::DisableNavUI();
}

void UProjectMng::_ShowSyncWait(bool show) {
    if (Obj_SyncWait) Obj_SyncWait->SetActive(show);
}

// The list counts the reasons to block input: the wait object appears with the first token and
// goes with the last, so overlapping waits do not hide it early. The tokens are compared by
// address and not owned; each must be taken out through SetInputIEnable before it dies.
void UProjectMng::SetInputIgnore(CAutoIgnoreInput* token) {
    if (AutoIgnoreInputList.empty()) _ShowSyncWait(true);
    assert_cs::set(!IsInputIgnore(token));
    AutoIgnoreInputList.push_back(token);
}

void UProjectMng::SetInputIEnable(CAutoIgnoreInput* token) {
    const auto it = std::find(AutoIgnoreInputList.begin(), AutoIgnoreInputList.end(), token);
    assert_cs::set(it != AutoIgnoreInputList.end());
    if (it == AutoIgnoreInputList.end()) return;
    AutoIgnoreInputList.erase(it);
    if (AutoIgnoreInputList.empty()) _ShowSyncWait(false);
}

bool UProjectMng::IsInputIgnore(const CAutoIgnoreInput* token) const {
    return std::find(AutoIgnoreInputList.begin(), AutoIgnoreInputList.end(), token) != AutoIgnoreInputList.end();
}

void UProjectMng::OnInAppReview() { StartRoutine(CO_requestFlowOperationRoutine()); }

// Blocks input, asks for a review ticket and passes it to the launch routine. Input stays blocked
// across both routines, so each way out must enable it again: here on an error, otherwise at the
// end of the launch.
qv::Routine UProjectMng::CO_requestFlowOperationRoutine() {
    if (ISceneCover* cover = FFrameLinks::Cover()) cover->DisableInput();
    co_await qv::NextFrame{};
    // Kept in a member because the launch routine needs the same client after this routine has
    // ended.
    _myReviewManager = IReviewManager::Create();
    const auto request = _myReviewManager->RequestReviewFlow();
    // A named wait: g++ 12 mishandles temporaries holding a std::function inside co_await.
    const qv::WaitUntil requested{[request] { return request->isDone; }};
    co_await requested;
    if (request->hasError) {
        if (ISceneCover* cover = FFrameLinks::Cover()) cover->EnableInput();
        co_return;
    }
    _myPlayReviewInfo = request->result;
    StartRoutine(CO_launchFlowOperationRoutine());
}

qv::Routine UProjectMng::CO_launchFlowOperationRoutine() {
    co_await qv::NextFrame{};
    const auto launch = _myReviewManager->LaunchReviewFlow(*_myPlayReviewInfo);
    const qv::WaitUntil launched{[launch] { return launch->isDone; }};
    co_await launched;
    // The ticket serves one launch and is dropped whether or not that launch succeeded.
    _myPlayReviewInfo.reset();
    if (!launch->hasError) co_await qv::NextFrame{};
    if (ISceneCover* cover = FFrameLinks::Cover()) cover->EnableInput();
}

void UProjectMng::_DoExit() { qv::Engine::Get().RequestQuit(); }
