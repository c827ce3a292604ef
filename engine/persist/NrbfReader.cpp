/*
 * Decodes .NET binary-formatter streams (NRBF) into a graph of shared Values. Read runs a fresh
 * StreamReader for each stream, while the byte position and the memory budget carry on from one
 * stream to the next. Within a stream, records are read recursively: ReadObjectRecord dispatches
 * to ReadClass and ReadArray, which fill their slots through ReadSlot, which comes back to
 * ReadObjectRecord for inline values. A reference may name an object that comes later, so it is
 * kept as a fixup and resolved after MessageEnd; only then can the graph be checked as a whole.
 * Failures surface as FormatError, which Read turns into an Error after the half-built graph has
 * been taken apart.
 */
#include "engine/persist/NrbfReader.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/persist/NrbfBytes.h"
#include "engine/persist/NrbfObject.h"

namespace qv::nrbf {

namespace {

// Caps what one read may allocate, in proportion to the input, so that counts which the
// input cannot back (long null runs, reused metadata) fail instead of exhausting memory.
class Budget {
public:
    // Counted in 64 bits: a hostile count times an element size must not wrap on 32-bit builds (the web's).
    explicit Budget(std::size_t inputSize) : left_(std::uint64_t{inputSize} * 64 + (std::uint64_t{4} << 20)) {}

    // Call this before the allocation it pays for. Comparing before subtracting keeps the unsigned
    // balance from wrapping below zero.
    void Take(std::uint64_t bytes, const ByteReader& in) {
        if (bytes > left_) in.Fail("the data would expand beyond the reader's memory limit");
        left_ -= bytes;
    }

private:
    // Only ever goes down, and is shared by all streams of one Read. An input of 1000 bytes starts
    // with 64,000 + 4,194,304 = 4,258,304.
    std::uint64_t left_;
};

// Class metadata, written once in a stream and shared by later objects that name it by id. names
// and types run in parallel: entry i of both describes member i.
struct ClassLayout {
    std::string className;
    std::string library;
    std::vector<std::string> names;
    std::vector<TypeInfo> types;
    std::size_t bytes = 0;  // what one object of this class costs to hold
};

// Guards the cast to RecordType, so 18 to 20 and anything above 22 stop here. Passing does not
// mean the record is accepted at this point of the stream; the switches in ReadSlot and
// ReadObjectRecord decide that.
bool IsKnownRecord(std::uint8_t type) { return type <= 17 || type == 21 || type == 22; }

// Reads one stream. Objects are registered by id as they appear; references are patched once the
// whole stream is in, then the graph is checked for cycles and depth.
class StreamReader {
public:
    StreamReader(ByteReader& in, Budget& budget) : in_(in), budget_(budget) {}

    Value ReadStream() {
        // Kept so that a bad header, a bad version or a missing root is reported at the start of
        // this stream, which is not byte 0 for a second stream.
        const std::size_t start = in_.Offset();
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            in_.FailAt(start, "no serialization header where a stream should start");
        // Only remembered here: the root can be any record of the stream, so it is looked up once
        // everything is in.
        const std::int32_t rootId = in_.I32();
        in_.I32();  // header objects are not used
        const std::int32_t major = in_.I32();
        const std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0)
            in_.FailAt(start, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

        for (;;) {
            // Taken before the type byte, so that errors name the start of the record.
            const std::size_t at = in_.Offset();
            const RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) ReadLibrary();
            else ReadObjectRecord(type, at, 1, false);
        }
        // References must be patched before the check, because the links they add are what can
        // close a cycle or lengthen a chain.
        ResolveReferences();
        CheckGraph();
        auto root = objects_.find(rootId);
        if (root == objects_.end()) in_.FailAt(start, "root object " + std::to_string(rootId) + " is missing");
        return root->second;
    }

