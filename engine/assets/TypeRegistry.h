#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/core/ActionList.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace qv {

class Component;
class GameObject;

// Argument of a bindable method: none, an integer, a float or a string (also template and clip paths).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// Links from fields to other objects of the same template, resolved once the whole tree exists.
class LinkResolver {
public:
    using Apply = std::function<bool(GameObject* target, std::string& error)>;
    void Add(std::string path, Apply apply, std::string where) {
        links_.push_back({std::move(path), std::move(apply), std::move(where)});
    }
    // One postponed assignment. `apply` gets the object found at `path`, and returns false with
    // its error text filled when that object does not fit.
    struct Link {
        std::string path;
        Apply apply;
        std::string where;
    };
    const std::vector<Link>& links() const { return links_; }
    std::string where;  // the JSON path of the value being assigned, for messages

private:
    std::vector<Link> links_;
};

// Only declared, so a field of a type without a specialization fails to compile instead of failing
// at load. `Enable` is there for specializations that cover a whole family of types through
// enable_if.
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
class TypeBuilder;

template <class S, class Base = S>
class StructBuilder;

// `object` must be the void form of the pointer type the builder was made for, Component for
// components and the struct itself for structs. Any other pointer would break the cast back when
// base and derived addresses differ.
struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const FieldValue& value, LinkResolver& links, std::string& error)> assign;
};

struct MethodInfo {
    std::string name;
    // Indexes follow the order of MethodArg: 0 none, 1 int, 2 float, 3 string.
    int argIndex = 0;  // the MethodArg alternative it takes
    std::function<void(Component&, const MethodArg&)> invoke;
};

// Fields of a plain struct used as a field value; structs declare `static void DescribeFields(StructBuilder<S>&)`.
// Field setters receive the object as a pointer to Base (the struct itself, or Component for components).
template <class S, class Base>
class StructBuilder {
public:
    template <class M, class C>
    requires std::is_base_of_v<C, S> StructBuilder& Field(std::string name, M C::*member) {
        fields_.push_back({std::move(name), [member](void* obj, const FieldValue& v, LinkResolver& l, std::string& e) {
                               return FieldTraits<M>::Assign(static_cast<S*>(static_cast<Base*>(obj))->*member, v, l,
                                                             e);
                           }});
        return *this;
    }
    std::vector<FieldInfo>& fields() { return fields_; }

protected:
    std::vector<FieldInfo> fields_;
};

struct TypeInfo {
    std::string name;
    // A type_index has no default constructor, so void stands in until the registry sets the real
    // type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

// The component types that templates and scenes can create, with their fields and bindable methods.
class TypeRegistry {
public:
    using Describer = std::function<void(TypeInfo&)>;

    // Called through QV_COMPONENT. `describe` may be null, which gives a type that can be created
    // but has no fields or methods.
    template <class T>
    static bool Register(std::string name, void (*describe)(TypeBuilder<T>&));

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& component);
    // Calls the named method on every component of the object whose type registered it; answers how many.
    static int Invoke(GameObject& object, std::string_view method, const MethodArg& arg = {});
    static void Describe(std::type_index type, TypeInfo& into);

private:
    // The part of Register that does not depend on T, kept out of the header.
    static void Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create,
                    Describer describe);
};

