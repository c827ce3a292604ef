/*
 * Keeps the table of component types and converts parsed field values into typed members. Types
 * are added with a factory and a describer; the first lookup of a type runs the describer and
 * keeps the resulting TypeInfo for later lookups. Field setters check the kind of value they get
 * and return false with a message when it does not fit. References to objects cannot be set at
 * once, so their setters add a callback to the LinkResolver, which runs when the whole tree
 * exists.
 */
#include "engine/assets/TypeRegistry.h"

#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

// Holds what was registered, plus the description made from it on demand.
struct Entry {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    TypeRegistry::Describer describe;
    std::unique_ptr<TypeInfo> info;  // built on first use, once every type has registered
};

// The vector owns the entries, and both maps point into them. Entries are allocated separately, so
// those pointers stay valid when the vector grows.
struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    std::map<std::string, Entry*, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};

// Created on first use, so types can register during static initialisation in whatever order the
// program runs it.
Registry& Instance() {
    static Registry r;
    return r;
}

// Describes the type on the first request and returns the same object afterwards, so callers may
// keep the pointer. Waiting until then lets a describer refer to a base type that registers later.
const TypeInfo* Built(Entry* e) {
    if (!e) return nullptr;
    if (!e->info) {
        auto info = std::make_unique<TypeInfo>();
        info->name = e->name;
        info->type = e->type;
        info->create = e->create;
        e->describe(*info);
        e->info = std::move(info);
    }
    return e->info.get();
}

}  // namespace

FieldValue::FieldValue(const FieldValue&) = default;
FieldValue::FieldValue(FieldValue&&) noexcept = default;
FieldValue& FieldValue::operator=(const FieldValue&) = default;
FieldValue& FieldValue::operator=(FieldValue&&) noexcept = default;
FieldValue::~FieldValue() = default;

// The names carry their article to fit the message "expected a string, got a number".
const char* FieldValue::KindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

// If two fields share a name, the one described first is returned.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void TypeRegistry::Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create,
                       Describer describe) {
    Registry& r = Instance();
    // The first registration under a name stays, and a repeat is logged and dropped.
    if (r.byName.count(name)) {
        Log::Error("Component type registered twice: " + name);
        return;
    }
    auto entry = std::make_unique<Entry>(Entry{name, type, std::move(create), std::move(describe), nullptr});
    // The maps take the raw pointer before ownership moves into the vector; the move does not
    // change the entry's address.
    r.byName[name] = entry.get();
    r.byType[type] = entry.get();
    r.entries.push_back(std::move(entry));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Instance();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : Built(it->second);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = Instance();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : Built(it->second);
}

// Looks up the object's dynamic type, so a component whose own class is not registered gives null
// even if its base class is.
const TypeInfo* TypeRegistry::Of(const Component& component) { return Find(std::type_index(typeid(component))); }

// Runs another type's describer on the caller's TypeInfo, so a derived type can take in what its
// base describes. It uses the describer directly and does not build the base's own TypeInfo.
void TypeRegistry::Describe(std::type_index type, TypeInfo& into) {
    Registry& r = Instance();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) {
        Log::Error(std::string("Base component type is not registered: ") + type.name());
        return;
    }
    it->second->describe(into);
}

// Calls the method on each component that has it and returns how many were called, with 0 meaning
// that none matched. An action list differs here: it binds just the first match.
int TypeRegistry::Invoke(GameObject& object, std::string_view method, const MethodArg& arg) {
    int calls = 0;
    for (const auto& c : object.components()) {
        const TypeInfo* info = Of(*c);
        if (!info) continue;
        if (const MethodInfo* m = info->FindMethod(method)) {
            m->invoke(*c, arg);
            ++calls;
        }
    }
    return calls;
}

// ---- field conversions ----

bool FieldTypeError(const FieldValue& v, const char* expected, std::string& error) {
    // The result is always false, so a setter can report and fail in one return statement.
    error = std::string("expected ") + expected + ", got " + FieldValue::KindName(v.kind);
    return false;
}

