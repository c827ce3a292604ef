/*
 * Serializes each root into its own .NET binary-formatter stream, appended to one byte vector. A
 * stream is written breadth first: WriteTopLevel takes a Value from the queue, writes its record,
 * and puts newly met reference objects and arrays at the back, leaving a reference in their place.
 * Strings and value types are written inline instead. Ids, libraries and class layouts are
 * remembered for the length of one stream, and since one counter feeds the ids, the order of IdOf
 * and NoteLibrary calls shapes the output. Bad input throws FormatError, which Write turns into an
 * Error.
 */
#include "engine/persist/NrbfWriter.h"

#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/persist/NrbfBytes.h"
#include "engine/persist/NrbfObject.h"

namespace qv::nrbf {

namespace {

// The library a slot's type comes from: the value's own when there is one, else the declared one.
const std::string& LibraryOf(const TypeInfo& declared, const Value& value) {
    // Static because the function returns a reference, which has to outlive the call. Its empty
    // name means that no library record is needed.
    static const std::string core;
    if (auto* object = std::get_if<ObjectRef>(&value.data())) return (*object)->Library();
    if (auto* array = std::get_if<ArrayRef>(&value.data()))
        return (*array)->element.kind == TypeKind::Class ? (*array)->element.library : core;
    // With a null there is no instance to ask, so the declaration is the only source left.
    if (value.IsNull() && declared.kind == TypeKind::Class) return declared.library;
    return core;
}

// Compares names and declared types in order, not values. Two objects of one class whose member is
// Int32 in one and Int64 in the other do not match, and the second needs a full header.
bool SameMembers(const Object& a, const Object& b) {
    const auto& x = a.Members();
    const auto& y = b.Members();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].name != y[i].name || !(x[i].type == y[i].type)) return false;
    return true;
}

// Counts are signed 32-bit in the format: 2,147,483,647 passes and one more throws instead of
// turning negative.
std::int32_t LengthOf(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw FormatError{"more than 2^31 entries in one array or class"};
    return static_cast<std::int32_t>(count);
}

// Writes one stream the way the .NET formatter orders it, so equal graphs give equal bytes.
class StreamWriter {
public:
    explicit StreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void WriteStream(const Value& root) {
        // Primitives and null have no identity, so they could be given no id for the header to
        // name.
        if (!root.Identity())
            throw FormatError{"a stream's root must be a string, an object or an array, not " + root.Describe()};
        // The first id drawn from a new counter, so the root is always 1.
        const std::int32_t rootId = IdOf(root.Identity()).first;
        Record(RecordType::SerializedStreamHeader);
        out_.I32(rootId);
        out_.I32(-1);  // no header objects
        out_.I32(1);   // format version 1.0
        out_.I32(0);
        queue_.push_back(root);
        while (!queue_.empty()) {
            Value next = std::move(queue_.front());
            queue_.pop_front();
            WriteTopLevel(next);
        }
        Record(RecordType::MessageEnd);
    }

private:
    // The object that wrote the full header of a class. first is not owned; it stays valid because
    // the caller's roots hold the graph while it is written.
    struct Layout {
        std::int32_t id;
        const Object* first;
    };

    // Ids come from one counter shared by objects, strings, libraries and value types. As in the
    // .NET formatter, asking again for a known instance still uses up a number, except when it is
    // the instance asked for just before.
    std::pair<std::int32_t, bool> IdOf(const void* key) {
        // For example, A gets 1, A again stays 1, B gets 2, and A after B returns 1 but uses up 3,
        // so the next new instance gets 4.
        if (key == previous_) return {previousId_, false};
        const std::int32_t candidate = counter_++;
        auto [it, isNew] = ids_.try_emplace(key, candidate);
        previous_ = key;
        previousId_ = it->second;
        return {it->second, isNew};
    }

    // Must run before the record that names the library, because readers look the id up at once.
    // Later calls with the same name write nothing.
    std::int32_t NoteLibrary(const std::string& name) {
        if (name.empty()) return 0;
        if (auto it = libraries_.find(name); it != libraries_.end()) return it->second;
        const std::int32_t id = counter_++;
        // The library took a number in between, so the next IdOf for the same instance no longer
        // counts as a direct repeat.
        previous_ = nullptr;
        libraries_.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        out_.I32(id);
        out_.LengthPrefixed(name);
        return id;
    }

    // Every record starts here, so nulls counted inside an array come out before what follows them.
    void Record(RecordType type) {
        FlushNulls();
        out_.Record(type);
    }

