/*
 * Switches a selectable and the colour of its label together. The first SetInteractable call runs
 * _Find, which looks up both and records the two colours; later calls reuse them, so a label
 * colour set elsewhere afterwards is replaced by a recorded one.
 */
#include "game/ui/UIInteractable.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/assert_cs.h"

QV_COMPONENT(UIInteractable) {}

void UIInteractable::_Find() {
    _Selectable = qv::Ref<qv::Selectable>(GetComponent<qv::Selectable>());
    if (_Selectable) DeactiveColor = _Selectable->disabledColor;
    if (qv::Text* label = gameObject().GetComponentInChildren<qv::Text>(true)) {
        _Child = qv::Ref<qv::Graphic>(label);
        ChildOriginColor = label->color;
        CurChildType = eCHILD_TYPE::Text;
    } else {
        // None, unlike Empty, keeps the next call from searching and reporting again.
        CurChildType = eCHILD_TYPE::None;
        assert_cs::set(false, gameObject().name() + " : UIInteractable 에 라벨이 없습니다");
    }
}

void UIInteractable::SetInteractable(bool interactable) {
    if (CurChildType == eCHILD_TYPE::Empty) _Find();
    if (_Selectable) _Selectable->SetInteractable(interactable);
    if ((CurChildType == eCHILD_TYPE::Text || CurChildType == eCHILD_TYPE::RichText) && _Child)
        _Child->color = interactable ? ChildOriginColor : DeactiveColor;
}
