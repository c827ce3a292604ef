#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmValue.h"

namespace qv {

// What a setting binder sees: the graph's variables and events, and the graph's object (none while
// a graph is only being checked on load).
struct FsmBindContext {
    FsmVariables& variables;
    const std::vector<std::string>& events;
    GameObject* self = nullptr;
};

struct FsmSettingInfo {
    std::string name;
    // Applies a value written in the graph; false with a reason when it does not fit.
    std::function<bool(FsmAction&, const FieldValue&, FsmBindContext&, std::string& error)> bind;
    // Runs for a setting the graph leaves out, so it can bind to the graph (the owner defaults to self).
    std::function<void(FsmAction&, FsmBindContext&)> bindDefault;
};

struct FsmActionInfo {
    std::string name;
    std::function<std::unique_ptr<FsmAction>()> create;
    std::vector<FsmSettingInfo> settings;
    const FsmSettingInfo* FindSetting(std::string_view n) const;
};

template <class T>
class FsmActionBuilder;

// The action types graphs can name, with their settings.
class FsmActionRegistry {
public:
    template <class T>
    static bool Register(std::string name, void (*describe)(FsmActionBuilder<T>&));
    static const FsmActionInfo* Find(std::string_view name);

private:
    static void Add(FsmActionInfo info);
};

// ---- setting conversions ----

bool FsmSettingTypeError(const FieldValue& v, const char* expected, std::string& error);
// Resolves {"var": name} to a variable of an accepted type; false with a reason otherwise.
bool FsmResolveVariable(const FieldValue& v, FsmType wanted, FsmBindContext& ctx, FsmVariable*& out,
                        std::string& error);
bool FsmIsVariableReference(const FieldValue& v);

template <class T, class Enable = void>
struct FsmSettingTraits;

template <class T>
struct FsmSettingTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Bind(T& out, const FieldValue& v, FsmBindContext&, std::string& error) {
        if (v.kind != FieldValue::Kind::Number) return FsmSettingTypeError(v, "a number", error);
        if constexpr (std::is_integral_v<T>) {
            if (!v.integral) return FsmSettingTypeError(v, "an integer", error);
        }
        out = static_cast<T>(v.number);
        return true;
    }
    static void BindDefault(T&, FsmBindContext&) {}
};

template <class T>
struct FsmSettingTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Bind(T& out, const FieldValue& v, FsmBindContext&, std::string& error) {
        if (v.kind != FieldValue::Kind::Number || !v.integral)
            return FsmSettingTypeError(v, "an enumeration number", error);
        out = static_cast<T>(static_cast<long long>(v.number));
        return true;
    }
    static void BindDefault(T&, FsmBindContext&) {}
};

template <>
struct FsmSettingTraits<bool> {
    static bool Bind(bool& out, const FieldValue& v, FsmBindContext&, std::string& error);
    static void BindDefault(bool&, FsmBindContext&) {}
};
template <>
struct FsmSettingTraits<std::string> {
    static bool Bind(std::string& out, const FieldValue& v, FsmBindContext&, std::string& error);
    static void BindDefault(std::string&, FsmBindContext&) {}
};
template <>
struct FsmSettingTraits<Vec3> {
    static bool Bind(Vec3& out, const FieldValue& v, FsmBindContext&, std::string& error);
    static void BindDefault(Vec3&, FsmBindContext&) {}
};

// A constant of the value type (objects have no constants but none), none (null) or a variable.
template <class T>
struct FsmSettingTraits<FsmValue<T>> {
    static bool Bind(FsmValue<T>& out, const FieldValue& v, FsmBindContext& ctx, std::string& error) {
        if (v.kind == FieldValue::Kind::Null) {
            out.SetNone();
            return true;
        }
        if (FsmIsVariableReference(v)) {
            FsmVariable* variable = nullptr;
            if (!FsmResolveVariable(v, FsmTypeOf<T>::type, ctx, variable, error)) return false;
            out.Bind(variable);
            return true;
        }
        if constexpr (std::is_same_v<T, Ref<GameObject>>) {
            return FsmSettingTypeError(v, "null or a variable reference {\"var\": name}", error);
        } else {
            T constant{};
            if (!FsmSettingTraits<T>::Bind(constant, v, ctx, error)) return false;
            out = std::move(constant);
            return true;
        }
    }
    static void BindDefault(FsmValue<T>&, FsmBindContext&) {}
};

template <class E>
struct FsmSettingTraits<FsmEnum<E>> {
    static bool Bind(FsmEnum<E>& out, const FieldValue& v, FsmBindContext& ctx, std::string& error) {
        return FsmSettingTraits<FsmValue<int>>::Bind(out, v, ctx, error);
    }
    static void BindDefault(FsmEnum<E>&, FsmBindContext&) {}
};