    void FlushNulls() {
        // Called before every record, so the usual case of no waiting nulls returns at once.
        if (pendingNulls_ == 0) return;
        if (pendingNulls_ == 1) {
            // Goes to out_ directly: the Record method of this class would call FlushNulls again
            // before the count is cleared, without end.
            out_.Record(RecordType::ObjectNull);
        } else if (pendingNulls_ < 256) {
            // The one-byte count serves runs of 2 to 255. A single null has the shorter record
            // above, and 256 or more need the 32-bit count below.
            out_.Record(RecordType::ObjectNullMultiple256);
            out_.U8(static_cast<std::uint8_t>(pendingNulls_));
        } else {
            out_.Record(RecordType::ObjectNullMultiple);
            out_.I32(LengthOf(pendingNulls_));
        }
        pendingNulls_ = 0;
    }

    void WriteTopLevel(const Value& value) {
        // Looks the id up rather than calling IdOf, which could use up another number. The entry
        // exists because values get their id before they are queued.
        const std::int32_t id = ids_.at(value.Identity());
        if (auto* text = std::get_if<StringRef>(&value.data())) {
            Record(RecordType::BinaryObjectString);
            out_.I32(id);
            out_.LengthPrefixed(**text);
        } else if (auto* object = std::get_if<ObjectRef>(&value.data())) {
            WriteObject(**object, id, 1);
        } else {
            WriteArray(*std::get<ArrayRef>(value.data()), id);
        }
    }

    // depth counts value types nested in one another. References go through the queue and do not
    // recurse, so a long linked list does not add to it.
    void WriteObject(const Object& object, std::int32_t id, int depth) {
        if (depth > kMaxDepth) throw FormatError{"value types nested deeper than " + std::to_string(kMaxDepth)};
        NoteLibrary(object.Library());
        // A full pass before the object's own record begins, since library records cannot stand in
        // the middle of a class header. It also checks each value before any byte of this object's
        // record is written.
        for (const Member& member : object.Members()) {
            if (!Fits(member.type, member.value))
                throw FormatError{object.ClassName() + "." + member.name + " is declared " + member.type.Describe() +
                                  " but holds " + member.value.Describe()};
            if (member.type.kind == TypeKind::Primitive || member.type.kind == TypeKind::String) continue;
            NoteLibrary(LibraryOf(member.type, member.value));
            // The declared library can differ from that of the value held, and WriteTypeDetail
            // looks up the declared one.
            NoteLibrary(member.type.library);
        }

        auto known = layouts_.find(object.ClassName());
        // The class name alone is the key, so a layout with other members replaces the earlier
        // one, and later objects are compared with the newest.
        if (known != layouts_.end() && SameMembers(*known->second.first, object)) {
            Record(RecordType::ClassWithId);
            out_.I32(id);
            out_.I32(known->second.id);
        } else {
            // Stored before the members are written, so that a value type of the same class inside
            // this object can already refer to it.
            layouts_.insert_or_assign(object.ClassName(), Layout{id, &object});
            WriteClassHeader(object, id);
        }
        for (const Member& member : object.Members()) WriteSlot(member.type, member.value, depth);
    }

    // Field order is fixed by the format and mirrors ReadLayout in the reader: all names, all
    // kinds, then all details. An empty library selects the record that has no library id at its
    // end.
    void WriteClassHeader(const Object& object, std::int32_t id) {
        const bool system = object.Library().empty();
        Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out_.I32(id);
        out_.LengthPrefixed(object.ClassName());
        out_.I32(LengthOf(object.Members().size()));
        for (const Member& member : object.Members()) out_.LengthPrefixed(member.name);
        for (const Member& member : object.Members()) out_.U8(static_cast<std::uint8_t>(member.type.kind));
        for (const Member& member : object.Members()) WriteTypeDetail(member.type);
        if (!system) out_.I32(libraries_.at(object.Library()));
    }

    void WriteTypeDetail(const TypeInfo& type) {
        switch (type.kind) {
            case TypeKind::Primitive:
            case TypeKind::PrimitiveArray:
                if (!IsSupported(type.primitive))
                    throw FormatError{"unsupported primitive type " + std::string(NameOf(type.primitive))};
                out_.U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case TypeKind::SystemClass: out_.LengthPrefixed(type.className); break;
            case TypeKind::Class:
                out_.LengthPrefixed(type.className);
                // Relies on WriteObject or WriteArray having called NoteLibrary for this type; at
                // throws for a name that was not noted.
                out_.I32(libraries_.at(type.library));
                break;
            default: break;
        }
    }

