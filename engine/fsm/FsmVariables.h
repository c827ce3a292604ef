#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace qv {

// The kinds of value a graph variable holds. Enumerations are stored as integers.
enum class FsmType { Float, Int, Bool, String, Vector3, Object, Enum };

using FsmScalar = std::variant<float, int, bool, std::string, Vec3, Ref<GameObject>>;

const char* FsmTypeName(FsmType type);
// The FsmScalar alternative a type is stored in.
FsmScalar FsmDefaultValue(FsmType type);

// One named, typed variable of a running graph (or a declaration with its initial value in an asset).
struct FsmVariable {
    std::string name;
    FsmType type = FsmType::Float;
    bool isArray = false;
    FsmScalar value;               // scalars
    std::vector<FsmScalar> items;  // arrays

    std::string TypeLabel() const;  // "float", "integer array", ...
};

// C++ value types that map onto variable types.
template <class T>
struct FsmTypeOf;
template <>
struct FsmTypeOf<float> {
    static constexpr FsmType type = FsmType::Float;
};
template <>
struct FsmTypeOf<int> {
    static constexpr FsmType type = FsmType::Int;
};
template <>
struct FsmTypeOf<bool> {
    static constexpr FsmType type = FsmType::Bool;
};
template <>
struct FsmTypeOf<std::string> {
    static constexpr FsmType type = FsmType::String;
};
template <>
struct FsmTypeOf<Vec3> {
    static constexpr FsmType type = FsmType::Vector3;
};
template <>
struct FsmTypeOf<Ref<GameObject>> {
    static constexpr FsmType type = FsmType::Object;
};

// Whether a variable of `actual` type can be read and written as `wanted` (integers also serve enumerations).
constexpr bool FsmTypeAccepts(FsmType wanted, FsmType actual) {
    return wanted == actual || (wanted == FsmType::Int && actual == FsmType::Enum) ||
           (wanted == FsmType::Enum && actual == FsmType::Int);
}

// The variables of one graph instance. Typed access by name reports a missing variable or a type
// mismatch in the log, naming the graph, and answers the type's default.
class FsmVariables {
public:
    FsmVariables() = default;
    FsmVariables(std::vector<FsmVariable> variables, std::string label)
        : variables_(std::move(variables)), label_(std::move(label)) {}

    FsmVariable* Find(std::string_view name);
    const FsmVariable* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool Has(std::string_view name, FsmType type) const;
    const std::vector<FsmVariable>& all() const { return variables_; }
    std::size_t size() const { return variables_.size(); }
    // Names the owner in messages, e.g. "Slime/Phase0".
    const std::string& label() const { return label_; }

    float GetFloat(std::string_view name) const { return Get<float>(name); }
    int GetInt(std::string_view name) const { return Get<int>(name); }
    bool GetBool(std::string_view name) const { return Get<bool>(name); }
    std::string GetString(std::string_view name) const { return Get<std::string>(name); }
    Vec3 GetVector3(std::string_view name) const { return Get<Vec3>(name); }
    GameObject* GetObject(std::string_view name) const { return Get<Ref<GameObject>>(name).get(); }

    bool SetFloat(std::string_view name, float v) { return Set<float>(name, v); }
    bool SetInt(std::string_view name, int v) { return Set<int>(name, v); }
    bool SetBool(std::string_view name, bool v) { return Set<bool>(name, v); }
    bool SetString(std::string_view name, std::string v) { return Set<std::string>(name, std::move(v)); }
    bool SetVector3(std::string_view name, const Vec3& v) { return Set<Vec3>(name, v); }
    bool SetObject(std::string_view name, GameObject* v) { return Set<Ref<GameObject>>(name, Ref<GameObject>(v)); }

    template <class T>
    T Get(std::string_view name) const;
    template <class T>
    bool Set(std::string_view name, T value);
    template <class T>
    std::vector<T> GetArray(std::string_view name) const;
    template <class T>
    bool SetArray(std::string_view name, std::vector<T> values);

private:
    const FsmVariable* Checked(std::string_view name, FsmType wanted, bool array) const;

    std::vector<FsmVariable> variables_;
    std::string label_;
};

}  // namespace qv
