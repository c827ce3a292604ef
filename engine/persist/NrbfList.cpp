/*
 * Converts between List, a plain description of a .NET generic list, and the Object that stores
 * one as an array, a size and a version. The small builders make a List from ordinary vectors,
 * MakeList turns it into an object, and ReadList goes the other way after checking the class name
 * and the size. ReadList also keeps the slot count and a sample of the unused slots, so MakeList
 * can lay the list out with as many slots again.
 */
#include "engine/persist/NrbfList.h"

#include <string_view>

namespace qv::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

std::string_view SystemNameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
        default: return "System.Object";
    }
}

// The element type's name with its library, as it appears inside the generic list's name.
std::string QualifiedName(const TypeInfo& element) {
    const std::string core(kCoreLibrary);
    // Core types take the core library's name, while a Class brings its own library. Object and
    // the array kinds all end up as System.Object.
    switch (element.kind) {
        case TypeKind::Primitive: return std::string(SystemNameOf(element.primitive)) + ", " + core;
        case TypeKind::String: return "System.String, " + core;
        case TypeKind::SystemClass: return element.className + ", " + core;
        case TypeKind::Class: return element.className + ", " + element.library;
        default: return "System.Object, " + core;
    }
}

// The type of each returned literal matters, not just its value: it keeps the filler of unused
// slots in the same primitive type as the elements beside them.
Value ZeroOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return false;
        case PrimitiveType::Byte: return std::uint8_t{0};
        case PrimitiveType::Int64: return std::int64_t{0};
        case PrimitiveType::UInt32: return std::uint32_t{0};
        case PrimitiveType::UInt64: return std::uint64_t{0};
        case PrimitiveType::Single: return 0.0f;
        case PrimitiveType::Double: return 0.0;
        default: return std::int32_t{0};
    }
}

// What List<T>.Add leaves: no storage at first, then 4 slots, doubling whenever full.
std::int32_t GrownCapacity(std::size_t count) {
    if (count == 0) return 0;
    // Four items stay at 4 slots; a fifth doubles that to 8, and nine items need 16.
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

}  // namespace

List Int32List(const std::vector<std::int32_t>& values) {
    return List{TypeInfo::Primitive(PrimitiveType::Int32), {values.begin(), values.end()}};
}

List StringList(const std::vector<std::string>& values) {
    return List{TypeInfo::String(), {values.begin(), values.end()}};
}

List ObjectList(std::string className, std::string library, std::vector<ObjectRef> objects) {
    return List{TypeInfo::Class(std::move(className), std::move(library)), {objects.begin(), objects.end()}};
}

List EnumList(std::string enumName, std::string library, const std::vector<std::int32_t>& values) {
    // The names are copied here and in the loop, since every item needs them; only the last use
    // below may move them.
    List list{TypeInfo::Class(enumName, library), {}};
    for (std::int32_t value : values) list.items.push_back(MakeEnum(enumName, library, value));
    // Set here because MakeList makes up zeros for primitive elements only; unused slots of an
    // enumeration list would otherwise be null.
    list.spare = MakeEnum(std::move(enumName), std::move(library), 0);
    return list;
}

std::string ListClassName(const TypeInfo& element) { return std::string(kListPrefix) + QualifiedName(element) + "]]"; }

ObjectRef MakeList(const List& list) {
    const auto size = static_cast<std::int32_t>(list.items.size());
    // A given capacity below the item count is raised to it, or the resize below would cut items
    // off.
    const std::int32_t capacity =
        list.capacity == List::kGrown ? GrownCapacity(list.items.size()) : std::max(list.capacity, size);
    Value spare = list.spare;
    if (spare.IsNull() && list.element.kind == TypeKind::Primitive) spare = ZeroOf(list.element.primitive);

    ArrayRef items = Array::Make(list.element, list.items);
    // Three items with a grown capacity of 4 get one `spare` behind them; an empty grown list gets
    // no slots at all.
    items->items.resize(static_cast<std::size_t>(capacity), spare);

    ObjectRef object = Object::Make(ListClassName(list.element));
    object->Add("_items", Value(items));
    object->Add("_size", size);
    object->Add("_version", list.version == List::kGrown ? size : list.version);
    return object;
}

Result<List> ReadList(const Object& object) {
    // Only the prefix is compared. The element type comes from the `_items` array further down,
    // not from the text of the class name.
    if (!object.ClassName().starts_with(kListPrefix)) return Error{"is " + object.ClassName() + ", not a list"};
    auto items = object.GetArray("_items");
    auto size = object.GetInt32("_size");
    auto version = object.GetInt32("_version");
    if (!items) return items.error();
    if (!size) return size.error();
    if (!version) return version.error();
    const auto& slots = (*items)->items;
    // Guards the iterator range below, which would run past the end of the slots if the size were
    // larger than their number.
    if (*size < 0 || static_cast<std::size_t>(*size) > slots.size())
        return Error{"holds a size of " + std::to_string(*size) + " for " + std::to_string(slots.size()) + " slots"};

    List list{(*items)->element, {slots.begin(), slots.begin() + *size}};
    list.capacity = static_cast<std::int32_t>(slots.size());
    list.version = *version;
    // With five items in 8 slots this takes slot 5, the first unused one, to stand for the rest. A
    // full list leaves `spare` null.
    if (slots.size() > list.items.size()) list.spare = slots[list.items.size()];
    return list;
}

}  // namespace qv::nrbf