    // Writes a class member. A null gets its own record at once, because a run of nulls is
    // accepted only between array items.
    void WriteSlot(const TypeInfo& declared, const Value& value, int depth) {
        if (declared.kind == TypeKind::Primitive) out_.Primitive(value);
        else if (value.IsNull()) Record(RecordType::ObjectNull);
        else WriteRecordValue(declared, value, depth);
    }

    void WriteElement(const TypeInfo& element, const Value& value, int depth) {
        if (element.kind == TypeKind::Primitive) out_.Primitive(value);
        else if (value.IsNull()) ++pendingNulls_;
        else WriteRecordValue(element, value, depth);
    }

    void WriteRecordValue(const TypeInfo& declared, const Value& value, int depth) {
        if (auto* text = std::get_if<StringRef>(&value.data())) {
            // The first appearance of a string instance carries the text in place, and later ones
            // only its id. Strings met here are never queued.
            auto [id, isNew] = IdOf(text->get());
            Record(isNew ? RecordType::BinaryObjectString : RecordType::MemberReference);
            out_.I32(id);
            if (isNew) out_.LengthPrefixed(**text);
        } else if (auto primitive = value.Primitive()) {
            Record(RecordType::MemberPrimitiveTyped);
            out_.U8(static_cast<std::uint8_t>(*primitive));
            out_.Primitive(value);
        } else if (auto* object = std::get_if<ObjectRef>(&value.data());
                   object && (*object)->IsValueType() && declared.kind != TypeKind::Object) {
            // Value types are copied into place each time and skip IdOf, so one instance in two
            // slots is written twice. Their ids are negative but draw on the same counter.
            WriteObject(**object, -(counter_++), depth + 1);
        } else {
            // Reference objects, arrays and value types boxed in an object slot.
            auto [id, isNew] = IdOf(value.Identity());
            // Queued once, on first sight. That keeps shared objects single and lets cycles end,
            // as a known instance yields just a reference.
            if (isNew) queue_.push_back(value);
            Record(RecordType::MemberReference);
            out_.I32(id);
        }
    }

    // Items follow the header with no count or marker of their own, so the length written here
    // must match the loop below exactly.
    void WriteArray(const Array& array, std::int32_t id) {
        const TypeInfo& element = array.element;
        NoteLibrary(element.kind == TypeKind::Class ? element.library : std::string());
        const std::int32_t length = LengthOf(array.items.size());
        switch (element.kind) {
            case TypeKind::Primitive:
                Record(RecordType::ArraySinglePrimitive);
                out_.I32(id);
                out_.I32(length);
                WriteTypeDetail(element);
                break;
            case TypeKind::String:
            case TypeKind::Object:
                Record(element.kind == TypeKind::String ? RecordType::ArraySingleString
                                                        : RecordType::ArraySingleObject);
                out_.I32(id);
                out_.I32(length);
                break;
            // Class elements and elements that are arrays need the general record, which states
            // its shape and element type.
            default:
                Record(RecordType::BinaryArray);
                out_.I32(id);
                out_.U8(0);  // single dimension, no lower bound
                out_.I32(1);
                out_.I32(length);
                out_.U8(static_cast<std::uint8_t>(element.kind));
                WriteTypeDetail(element);
                break;
        }
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            // Checked just before writing, because a primitive is written without its type and a
            // wrong one would shift all the bytes after it.
            if (!Fits(element, array.items[i]))
                throw FormatError{"an array of " + element.Describe() + " holds " + array.items[i].Describe() +
                                  " at [" + std::to_string(i) + "]"};
            WriteElement(element, array.items[i], 1);
        }
        // Nulls at the end of the array have no following item to flush them, and they must be out
        // before the next top-level record.
        FlushNulls();
    }

    ByteWriter out_;
    std::int32_t counter_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    // Addresses serve as keys, so the graph must neither change nor be freed while a stream is
    // being written.
    std::unordered_map<const void*, std::int32_t> ids_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, Layout> layouts_;
    std::deque<Value> queue_;
    std::size_t pendingNulls_ = 0;
};

}  // namespace

Result<std::vector<std::uint8_t>> Write(const std::vector<Value>& roots) {
    std::vector<std::uint8_t> bytes;
    try {
        // A new writer for each root, so every stream numbers from 1 and repeats the libraries and
        // layouts it needs. An object shared by two roots is written in both streams.
        for (const Value& root : roots) StreamWriter(bytes).WriteStream(root);
    } catch (const FormatError& e) {
        // Whatever was already written is dropped along with bytes, so callers get either all the
        // streams or none.
        return Error{"cannot serialize: " + e.message};
    }
    return bytes;
}

}  // namespace qv::nrbf
