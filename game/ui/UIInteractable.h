#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// A button (or other selectable) whose label greys out with it.
class UIInteractable : public qv::Component {
public:
    // Empty until the label has been looked for; RichText is kept for templates of rich-text labels.
    enum class eCHILD_TYPE : std::int32_t { None = 0, Empty = 1, Text = 2, RichText = 3 };

    qv::Vec4 ChildOriginColor{1, 1, 1, 1};
    qv::Vec4 DeactiveColor{1, 1, 1, 1};
    eCHILD_TYPE CurChildType = eCHILD_TYPE::Empty;

    void SetInteractable(bool interactable);

private:
    void _Find();

    qv::Ref<qv::Selectable> _Selectable;
    qv::Ref<qv::Graphic> _Child;
};
