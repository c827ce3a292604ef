/*
 * Joins the screen cover, the popup stack and the shop offers in one UI component and adds the log
 * line. An installer puts two lookups into the frame's links, through which the scene flow reaches
 * the manager as a cover and as a popup stack. Log shows a text and replaces the hide routine
 * still waiting, so an older delay cannot hide a newer line.
 */
#include "game/ui/UI_Manager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

QV_COMPONENT(UI_Manager) {
    // Members inherited from the cover, popup and shop parts are registered here together with the
    // manager's own.
    t.Field("T_Log", &UI_Manager::T_Log)
        .Field("Obj_Loading", &UI_Manager::Obj_Loading)
        .Field("T_LoadingProgress", &UI_Manager::T_LoadingProgress)
        .Field("Img_LoadingBar", &UI_Manager::Img_LoadingBar)
        .Field("T_LoadingTip", &UI_Manager::T_LoadingTip)
        .Field("LoadingTipIDs", &UI_Manager::LoadingTipIDs)
        .Field("Obj_IgnoreInput", &UI_Manager::Obj_IgnoreInput)
        .Field("Img_Fade", &UI_Manager::Img_Fade)
        .Field("FadeDuration", &UI_Manager::FadeDuration)
        .Field("Tex_Goods_Gold", &UI_Manager::Tex_Goods_Gold)
        .Field("Tex_Goods_Cristal", &UI_Manager::Tex_Goods_Cristal)
        .Field("Tex_Goods_Play", &UI_Manager::Tex_Goods_Play)
        .Field("Tr_Notice", &UI_Manager::Tr_Notice)
        .Field("Tr_Popup", &UI_Manager::Tr_Popup)
        .Field("MessageBoxPrefab", &UI_Manager::MessageBoxPrefab)
        .Field("CashShopPrefabPath", &UI_Manager::CashShopPrefabPath)
        .Field("bOpenCheat", &UI_Manager::bOpenCheat);
}

namespace {
// The scene flow finds the UI manager it drives through the frame's links.
[[maybe_unused]] const bool kInstalled = FGameContext::AddInstaller([](FGameContext& context) {
    FFrameLinks& links = context.Part<FFrameLinks>();
    // The links hold functions, not pointers: the manager is looked up at each call, so they can
    // be installed before it exists.
    links.FindCover = []() -> ISceneCover* { return UI_Manager::Inst(); };
    links.FindPopups = []() -> IScenePopups* { return UI_Manager::Inst(); };
});
}  // namespace

void UI_Manager::Awake() {
    if (!_RegisterPersistent()) return;
    // Hides the blocker even if the template has it active, so input is open until the first fade.
    EnableInput();
}

// ---- log line ----

void UI_Manager::Log(const std::string& log, float time) {
    // The text reaches the engine's log even when there is no log line on the screen.
    qv::Log::Info(log);
    if (!T_Log) return;
    T_Log->text = log;
    // A new line replaces the old one's hide delay; a line without a time stays.
    if (_logHide.IsRunning()) StopRoutine(_logHide);
    // Clears the old handle, since a line without a time starts no new routine. Had the old one
    // kept running, a 10 second line followed by another after 8 seconds would hide the second
    // after 2.
    _logHide = {};
    T_Log->gameObject().SetActive(true);
    if (time > 0) _logHide = StartRoutine(_CO_HideLog(time));
}

qv::Routine UI_Manager::_CO_HideLog(float time) {
    co_await qv::WaitSeconds{time};
    // The label is tested again because it may have been destroyed during the wait.
    if (T_Log) T_Log->gameObject().SetActive(false);
}