template <class T>
class TypeBuilder : public StructBuilder<T, Component> {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        StructBuilder<T, Component>::Field(std::move(name), member);
        return *this;
    }
    ~TypeBuilder() {
        for (auto& f : this->fields_) info_.fields.push_back(std::move(f));
    }
    // Takes over the fields and methods of a registered base component type.
    template <class Base>
    TypeBuilder& Inherit() {
        TypeRegistry::Describe(typeid(Base), info_);
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        return AddMethod(std::move(name), 0, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)(int)) {
        return AddMethod(std::move(name), 1, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)(float)) {
        return AddMethod(std::move(name), 2, [fn](Component& c, const MethodArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)(const std::string&)) {
        return AddMethod(std::move(name), 3, [fn](Component& c, const MethodArg& a) {
            static const std::string empty;
            (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
        });
    }

private:
    TypeBuilder& AddMethod(std::string name, int argIndex, std::function<void(Component&, const MethodArg&)> fn) {
        info_.methods.push_back({std::move(name), argIndex, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

template <class T>
bool TypeRegistry::Register(std::string name, void (*describe)(TypeBuilder<T>&)) {
    Add(
        std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [describe](TypeInfo& info) {
            TypeBuilder<T> builder(info);
            if (describe) describe(builder);
        });
    return true;
}

// ---- field conversions ----

bool FieldTypeError(const FieldValue& v, const char* expected, std::string& error);
// A number too large (or too small) for the field it is written into.
bool FieldRangeError(const FieldValue& v, std::string& error);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Assign(T& out, const FieldValue& v, LinkResolver&, std::string& error) {
        if (v.kind != FieldValue::Kind::Number) return FieldTypeError(v, "a number", error);
        if constexpr (std::is_integral_v<T>) {
            if (!v.integral) return FieldTypeError(v, "an integer", error);
        }
        if (!NumberFits<T>(v.number)) return FieldRangeError(v, error);
        out = static_cast<T>(v.number);
        return true;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Assign(T& out, const FieldValue& v, LinkResolver&, std::string& error) {
        if (v.kind != FieldValue::Kind::Number || !v.integral) return FieldTypeError(v, "an enumeration number", error);
        if (!NumberFits<std::underlying_type_t<T>>(v.number)) return FieldRangeError(v, error);
        out = static_cast<T>(static_cast<std::underlying_type_t<T>>(v.number));
        return true;
    }
};

template <>
struct FieldTraits<bool> {
    static bool Assign(bool& out, const FieldValue& v, LinkResolver&, std::string& error);
};
template <>
struct FieldTraits<std::string> {
    static bool Assign(std::string& out, const FieldValue& v, LinkResolver&, std::string& error);
};
template <>
struct FieldTraits<Vec2> {
    static bool Assign(Vec2& out, const FieldValue& v, LinkResolver&, std::string& error);
};
template <>
struct FieldTraits<Vec3> {
    static bool Assign(Vec3& out, const FieldValue& v, LinkResolver&, std::string& error);
};
// Colours too: [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Vec4> {
    static bool Assign(Vec4& out, const FieldValue& v, LinkResolver&, std::string& error);
};
// Written as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quat> {
    static bool Assign(Quat& out, const FieldValue& v, LinkResolver&, std::string& error);
};
// Button and event actions: [{"target": "path", "method": "Name", "arg": value}].
template <>
struct FieldTraits<ActionList> {
    static bool Assign(ActionList& out, const FieldValue& v, LinkResolver& links, std::string& error);
};

bool AssignObjectLink(const FieldValue& v, LinkResolver& links, std::string& error,
                      std::function<bool(GameObject*, std::string&)> apply);
Component* FindComponentOfType(GameObject& object, const std::type_info& type, bool (*matches)(Component*));

// A link to an object of the same template ("Body/Head"; "" is the template's root).
template <>
struct FieldTraits<Ref<GameObject>> {
    static bool Assign(Ref<GameObject>& out, const FieldValue& v, LinkResolver& links, std::string& error) {
        // The callback keeps a reference to the field itself, so it writes straight into the
        // component or struct that was being filled.
        return AssignObjectLink(v, links, error, [&out](GameObject* target, std::string&) {
            out = Ref<GameObject>(target);
            return true;
        });
    }
};

// A link to a component on an object of the same template.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Assign(Ref<T>& out, const FieldValue& v, LinkResolver& links, std::string& error) {
        return AssignObjectLink(v, links, error, [&out](GameObject* target, std::string& e) {
            Component* found =
                FindComponentOfType(*target, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            if (!found) {
                e = std::string("the linked object has no component of the field's type");
                return false;
            }
            out = Ref<T>(static_cast<T*>(found));
            return true;
        });
    }
};

// Replaces the old elements, also when the new array is empty. The path gets the index of each
// element and is restored only on success, as in AssignStructFields.
template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Assign(std::vector<T>& out, const FieldValue& v, LinkResolver& links, std::string& error) {
        if (v.kind != FieldValue::Kind::Array) return FieldTypeError(v, "an array", error);
        out.clear();
        out.resize(v.items.size());  // sized once: element links keep their addresses
        const std::string base = links.where;
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            links.where = base + "/" + std::to_string(i);
            if (!FieldTraits<T>::Assign(out[i], v.items[i], links, error)) return false;
        }
        links.where = base;
        return true;
    }
};

template <class S>
concept DescribedStruct = requires(StructBuilder<S>& b) {
    S::DescribeFields(b);
};

bool AssignStructFields(void* object, const std::vector<FieldInfo>& fields, const FieldValue& v, LinkResolver& links,
                        std::string& error);

template <DescribedStruct S>
struct FieldTraits<S> {
    static bool Assign(S& out, const FieldValue& v, LinkResolver& links, std::string& error) {
        // The field list is built at the first use of S and shared by all later ones. It holds
        // member pointers and not addresses, so it fits every object of the type.
        static const std::vector<FieldInfo> fields = [] {
            StructBuilder<S> b;
            S::DescribeFields(b);
            // fields() returns a reference, so without the move the list would be copied.
            return std::move(b.fields());
        }();
        return AssignStructFields(&out, fields, v, links, error);
    }
};

}  // namespace qv

#define QV_CONCAT_INNER(a, b) a##b
#define QV_CONCAT(a, b) QV_CONCAT_INNER(a, b)

// Registers a component type under its class name; the braces that follow describe its fields and methods:
//   QV_COMPONENT(Spinner) { t.Field("speed", &Spinner::speed).Method("Flip", &Spinner::Flip); }
#define QV_COMPONENT(Type)                                                         \
    static void QV_CONCAT(qv_describe_, Type)(::qv::TypeBuilder<Type> & t);        \
    [[maybe_unused]] static const bool QV_CONCAT(qv_registered_, Type) =           \
        ::qv::TypeRegistry::Register<Type>(#Type, &QV_CONCAT(qv_describe_, Type)); \
    static void QV_CONCAT(qv_describe_, Type)([[maybe_unused]] ::qv::TypeBuilder<Type> & t)
