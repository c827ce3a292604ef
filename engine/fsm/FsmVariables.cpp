/*
 * Stores a graph's variables and gives typed access to them by name. Get, Set and the array
 * versions all go through Checked, which finds the variable, compares its type and shape with the
 * request and logs a mismatch. The accessors then read the variant without a further test, which
 * relies on the value holding the alternative that belongs to the declared type.
 */
#include "engine/fsm/FsmVariables.h"

#include "engine/core/Log.h"

namespace qv {

// These words are for messages and differ from the spellings in graph JSON, where "int" and "bool"
// are written.
const char* FsmTypeName(FsmType type) {
    switch (type) {
        case FsmType::Float: return "float";
        case FsmType::Int: return "integer";
        case FsmType::Bool: return "boolean";
        case FsmType::String: return "string";
        case FsmType::Vector3: return "vector3";
        case FsmType::Object: return "object";
        case FsmType::Enum: return "enum";
    }
    return "?";
}

// The C++ type of each returned expression selects the variant alternative, so 0.0f and 0 are not
// interchangeable. Each must match FsmTypeOf for its type; Enum shares the int alternative.
FsmScalar FsmDefaultValue(FsmType type) {
    switch (type) {
        case FsmType::Float: return 0.0f;
        case FsmType::Int:
        case FsmType::Enum: return 0;
        case FsmType::Bool: return false;
        case FsmType::String: return std::string();
        case FsmType::Vector3: return Vec3(0);
        case FsmType::Object: return Ref<GameObject>();
    }
    return 0.0f;
}

std::string FsmVariable::TypeLabel() const {
    std::string label = FsmTypeName(type);
    if (isArray) label += " array";
    return label;
}

// Scans in order, so the first of two equal names would win. The pointer leads into the vector and
// lasts as long as its elements stay in place.
FsmVariable* FsmVariables::Find(std::string_view name) {
    for (FsmVariable& v : variables_)
        if (v.name == name) return &v;
    return nullptr;
}

const FsmVariable* FsmVariables::Find(std::string_view name) const {
    return const_cast<FsmVariables*>(this)->Find(name);
}

// Answers false for an array even when its element type matches, and logs nothing, so it suits
// probing for optional variables.
bool FsmVariables::Has(std::string_view name, FsmType type) const {
    const FsmVariable* v = Find(name);
    return v && !v->isArray && FsmTypeAccepts(type, v->type);
}

// Shared gate of the typed accessors: null means the problem has already been logged, so callers
// just fall back. Asking for an int array where a float is declared logs that the variable has
// type float, not integer array.
const FsmVariable* FsmVariables::Checked(std::string_view name, FsmType wanted, bool array) const {
    const FsmVariable* v = Find(name);
    const std::string wantedLabel = std::string(FsmTypeName(wanted)) + (array ? " array" : "");
    if (!v) {
        Log::Error(label_ + ": no variable \"" + std::string(name) + "\" (wanted " + wantedLabel + ")");
        return nullptr;
    }
    if (v->isArray != array || !FsmTypeAccepts(wanted, v->type)) {
        Log::Error(label_ + ": variable \"" + v->name + "\" has type " + v->TypeLabel() + ", not " + wantedLabel);
        return nullptr;
    }
    return v;
}

template <class T>
T FsmVariables::Get(std::string_view name) const {
    const FsmVariable* v = Checked(name, FsmTypeOf<T>::type, false);
    return v ? *std::get_if<T>(&v->value) : T{};
}

// A failed check leaves the variable unchanged and returns false. Removing const is allowed
// because Set itself is a non-const method; Checked is const so that Get can use it too.
template <class T>
bool FsmVariables::Set(std::string_view name, T value) {
    const FsmVariable* v = Checked(name, FsmTypeOf<T>::type, false);
    if (!v) return false;
    const_cast<FsmVariable*>(v)->value = std::move(value);
    return true;
}

// A failed check and an empty array both give an empty vector; only the log tells them apart.
template <class T>
std::vector<T> FsmVariables::GetArray(std::string_view name) const {
    std::vector<T> out;
    if (const FsmVariable* v = Checked(name, FsmTypeOf<T>::type, true))
        for (const FsmScalar& item : v->items) out.push_back(*std::get_if<T>(&item));
    return out;
}

template <class T>
bool FsmVariables::SetArray(std::string_view name, std::vector<T> values) {
    const FsmVariable* v = Checked(name, FsmTypeOf<T>::type, true);
    if (!v) return false;
    auto& items = const_cast<FsmVariable*>(v)->items;
    // The old contents are replaced as a whole, so the array takes the length of the new values.
    items.clear();
    // Iterating a std::vector<bool> yields proxy objects, which is why the loop takes auto&& and
    // converts each one to T before storing it.
    for (auto&& value : values) items.emplace_back(T(std::move(value)));
    return true;
}

// The template bodies live in this source file, so each usable type must be instantiated here. A
// new one also needs an FsmTypeOf mapping and an FsmScalar alternative.
#define QV_FSM_INSTANTIATE(T)                                                  \
    template T FsmVariables::Get<T>(std::string_view) const;                   \
    template bool FsmVariables::Set<T>(std::string_view, T);                   \
    template std::vector<T> FsmVariables::GetArray<T>(std::string_view) const; \
    template bool FsmVariables::SetArray<T>(std::string_view, std::vector<T>);
QV_FSM_INSTANTIATE(float)
QV_FSM_INSTANTIATE(int)
QV_FSM_INSTANTIATE(bool)
QV_FSM_INSTANTIATE(std::string)
QV_FSM_INSTANTIATE(Vec3)
QV_FSM_INSTANTIATE(Ref<GameObject>)
#undef QV_FSM_INSTANTIATE

}  // namespace qv
