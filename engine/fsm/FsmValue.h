#pragma once
#include <string>
#include <utility>

#include "engine/fsm/FsmVariables.h"

namespace qv {

// An action setting that is either a constant written in the graph or a reference to one of the
// graph's variables ({"var": "AttackDistance"}); a reference reads the variable's current value.
// Default-constructed (or null in the graph) it is "none", which optional settings test with IsNone().
template <class T>
class FsmValue {
public:
    FsmValue() = default;
    FsmValue(T constant) : constant_(std::move(constant)), none_(false) {}
    FsmValue& operator=(T constant) {
        constant_ = std::move(constant);
        variable_ = nullptr;
        none_ = false;
        return *this;
    }

    const T& Value() const { return variable_ ? *std::get_if<T>(&variable_->value) : constant_; }
    // Writes the referenced variable (outputs such as "store"); a constant just changes.
    void Set(T value) {
        if (variable_) variable_->value = std::move(value);
        else constant_ = std::move(value);
    }
    bool IsNone() const { return none_ && !variable_; }
    bool IsVariable() const { return variable_ != nullptr; }
    const std::string& variableName() const {
        static const std::string none;
        return variable_ ? variable_->name : none;
    }

    void Bind(FsmVariable* variable) {
        variable_ = variable;
        none_ = false;
    }
    void SetNone() {
        constant_ = T{};
        variable_ = nullptr;
        none_ = true;
    }

private:
    T constant_{};
    FsmVariable* variable_ = nullptr;
    bool none_ = true;
};

using FsmFloat = FsmValue<float>;
using FsmInt = FsmValue<int>;
using FsmBool = FsmValue<bool>;
using FsmString = FsmValue<std::string>;
using FsmVector = FsmValue<Vec3>;
using FsmObject = FsmValue<Ref<GameObject>>;

// An integer setting read as an enumeration of the game.
template <class E>
class FsmEnum : public FsmValue<int> {
public:
    FsmEnum() = default;
    FsmEnum(E constant) : FsmValue<int>(static_cast<int>(constant)) {}
    FsmEnum& operator=(E constant) {
        FsmValue<int>::operator=(static_cast<int>(constant));
        return *this;
    }
    E Enum() const { return static_cast<E>(Value()); }
};

// A graph event named by an action setting; empty means "send nothing".
class FsmEvent {
public:
    FsmEvent() = default;
    FsmEvent(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool IsNone() const { return name_.empty(); }
    int index() const { return index_; }
    void Bind(std::string name, int index) {
        name_ = std::move(name);
        index_ = index;
    }

private:
    std::string name_;
    int index_ = -1;
};

// The object an action works on: the graph's own object ("self", the default) or the object held
// by an object variable ({"var": "Target"}).
class FsmOwner {
public:
    GameObject* Get() const { return variable_ ? std::get_if<Ref<GameObject>>(&variable_->value)->get() : self_; }
    bool IsSelf() const { return variable_ == nullptr; }
    void BindSelf(GameObject* self) {
        self_ = self;
        variable_ = nullptr;
    }
    void BindVariable(GameObject* self, FsmVariable* variable) {
        self_ = self;
        variable_ = variable;
    }

private:
    GameObject* self_ = nullptr;
    FsmVariable* variable_ = nullptr;
};

}  // namespace qv
