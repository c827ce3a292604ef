#include "game/ui/UIB_Window.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

QV_COMPONENT(UIB_Window) { t.Field("CloseDestroy", &UIB_Window::CloseDestroy).Method("OnClose", &UIB_Window::OnClose); }

void UIB_Window::OnClose() {
    if (_CloseDelegate) _CloseDelegate(this);
    if (CloseDestroy) qv::GameObject::Destroy(&gameObject());
    else gameObject().SetActive(false);
}