bool FieldRangeError(const FieldValue& v, std::string& error) {
    std::ostringstream text;
    text << "the number " << v.number << " is out of range for this field";
    error = text.str();
    return false;
}

// No conversion is made: 1 or "true" is refused for a boolean field.
bool FieldTraits<bool>::Assign(bool& out, const FieldValue& v, LinkResolver&, std::string& error) {
    if (v.kind != FieldValue::Kind::Bool) return FieldTypeError(v, "true or false", error);
    out = v.boolean;
    return true;
}

bool FieldTraits<std::string>::Assign(std::string& out, const FieldValue& v, LinkResolver&, std::string& error) {
    if (v.kind != FieldValue::Kind::String) return FieldTypeError(v, "a string", error);
    out = v.text;
    return true;
}

namespace {
// Writes element by element, so a bad third number leaves the first two changed. A number outside
// the float range gives the same message as a wrong kind.
template <int N, class V>
bool AssignNumbers(V& out, const FieldValue& v, std::string& error) {
    if (v.kind != FieldValue::Kind::Array || v.items.size() != N) {
        error = "expected an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (v.items[static_cast<std::size_t>(i)].kind != FieldValue::Kind::Number ||
            !NumberFits<float>(v.items[static_cast<std::size_t>(i)].number)) {
            error = "expected an array of " + std::to_string(N) + " numbers";
            return false;
        }
        out[i] = static_cast<float>(v.items[static_cast<std::size_t>(i)].number);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldTraits<Vec2>::Assign(Vec2& out, const FieldValue& v, LinkResolver&, std::string& error) {
    return AssignNumbers<2>(out, v, error);
}

bool FieldTraits<Vec3>::Assign(Vec3& out, const FieldValue& v, LinkResolver&, std::string& error) {
    return AssignNumbers<3>(out, v, error);
}

// Accepts a hex colour string, three numbers with alpha 1, or four numbers. For "#ff8000" the
// pairs ff, 80 and 00 give 255/255 = 1, 128/255 = about 0.502 and 0, and alpha stays at its
// initial 1.
bool FieldTraits<Vec4>::Assign(Vec4& out, const FieldValue& v, LinkResolver&, std::string& error) {
    if (v.kind == FieldValue::Kind::String) {
        const std::string& s = v.text;
        // Both lengths are odd, one '#' plus whole pairs, so the loop below has a second digit to
        // read for each pair.
        if (s.size() != 7 && s.size() != 9) return FieldTypeError(v, "a colour \"#rrggbb\" or \"#rrggbbaa\"", error);
        if (s[0] != '#') return FieldTypeError(v, "a colour \"#rrggbb\" or \"#rrggbbaa\"", error);
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 1, c = 0; i + 1 < s.size() + 1 && c < 4 && i < s.size(); i += 2, ++c) {
            const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
                return false;
            }
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    if (v.kind == FieldValue::Kind::Array && v.items.size() == 3) {
        Vec3 rgb;
        if (!AssignNumbers<3>(rgb, v, error)) return false;
        out = Vec4(rgb, 1.0f);
        return true;
    }
    return AssignNumbers<4>(out, v, error);
}

// Files give a rotation as three Euler angles in degrees, not as four quaternion components.
bool FieldTraits<Quat>::Assign(Quat& out, const FieldValue& v, LinkResolver&, std::string& error) {
    Vec3 euler;
    if (!AssignNumbers<3>(euler, v, error)) return false;
    out = EulerDegrees(euler);
    return true;
}

// Null is valid and leaves the field as it is. A path is only recorded, since its target may not
// be built yet; ResolveLinks later calls apply with a target that is not null.
bool AssignObjectLink(const FieldValue& v, LinkResolver& links, std::string& error,
                      std::function<bool(GameObject*, std::string&)> apply) {
    if (v.kind == FieldValue::Kind::Null) return true;
    if (v.kind != FieldValue::Kind::String) return FieldTypeError(v, "an object path", error);
    links.Add(v.text, std::move(apply), links.where);
    return true;
}

// The matches callback decides what counts, and the first match in component order is returned.
Component* FindComponentOfType(GameObject& object, const std::type_info&, bool (*matches)(Component*)) {
    for (const auto& c : object.components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

bool FieldTraits<ActionList>::Assign(ActionList& out, const FieldValue& v, LinkResolver& links, std::string& error) {
    if (v.kind != FieldValue::Kind::Array) return FieldTypeError(v, "an array of actions", error);
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        const FieldValue& a = v.items[i];
        const FieldValue* target = a.Member("target");
        const FieldValue* method = a.Member("method");
        if (a.kind != FieldValue::Kind::Object || !method || method->kind != FieldValue::Kind::String) {
            error = "action " + std::to_string(i) + ": expected {\"target\": path, \"method\": name}";
            return false;
        }
        MethodArg arg;
        // The written form picks the type: 3 is passed as an int and 3.0 as a float. A whole
        // number too large for int, such as 3000000000, is an error and does not fall back to
        // float.
        if (const FieldValue* value = a.Member("arg")) {
            if (value->kind == FieldValue::Kind::String) arg = value->text;
            else if (value->kind == FieldValue::Kind::Number && value->integral && NumberFits<int>(value->number))
                arg = static_cast<int>(value->number);
            else if (value->kind == FieldValue::Kind::Number && !value->integral && NumberFits<float>(value->number))
                arg = static_cast<float>(value->number);
            else {
                error = "action " + std::to_string(i) +
                        ": \"arg\" must be a string or a number within the int or float range";
                return false;
            }
        }
        const std::string methodName = method->text;
        // A target that is absent or not a string is passed on as an empty path rather than
        // refused here.
        const std::string path = target && target->kind == FieldValue::Kind::String ? target->text : "";
        // The method lookup waits for link time because it needs the target's components. The
        // callback holds a reference to the list itself, so the component that owns the list must
        // stay at the same address until links are resolved.
        links.Add(
            path,
            [&out, methodName, arg](GameObject* obj, std::string& e) {
                for (const auto& c : obj->components()) {
                    const TypeInfo* info = TypeRegistry::Of(*c);
                    const MethodInfo* m = info ? info->FindMethod(methodName) : nullptr;
                    if (!m) continue;
                    // The binding keeps a Ref instead of a raw pointer and tests it at each call,
                    // so an action whose component is gone does nothing.
                    Ref<Component> ref(c.get());
                    auto invoke = m->invoke;
                    out.AddBinding([ref, invoke, arg] {
                        if (Component* live = ref.get()) invoke(*live, arg);
                    });
                    return true;
                }
                e = "no component of the target has a method \"" + methodName + "\"";
                return false;
            },
            links.where + "/" + std::to_string(i));
    }
    return true;
}

// Sets members one by one through their own setters, so structs can nest. An unknown key stops the
// work, and members set before it keep their new values.
bool AssignStructFields(void* object, const std::vector<FieldInfo>& fields, const FieldValue& v, LinkResolver& links,
                        std::string& error) {
    if (v.kind != FieldValue::Kind::Object) return FieldTypeError(v, "an object", error);
    const std::string base = links.where;
    for (const auto& [key, value] : v.members) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == key) field = &f;
        if (!field) {
            error = "unknown field \"" + key + "\"";
            // On failure the longer path is left in links.where on purpose: from
            // "/components/0/stats" it becomes "/components/0/stats/speed", and AddComponents
            // prints it.
            links.where = base + "/" + key;
            return false;
        }
        links.where = base + "/" + key;
        if (!field->assign(object, value, links, error)) return false;
    }
    // Restores the path on success, so the next setter does not build on the last member's path.
    links.where = base;
    return true;
}

}  // namespace qv
