#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/persist/NrbfObject.h"

namespace qv::nrbf {

// A System.Collections.Generic.List<T>, stored as the members `_items` (an array as long as the
// capacity), `_size` and `_version`.
struct List {
    static constexpr std::int32_t kGrown = -1;

    List(TypeInfo element, std::vector<Value> items, std::int32_t capacity = kGrown, std::int32_t version = kGrown,
         Value spare = {})
        : element(std::move(element)),
          items(std::move(items)),
          capacity(capacity),
          version(version),
          spare(std::move(spare)) {}

    TypeInfo element;          // Primitive, String, Object, or the Class of objects and enumerations
    std::vector<Value> items;  // the first `_size` entries
    // Length of `_items`; kGrown: what adding the items one by one to an empty list leaves.
    std::int32_t capacity;
    // Changes counted by the list; kGrown: one per added item.
    std::int32_t version;
    // What fills the unused capacity; null gives zero for primitives and null otherwise.
    Value spare;
};

List Int32List(const std::vector<std::int32_t>& values);
List StringList(const std::vector<std::string>& values);
List ObjectList(std::string className, std::string library, std::vector<ObjectRef> objects);
List EnumList(std::string enumName, std::string library, const std::vector<std::int32_t>& values);

// "System.Collections.Generic.List`1[[<element type, library>]]".
std::string ListClassName(const TypeInfo& element);
ObjectRef MakeList(const List& list);
// Reads a list back; errors name what is missing or inconsistent.
Result<List> ReadList(const Object& object);

}  // namespace qv::nrbf