    // Drops every link between the objects read, so a rejected graph frees without deep recursion.
    void BreakLinks() {
        // The map still owns one reference to each object while the links are cut, so no
        // assignment or clear here can set off a chain of destructors. It also undoes cycles,
        // whose shared pointers would otherwise keep each other alive.
        for (auto& [id, value] : objects_) {
            if (auto* object = std::get_if<ObjectRef>(&value.data()))
                for (Member& member : (*object)->Members()) member.value = Value();
            if (auto* array = std::get_if<ArrayRef>(&value.data())) (*array)->items.clear();
        }
    }

private:
    // A slot waiting for the object with this id. Both pointers lead into an Object or Array that
    // objects_ keeps alive, and whose member or item list no longer grows once its slots are being
    // read; growing one later would leave them dangling.
    struct Fixup {
        Value* slot;
        const TypeInfo* declared;
        std::int32_t id;
        // Start of the reference record, so that a failure found after the whole stream is read
        // can still point at its cause.
        std::size_t offset;
    };

    RecordType ReadRecordType() {
        const std::uint8_t type = in_.U8();
        if (!IsKnownRecord(type)) in_.FailAt(in_.Offset() - 1, "unknown record type " + std::to_string(type));
        return static_cast<RecordType>(type);
    }

    PrimitiveType ReadPrimitiveType() {
        const std::uint8_t code = in_.U8();
        const auto type = static_cast<PrimitiveType>(code);
        if (!IsSupported(type))
            in_.FailAt(in_.Offset() - 1,
                       "unsupported primitive type " + std::to_string(code) + " (" + std::string(NameOf(type)) + ")");
        return type;
    }

    // Objects, strings and arrays share this one id space. Objects and arrays are registered
    // before their contents are read, so fixups into them stay valid and BreakLinks can reach them
    // even when reading stops halfway.
    void Register(std::int32_t id, const Value& value, std::size_t at) {
        if (id == 0) in_.FailAt(at, "object id 0");
        if (!objects_.emplace(id, value).second) in_.FailAt(at, "object id " + std::to_string(id) + " used twice");
    }

    void ReadLibrary() {
        const std::size_t at = in_.Offset();
        const std::int32_t id = in_.I32();
        std::string name = in_.LengthPrefixed();
        budget_.Take(name.size(), in_);
        // Library ids live in a map of their own, so a library may carry the same number as an
        // object without clashing here.
        if (id == 0 || !libraries_.emplace(id, std::move(name)).second)
            in_.FailAt(at, "library id " + std::to_string(id) + " is invalid or used twice");
    }

    // The declaration has to come earlier in the stream than its first use; unlike object
    // references, library ids are not patched afterwards.
    const std::string& LibraryName(std::size_t at, std::int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) in_.FailAt(at, "library id " + std::to_string(id) + " was never declared");
        return it->second;
    }

