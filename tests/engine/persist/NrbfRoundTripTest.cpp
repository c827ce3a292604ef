/*
 * Writes object graphs, reads them back and writes them again, expecting the same values and the
 * same bytes. EveryKind builds the main record; WriteOrFail and ReadOrFail record a test failure
 * but still return something, so calls can be chained. Whether a text or a class description is
 * stored twice does not show in the values, so those tests count occurrences in the raw bytes. The
 * final test turns to graphs that Write must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/persist/NrbfList.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "tests/engine/persist/NrbfTestBytes.h"

using namespace qv::nrbf;

namespace {

const std::string kLibrary(kGameLibrary);

ObjectRef Character(std::int32_t id, bool open) {
    ObjectRef c = Object::Make("FCharacterData", kLibrary);
    c->Add("CharacterTableID", id).Add("bOpenCharacter", open).Add("Level_StatHP", 1).Add("Level_StatAttackPower", 2);
    return c;
}

// One record holding every kind of member the save records use, and a few they may.
ObjectRef EveryKind() {
    // One Value placed in two objects makes both members share a single string instance; two equal
    // literals would not.
    const Value shared("shared text");
    ObjectRef nested = Object::Make("FNested", kLibrary);
    nested->Add("Depth", 2).Add("Note", shared);

    ObjectRef record = Object::Make("FEveryKind", kLibrary);
    // Several values lie outside a narrower range: 4'000'000'000 exceeds the Int32 maximum of
    // 2'147'483'647, and the ULong value exceeds that of Int64. The 300 characters need a two-byte
    // length prefix, 0xAC 0x02. Cleared has one text in 1000 slots, leaving 999 nulls, too many
    // for a run record with a one-byte count.
    record->Add("Flag", true)
        .Add("Small", std::uint8_t{200})
        .Add("Int", std::int32_t{-123456})
        .Add("Long", std::int64_t{9'999'999'999})
        .Add("UInt", std::uint32_t{4'000'000'000u})
        .Add("ULong", std::uint64_t{18'000'000'000'000'000'000u})
        .Add("Float", 1.5f)
        .Add("Double", -0.1)
        .Add("Text", "플레이어 one")
        .Add("LongText", std::string(300, 'x'))
        .Add("NoText", TypeInfo::String(), Value())
        .Add("Shared", shared)
        .Add("Nested", nested)
        .Add("NoNested", TypeInfo::Class("FNested", kLibrary), Value())
        .Add("Platform", MakeEnum("ePLATFORM", kLibrary, 2))
        .Add("Boxed", TypeInfo::Object(), std::int32_t{42})
        .Add("Ints", MakeList(Int32List({1, -2, 3, 4, 5})))
        .Add("Strings", MakeList(StringList({"A1B2", "", "coupon"})))
        .Add("Characters", MakeList(ObjectList("FCharacterData", kLibrary,
                                               {Character(1, true), Character(2, false), Character(3, true)})))
        .Add("Achievements", MakeList(EnumList("eACHIEVEMENT", kLibrary, {0, 4, 6})))
        .Add("Cleared", MakeList(List{TypeInfo::String(), {"x"}, 1000, 77}));
    return record;
}

std::vector<std::uint8_t> WriteOrFail(const std::vector<Value>& roots) {
    auto bytes = Write(roots);
    // The ASSERT macros need a function returning void, so this uses EXPECT and falls back to an
    // empty vector. The streamed error is evaluated only when the check fails.
    EXPECT_TRUE(bytes) << bytes.error().message;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

ObjectRef ReadOrFail(const std::vector<std::uint8_t>& bytes) {
    auto decoded = Read(bytes);
    EXPECT_TRUE(decoded) << decoded.error().message;
    // The substitute object keeps the returned reference usable, so callers can go on to call
    // getters on it.
    return decoded ? *decoded->roots.at(0).AsObject() : Object::Make("missing");
}

std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t count = 0;
    auto it = bytes.begin();
    while ((it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end()) {
        ++count;
        // Steps one byte past the start of the match, so the same match is not found again and
        // overlapping ones still count: "aa" occurs twice in "aaa".
        ++it;
    }
    return count;
}

}  // namespace

TEST(NrbfRoundTrip, EveryMemberKindReadsBackAndRewritesIdentically) {
    const std::vector<std::uint8_t> bytes = WriteOrFail({Value(EveryKind())});
    const ObjectRef back = ReadOrFail(bytes);

    EXPECT_EQ(*back->GetBool("Flag"), true);
    EXPECT_EQ(*back->GetByte("Small"), 200);
    EXPECT_EQ(*back->GetInt32("Int"), -123456);
    EXPECT_EQ(*back->GetInt64("Long"), 9'999'999'999);
    EXPECT_EQ(*back->GetUInt32("UInt"), 4'000'000'000u);
    EXPECT_EQ(*back->GetUInt64("ULong"), 18'000'000'000'000'000'000u);
    EXPECT_EQ(*back->GetFloat("Float"), 1.5f);
    // Exact comparison holds even for -0.1, which has no exact binary form, because the stored
    // bits must come back unchanged.
    EXPECT_EQ(*back->GetDouble("Double"), -0.1);
    EXPECT_EQ(*back->GetString("Text"), "플레이어 one");
    EXPECT_EQ(*back->GetString("LongText"), std::string(300, 'x'));
    EXPECT_TRUE((*back->Get("NoText"))->IsNull());
    EXPECT_TRUE((*back->Get("NoNested"))->IsNull());
    EXPECT_EQ(*(*back->GetObject("Nested"))->GetInt32("Depth"), 2);
    EXPECT_EQ(*back->GetEnum("Platform"), 2);
    // The slot is declared as Object, so the Int32 type has to travel with the value.
    EXPECT_EQ(*(*back->Get("Boxed"))->AsInt32(), 42);
    EXPECT_EQ(*back->GetInt32List("Ints"), (std::vector<std::int32_t>{1, -2, 3, 4, 5}));
    EXPECT_EQ(*back->GetStringList("Strings"), (std::vector<std::string>{"A1B2", "", "coupon"}));
    // Three values sit in four slots; the getter must leave out the padding slot.
    EXPECT_EQ(*back->GetEnumList("Achievements"), (std::vector<std::int32_t>{0, 4, 6}));

    auto characters = back->GetObjectList("Characters");
    ASSERT_TRUE(characters) << characters.error().message;
    ASSERT_EQ(characters->size(), 3u);
    EXPECT_EQ(*(*characters)[1]->GetInt32("CharacterTableID"), 2);
    EXPECT_EQ(*(*characters)[1]->GetBool("bOpenCharacter"), false);

    // Capacity and version cannot be worked out from the single item, so they must come from the
    // stream.
    auto cleared = back->GetList("Cleared");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->capacity, 1000);
    EXPECT_EQ(cleared->version, 77);

    // Writes the decoded graph, not the original one, so anything the reader lost, such as
    // sharing, padding or member order, would show up as a difference in the bytes.
    EXPECT_EQ(WriteOrFail({Value(back)}), bytes);
}

TEST(NrbfRoundTrip, RepeatedClassesWriteTheirMetadataOnce) {
    // A full class record spells out its member names, and later instances refer to that metadata
    // by id. Counting a name in the bytes therefore counts the full descriptions.
    const std::vector<std::uint8_t> bytes = WriteOrFail({Value(EveryKind())});
    EXPECT_EQ(Occurrences(bytes, "Level_StatAttackPower"), 1u);  // three characters, one class record
    EXPECT_EQ(Occurrences(bytes, "value__"), 2u);                // ePLATFORM once, eACHIEVEMENT once for 4 slots
}

TEST(NrbfRoundTrip, ASharedStringIsWrittenOnceAndStaysShared) {
    const std::vector<std::uint8_t> bytes = WriteOrFail({Value(EveryKind())});
    EXPECT_EQ(Occurrences(bytes, "shared text"), 1u);

    const ObjectRef back = ReadOrFail(bytes);
    const Value* mine = *back->Get("Shared");
    const Value* nested = *(*back->GetObject("Nested"))->Get("Note");
    EXPECT_EQ(*mine->AsString(), "shared text");
    // Equal text would not be enough here: Identity tells one shared instance from two equal ones.
    EXPECT_EQ(mine->Identity(), nested->Identity());
}

TEST(NrbfRoundTrip, EqualTextsInDifferentInstancesStaySeparate) {
    ObjectRef record = Object::Make("FTwo", kLibrary);
    // Each literal makes its own Value. The writer merges strings by identity and not by content,
    // so the text appears twice.
    record->Add("A", "same").Add("B", "same");
    EXPECT_EQ(Occurrences(WriteOrFail({Value(record)}), "same"), 2u);
}

TEST(NrbfRoundTrip, ListsKeepCapacityVersionAndPadding) {
    struct Case {
        const char* name;
        List list;
        std::int32_t capacity;
    };
    // By default capacity goes from 0 to 4 and then doubles, so 3 items give 4 slots and 5 give 8.
    // The last entry sets 300 slots for no items, which growth alone would not produce.
    const std::vector<Case> cases = {
        {"empty", Int32List({}), 0},
        {"grown to four", Int32List({1, 2, 3}), 4},
        {"grown to eight", StringList({"a", "b", "c", "d", "e"}), 8},
        {"enumerations", EnumList("eACHIEVEMENT", kLibrary, {1}), 4},
        {"explicit capacity", List{TypeInfo::String(), {}, 300, 9}, 300},
    };
    for (const Case& c : cases) {
        ObjectRef holder = Object::Make("FHolder", kLibrary);
        holder->Add("List", MakeList(c.list));
        const std::vector<std::uint8_t> bytes = WriteOrFail({Value(holder)});
        auto list = ReadOrFail(bytes)->GetList("List");
        ASSERT_TRUE(list) << c.name << ": " << list.error().message;
        EXPECT_EQ(list->capacity, c.capacity) << c.name;
        // The items are the used elements only: the enumeration case has one item although its
        // capacity is 4.
        EXPECT_EQ(list->items.size(), c.list.items.size()) << c.name;
        EXPECT_EQ(WriteOrFail({Value(ReadOrFail(bytes))}), bytes) << c.name;
    }
}

TEST(NrbfRoundTrip, WritingIsDeterministic) {
    // The two graphs are built separately, so the output must not depend on where their objects
    // lie in memory.
    EXPECT_EQ(WriteOrFail({Value(EveryKind())}), WriteOrFail({Value(EveryKind())}));
}

TEST(NrbfWrite, RejectsGraphsThatCannotBeEncoded) {
    struct Case {
        const char* name;
        Value root;
        const char* message;
    };
    ObjectRef wrongType = Object::Make("FBad", kLibrary);
    // The number 5 would fit, but the declared type decides how many bytes a reader takes, so a
    // value of another width must be refused.
    wrongType->Add("Gold", TypeInfo::Primitive(PrimitiveType::Int64), std::int32_t{5});
    ObjectRef textInClass = Object::Make("FBad", kLibrary);
    textInClass->Add("Child", TypeInfo::Class("FChild", kLibrary), "text");
    ObjectRef badArray = Object::Make("FBad", kLibrary);
    // The first element is valid, so the message has to name index 1.
    badArray->Add("Items", Array::Make(TypeInfo::Primitive(PrimitiveType::Int32), {std::int32_t{1}, "two"}));
    ObjectRef deep = Object::Make("FDeep", kLibrary, ObjectKind::ValueType);
    // Wraps one empty object kMaxDepth + 2 times, which gives kMaxDepth + 3 levels. Value types
    // are written inline in their owner, so each wrap nests the records one level deeper.
    for (int i = 0; i < kMaxDepth + 2; ++i) {
        ObjectRef outer = Object::Make("FDeep", kLibrary, ObjectKind::ValueType);
        outer->Add("Inner", deep);
        deep = outer;
    }
    const std::vector<Case> cases = {
        {"primitive root", Value(std::int32_t{1}), "root must be"},
        {"null root", Value(), "root must be"},
        {"declared type differs", Value(wrongType), "FBad.Gold is declared Int64 but holds Int32"},
        {"string in a class slot", Value(textInClass), "FBad.Child is declared class FChild"},
        {"array element of another type", Value(badArray), "holds a string at [1]"},
        {"value types nested too deep", Value(deep), "nested deeper"},
    };
    for (const Case& c : cases) {
        auto result = Write({c.root});
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.message), std::string::npos)
            << c.name << ": " << result.error().message;
    }
}
