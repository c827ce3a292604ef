/*
 * Ends a window by telling its listeners and then destroying or hiding its object, and opens
 * popups by path for buttons set up in templates. The three Open methods differ only in the folder
 * they put before the path; _OpenPopupAt loads the prefab and hands it to UI_Manager.
 */
#include "game/ui/UIB_Window.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "game/frame/UResourcesMng.h"
#include "game/frame/assert_cs.h"
#include "game/ui/UI_Manager.h"

QV_COMPONENT(UIB_Window) {
    t.Field("CloseDestroy", &UIB_Window::CloseDestroy)
        .Method("OnClose", &UIB_Window::OnClose)
        .Method("OpenInGamePopup", &UIB_Window::OpenInGamePopup)
        .Method("OpenLobbyPopup", &UIB_Window::OpenLobbyPopup)
        .Method("OpenCommonPopup", &UIB_Window::OpenCommonPopup);
}

void UIB_Window::OnClose() {
    // Listeners run first, before the object is destroyed or hidden.
    if (_CloseDelegate) _CloseDelegate(this);
    if (CloseDestroy) qv::GameObject::Destroy(&gameObject());
    else gameObject().SetActive(false);
}

void UIB_Window::OpenInGamePopup(const std::string& path) { _OpenPopupAt("InGame/UI/Prefab/" + path); }
void UIB_Window::OpenLobbyPopup(const std::string& path) { _OpenPopupAt("Lobby/UI/Prefab/" + path); }
void UIB_Window::OpenCommonPopup(const std::string& path) { _OpenPopupAt("Common/UI/Prefab/" + path); }

void UIB_Window::_OpenPopupAt(const std::string& fullPath) {
    // Held in a local because OpenPopup takes only a raw pointer and the template must live until
    // it is copied.
    const auto prefab = UResourcesMng::GetTransientPrefab(fullPath);
    assert_cs::set(prefab != nullptr, "경로 잘못 : " + fullPath);
    if (!prefab) return;
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenPopup(prefab.get());
}