template <>
struct FsmSettingTraits<FsmEvent> {
    static bool Bind(FsmEvent& out, const FieldValue& v, FsmBindContext& ctx, std::string& error);
    static void BindDefault(FsmEvent& out, FsmBindContext& ctx);
};

template <>
struct FsmSettingTraits<FsmOwner> {
    static bool Bind(FsmOwner& out, const FieldValue& v, FsmBindContext& ctx, std::string& error);
    static void BindDefault(FsmOwner& out, FsmBindContext& ctx) { out.BindSelf(ctx.self); }
};

template <class T>
struct FsmSettingTraits<std::vector<T>> {
    static bool Bind(std::vector<T>& out, const FieldValue& v, FsmBindContext& ctx, std::string& error) {
        if (v.kind != FieldValue::Kind::Array) return FsmSettingTypeError(v, "an array", error);
        out.assign(v.items.size(), T{});
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!FsmSettingTraits<T>::Bind(out[i], v.items[i], ctx, error)) {
                error = "entry " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    }
    static void BindDefault(std::vector<T>& out, FsmBindContext& ctx) {
        for (T& item : out) FsmSettingTraits<T>::BindDefault(item, ctx);
    }
};

template <class T>
class FsmActionBuilder {
public:
    explicit FsmActionBuilder(FsmActionInfo& info) : info_(info) {}

    // A setting stored in a member of the action (or of one of its bases).
    template <class M, class C>
    requires std::is_base_of_v<C, T> FsmActionBuilder& Setting(std::string name, M C::*member) {
        info_.settings.push_back({std::move(name),
                                  [member](FsmAction& a, const FieldValue& v, FsmBindContext& ctx, std::string& e) {
                                      return FsmSettingTraits<M>::Bind(static_cast<T&>(a).*member, v, ctx, e);
                                  },
                                  [member](FsmAction& a, FsmBindContext& ctx) {
                                      FsmSettingTraits<M>::BindDefault(static_cast<T&>(a).*member, ctx);
                                  }});
        return *this;
    }

    // A setting that must name a variable, because the action writes to it ("store").
    template <class M, class C>
    requires std::is_base_of_v<C, T> FsmActionBuilder& VariableSetting(std::string name, M C::*member) {
        Setting(std::move(name), member);
        auto bind = std::move(info_.settings.back().bind);
        info_.settings.back().bind = [bind](FsmAction& a, const FieldValue& v, FsmBindContext& ctx, std::string& e) {
            if (!FsmIsVariableReference(v)) return FsmSettingTypeError(v, "a variable reference {\"var\": name}", e);
            return bind(a, v, ctx, e);
        };
        return *this;
    }

private:
    FsmActionInfo& info_;
};

template <class T>
bool FsmActionRegistry::Register(std::string name, void (*describe)(FsmActionBuilder<T>&)) {
    static_assert(std::is_base_of_v<FsmAction, T>, "graph actions derive from qv::FsmAction");
    FsmActionInfo info;
    info.name = std::move(name);
    info.create = [] { return std::unique_ptr<FsmAction>(std::make_unique<T>()); };
    FsmActionBuilder<T> builder(info);
    if (describe) describe(builder);
    Add(std::move(info));
    return true;
}

// Makes an action's settings from its graph JSON object (every member but "type"): unknown
// settings and values that do not fit are errors; left-out settings keep their reset defaults.
bool FsmConfigureAction(const FsmActionInfo& info, FsmAction& action, const FieldValue& settings, FsmBindContext& ctx,
                        std::string& error);

}  // namespace qv

#define QV_FSM_CONCAT_INNER(a, b) a##b
#define QV_FSM_CONCAT(a, b) QV_FSM_CONCAT_INNER(a, b)

// Registers a graph action type under a name; the braces that follow list its settings:
//   QV_FSM_ACTION_AS(MyWait, "Wait") { a.Setting("time", &MyWait::time); }
#define QV_FSM_ACTION_AS(Type, Name)                                                               \
    static void QV_FSM_CONCAT(qv_fsm_describe_, __LINE__)(::qv::FsmActionBuilder<Type> & a);       \
    [[maybe_unused]] static const bool QV_FSM_CONCAT(qv_fsm_registered_, __LINE__) =               \
        ::qv::FsmActionRegistry::Register<Type>(Name, &QV_FSM_CONCAT(qv_fsm_describe_, __LINE__)); \
    static void QV_FSM_CONCAT(qv_fsm_describe_, __LINE__)([[maybe_unused]] ::qv::FsmActionBuilder<Type> & a)

// Registers a graph action type under its class name:
//   QV_FSM_ACTION(PM_IsInDistance) { a.Setting("CheckDist", &PM_IsInDistance::CheckDist); }
#define QV_FSM_ACTION(Type) QV_FSM_ACTION_AS(Type, #Type)
