#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class UCharacter;

// A small component on a character's model that reacts to the character; registers itself with it.
class UCharPropBase : public qv::Component {
public:
    enum class ePROP_TYPE : std::int32_t { LineSingle = 0, TextureChange = 1 };

    virtual ePROP_TYPE GetPropType() const = 0;
    void Awake() override;
    virtual void OnHitMotionCharacter() {}
    virtual void OnDieCharacter() {}

    UCharacter* GetParent() const { return Parent; }

protected:
    UCharacter* Parent = nullptr;
};