    // depth is 1 for a top-level record and grows by one for each record held inline in a slot.
    // nested tells the two cases apart and ends up as the object's kind.
    Value ReadObjectRecord(RecordType type, std::size_t at, int depth, bool nested) {
        // Bounds the recursion through ReadSlot, and with it the call stack. Chains made by
        // references are measured in CheckGraph instead.
        if (depth > kMaxDepth) in_.FailAt(at, "objects nested deeper than " + std::to_string(kMaxDepth));
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ReadClass(type, at, depth, nested);
            case RecordType::BinaryObjectString: {
                const std::int32_t id = in_.I32();
                std::string text = in_.LengthPrefixed();
                budget_.Take(sizeof(std::string) + text.size(), in_);
                Value value(std::move(text));
                Register(id, value, at);
                return value;
            }
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
            case RecordType::BinaryArray: return ReadArray(type, at, depth);
            default: in_.FailAt(at, "record " + std::string(NameOf(type)) + " is not expected here");
        }
    }

    // Builds the object with empty members first, registers it, then fills the members in order.
    // Member values follow the metadata without names or counts, so the layout alone decides how
    // the next bytes are read.
    Value ReadClass(RecordType type, std::size_t at, int depth, bool nested) {
        const std::int32_t id = in_.I32();
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = in_.I32();
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end())
                in_.FailAt(at, "class metadata of object " + std::to_string(metadataId) + " was never written");
            layout = it->second;
        } else {
            layout = ReadLayout(type == RecordType::ClassWithMembersAndTypes);
            // The metadata goes by the id of the object that introduced it. A repeated id leaves
            // the first layout in place here and is then rejected by Register.
            layouts_.emplace(id, layout);
        }
        // Charged for each object, not just for each layout: a ClassWithId record spends 9 bytes
        // before its members, yet makes a fresh copy of every member name and type.
        budget_.Take(sizeof(Object) + layout->bytes, in_);
        // A class record found inside a slot is a value type held in place; one at the top level
        // is an object that slots point to.
        ObjectRef object =
            Object::Make(layout->className, layout->library, nested ? ObjectKind::ValueType : ObjectKind::Reference);
        auto& members = object->Members();
        members.reserve(layout->names.size());
        // All members exist before the first is read, because fixups store the addresses of
        // member.value and member.type.
        for (std::size_t i = 0; i < layout->names.size(); ++i)
            members.push_back({layout->names[i], layout->types[i], {}});
        // Shares the instance, so members read after registration are also seen through objects_.
        Value value(object);
        Register(id, value, at);
        for (Member& member : members) ReadSlot(member.value, member.type, depth, false);
        return value;
    }

    // The stream stores this in columns: all names, then all type kinds, then the details of those
    // kinds that have any, then the library. The separate loops follow that order and cannot be
    // merged.
    std::shared_ptr<const ClassLayout> ReadLayout(bool withLibrary) {
        auto layout = std::make_shared<ClassLayout>();
        layout->className = in_.LengthPrefixed();
        const std::size_t count = static_cast<std::size_t>(in_.Count("member count", 2));
        // Paid before the two vectors grow; the name and type texts are added to bytes as they are
        // read and paid at the end.
        budget_.Take(layout->className.size() + std::uint64_t{count} * (sizeof(std::string) + sizeof(TypeInfo)), in_);
        layout->bytes = count * sizeof(Member);
        for (std::size_t i = 0; i < count; ++i) {
            layout->names.push_back(in_.LengthPrefixed());
            layout->bytes += layout->names.back().size();
        }
        for (std::size_t i = 0; i < count; ++i) {
            layout->types.emplace_back();
            layout->types.back().kind = ReadTypeKind();
        }
        for (TypeInfo& type : layout->types) {
            ReadTypeDetail(type);
            layout->bytes += type.className.size() + type.library.size();
        }
        if (withLibrary) layout->library = LibraryName(in_.Offset(), in_.I32());
        // This pays for the layout's own copy of the texts. ReadClass charges the same figure
        // again for the object, so a first object costs it twice.
        budget_.Take(layout->bytes, in_);
        return layout;
    }

    TypeKind ReadTypeKind() {
        const std::uint8_t kind = in_.U8();
        if (kind > static_cast<std::uint8_t>(TypeKind::PrimitiveArray))
            in_.FailAt(in_.Offset() - 1, "unknown member type kind " + std::to_string(kind));
        return static_cast<TypeKind>(kind);
    }

    // Must read exactly the bytes its kind carries, since nothing in the stream marks where a
    // detail ends. String, Object, ObjectArray and StringArray carry none.
    void ReadTypeDetail(TypeInfo& type) {
        switch (type.kind) {
            case TypeKind::Primitive:
            case TypeKind::PrimitiveArray: type.primitive = ReadPrimitiveType(); break;
            case TypeKind::SystemClass: type.className = in_.LengthPrefixed(); break;
            case TypeKind::Class:
                type.className = in_.LengthPrefixed();
                type.library = LibraryName(in_.Offset(), in_.I32());
                break;
            default: break;
        }
    }

    // Reads the value of one member or array slot; a run of nulls answers how many slots it covers.
    std::size_t ReadSlot(Value& slot, const TypeInfo& declared, int depth, bool inArray) {
        // The declared type settles the format, so primitives come as bare bytes with no record
        // type in front.
        if (declared.kind == TypeKind::Primitive) {
            slot = in_.Primitive(declared.primitive);
            return 1;
        }
        for (;;) {
            const std::size_t at = in_.Offset();
            const RecordType type = ReadRecordType();
            switch (type) {
                // A library may be declared just before the value that needs it. It does not fill
                // the slot, so the loop goes on to the next record.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                // The slot is already null, as members and items start out empty.
                case RecordType::ObjectNull: return 1;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    const std::int32_t count =
                        type == RecordType::ObjectNullMultiple ? in_.I32() : static_cast<std::int32_t>(in_.U8());
                    // A run covers neighbouring slots, which only an array has. Refusing 0 also
                    // keeps ReadArray's loop moving forward.
                    if (!inArray || count <= 0) in_.FailAt(at, "a run of nulls is only valid inside an array");
                    return static_cast<std::size_t>(count);
                }
                // The target may not have been read yet, so both the lookup and the type check
                // wait for ResolveReferences.
                case RecordType::MemberReference: fixups_.push_back({&slot, &declared, in_.I32(), at}); return 1;
                case RecordType::MemberPrimitiveTyped: slot = in_.Primitive(ReadPrimitiveType()); break;
                default: slot = ReadObjectRecord(type, at, depth + 1, true); break;
            }
            // Checked against the declaration so that later code can rely on the declared type of
            // a slot.
            if (!Fits(declared, slot))
                in_.FailAt(at, "a slot of type " + declared.Describe() + " holds " + slot.Describe());
            return 1;
        }
    }

    // Four record types lead here. BinaryArray spells out its shape and element type, while the
    // three single-array records imply them and differ only in how the element type is found.
    Value ReadArray(RecordType type, std::size_t at, int depth) {
        const std::int32_t id = in_.I32();
        TypeInfo element;
        std::int32_t length = 0;
        if (type == RecordType::BinaryArray) {
            const std::uint8_t shape = in_.U8();
            const std::int32_t rank = in_.I32();
            if (shape != 0 || rank != 1) in_.FailAt(at, "only single-dimension arrays are supported");
            length = in_.I32();
            element.kind = ReadTypeKind();
            ReadTypeDetail(element);
        } else {
            length = in_.I32();
            if (type == RecordType::ArraySinglePrimitive) element = TypeInfo::Primitive(ReadPrimitiveType());
            else element = type == RecordType::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
        }
        if (length < 0) in_.FailAt(at, "negative array length " + std::to_string(length));
        const auto count = static_cast<std::size_t>(length);
        const bool primitive = element.kind == TypeKind::Primitive;
        // Dividing avoids an overflow that multiplying could cause. With 10 bytes left, an Int32
        // array can have at most 2 elements.
        if (primitive && count > in_.Remaining() / SizeOf(element.primitive))
            in_.FailAt(at, "array of " + std::to_string(count) + " values cannot fit in the bytes left");
        // Needed for the other element types: one ObjectNullMultiple record takes 5 bytes and can
        // stand for more than two billion null slots.
        budget_.Take(sizeof(Array) + std::uint64_t{count} * sizeof(Value), in_);

        ArrayRef array = Array::Make(std::move(element));
        // Full size from the start, so item addresses stay fixed for fixups and slots covered by a
        // null run need no writing.
        array->items.resize(count);
        Value value(array);
        Register(id, value, at);
        for (std::size_t i = 0; i < count;) {
            const std::size_t covered = ReadSlot(array->items[i], array->element, depth, true);
            // With 5 items and i at 1, a run of 3 moves on to item 4, while a run of 5 would pass
            // the end and fails.
            if (covered > count - i) in_.FailAt(in_.Offset(), "a run of nulls overruns its array");
            i += covered;
        }
        return value;
    }

    void ResolveReferences() {
        for (const Fixup& fixup : fixups_) {
            auto it = objects_.find(fixup.id);
            if (it == objects_.end())
                in_.FailAt(fixup.offset,
                           "reference to object " + std::to_string(fixup.id) + ", which is never written");
            // The same test ReadSlot applies to inline values, so a reference cannot bring in a
            // type the slot would have refused directly.
            if (!Fits(*fixup.declared, it->second))
                in_.FailAt(fixup.offset,
                           "a slot of type " + fixup.declared->Describe() + " refers to " + it->second.Describe());
            *fixup.slot = it->second;
        }
    }

    // Returns null past the last child, which tells CheckGraph that the node is finished. The node
    // must be an object or an array; std::get throws for anything else.
    static const Value* ChildAt(const Value& node, std::size_t index) {
        if (auto* object = std::get_if<ObjectRef>(&node.data())) {
            const auto& members = (*object)->Members();
            return index < members.size() ? &members[index].value : nullptr;
        }
        const auto& items = std::get<ArrayRef>(node.data())->items;
        return index < items.size() ? &items[index] : nullptr;
    }

    // Rejects cycles and chains deeper than kMaxDepth, walking without recursion.
    void CheckGraph() {
        // Real heights start at 1, so -1 cannot be mistaken for one.
        constexpr int kOnPath = -1;
        // Keyed by instance. Absent means not visited, kOnPath means an ancestor of the current
        // node or the node itself, and a positive number is the finished height.
        std::unordered_map<const void*, int> height;
        // Stands in for a recursive call: next is the child to visit next, and height is the
        // longest chain found below the node so far, counting the node.
        struct Frame {
            const Value* node;
            std::size_t next;
            int height;
        };
        std::vector<Frame> path;
        for (const auto& [id, start] : objects_) {
            // Strings have no children. A node finished from an earlier start is skipped, so each
            // one is expanded once however many objects share it.
            if (start.IsString() || height.count(start.Identity())) continue;
            path.push_back({&start, 0, 1});
            height[start.Identity()] = kOnPath;
            while (!path.empty()) {
                // This reference dies when path grows, so the branch that pushes must not touch
                // frame afterwards.
                Frame& frame = path.back();
                const Value* child = ChildAt(*frame.node, frame.next++);
                if (child) {
                    if (!child->IsObject() && !child->IsArray()) continue;
                    auto known = height.find(child->Identity());
                    if (known == height.end()) {
                        // Stops a long unvisited chain while going down, before the path itself
                        // can grow past the limit.
                        if (path.size() >= static_cast<std::size_t>(kMaxDepth))
                            in_.Fail("objects nested deeper than " + std::to_string(kMaxDepth));
                        height[child->Identity()] = kOnPath;
                        path.push_back({child, 0, 1});
                    } else if (known->second == kOnPath) {
                        // Meeting a node that is still on the path means it can be reached from
                        // itself.
                        in_.Fail("the object graph refers back to itself");
                    } else {
                        // A finished child is not walked again; its stored height is enough. Over
                        // a child of height 2 this node is at least 3.
                        frame.height = std::max(frame.height, known->second + 1);
                    }
                    continue;
                }
                const int done = frame.height;
                // Catches depth that the path length does not show. With a limit of 3, a path A to
                // B that meets a finished C of height 2 gives B 3 and A 4, although only two nodes
                // were on the path.
                if (done > kMaxDepth) in_.Fail("objects nested deeper than " + std::to_string(kMaxDepth));
                height[frame.node->Identity()] = done;
                path.pop_back();
                if (!path.empty()) path.back().height = std::max(path.back().height, done + 1);
            }
        }
    }

    ByteReader& in_;
    Budget& budget_;
    // Holds an owning Value for each string, object and array of the stream, inline ones included,
    // which is what keeps fixup targets alive.
    std::unordered_map<std::int32_t, Value> objects_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::vector<Fixup> fixups_;
};

}  // namespace

// Both the reader and the budget live outside the loop: each stream starts where the last one
// ended, and many small streams cannot each claim a fresh allowance. Ids, libraries and layouts
// start anew in every stream.
Result<Decoded> Read(std::span<const std::uint8_t> bytes, std::size_t streams) {
    ByteReader in(bytes, 0);
    Budget budget(bytes.size());
    Decoded decoded;
    for (std::size_t i = 0; i < streams; ++i) {
        StreamReader reader(in, budget);
        try {
            decoded.roots.push_back(reader.ReadStream());
        } catch (const FormatError& e) {
            // Has to run before reader goes out of scope, while its map still owns the objects.
            // Roots of earlier streams have passed CheckGraph, so their depth is bounded.
            reader.BreakLinks();
            return Error{"cannot read serialized stream " + std::to_string(i + 1) + ": " + e.message};
        }
    }
    decoded.end = in.Offset();
    return decoded;
}

}  // namespace qv::nrbf
