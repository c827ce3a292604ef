/*
 * Pins the binary format to one hand-written stream. SampleStream spells out the bytes, and the
 * tests compare three routes with it: decoding it, writing the decoded graph again, and building
 * the same object through the model. The last test joins a string-only stream and the sample in
 * one buffer to check where reading stops. A change to the sample must be matched in the object
 * built by hand, because the comparison is byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/persist/NrbfList.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "tests/engine/persist/NrbfTestBytes.h"

using namespace qv::nrbf;

namespace {

// At 127 bytes this is the longest text that Bytes::str can write, since the top bit of its
// one-byte prefix would mark a continuation.
const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// A small record as the .NET formatter lays it out, record by record:
//   class FSample { int Count = 7; string Name = "hi"; ePLATFORM Kind = 3; List<string> Tags = {"a"}; string Empty; }
std::vector<std::uint8_t> SampleStream() {
    Bytes b;
    b.header(1);
    b.u8(12).i32(2).str(kGameLibrary);  // BinaryLibrary 2
    // The record lists all member names, then one kind byte per member, then extra type data only
    // for the kinds that need it: Count adds a type code, Kind a class name and library id, Tags a
    // class name, and the two strings nothing.
    b.u8(5)
        .i32(1)
        .str("FSample")
        .i32(5)  // ClassWithMembersAndTypes 1
        .str("Count")
        .str("Name")
        .str("Kind")
        .str("Tags")
        .str("Empty")
        .u8(0)
        .u8(1)
        .u8(4)
        .u8(3)
        .u8(1)  // primitive, string, class, system class, string
        .u8(8)  // Count: Int32
        .str("ePLATFORM")
        .i32(2)                // Kind: class in library 2
        .str(kStringList)      // Tags
        .i32(2);               // FSample's library
    // Values follow in member order. A member declared as primitive has no record byte in front,
    // just its four bytes.
    b.i32(7);                  // Count
    b.u8(6).i32(3).str("hi");  // Name: BinaryObjectString 3
    b.u8(5)
        .i32(-4)
        .str("ePLATFORM")
        .i32(1)
        .str("value__")
        .u8(0)
        .u8(8)
        .i32(2)  // Kind: nested value type -4
        .i32(3);
    // A forward reference: the list itself is written after the root record is complete.
    b.u8(9).i32(5);  // Tags: MemberReference 5
    b.u8(10);        // Empty: ObjectNull
    b.u8(4)
        .i32(5)
        .str(kStringList)
        .i32(3)  // SystemClassWithMembersAndTypes 5
        .str("_items")
        .str("_size")
        .str("_version")
        .u8(6)
        .u8(0)
        .u8(0)
        .u8(8)
        .u8(8);
    b.u8(9).i32(6).i32(1).i32(1);  // _items -> 6, _size 1, _version 1
    b.u8(17).i32(6).i32(4);        // ArraySingleString 6, length 4
    b.u8(6).i32(7).str("a");       // "a"
    // Length 4 minus the one string leaves three slots, stored as a single run.
    b.u8(13).u8(3);                // ObjectNullMultiple256: 3 nulls
    b.u8(11);                      // MessageEnd
    return b.data();
}

std::vector<std::uint8_t> VersionStream(std::string_view version) {
    return Bytes().header(1).u8(6).i32(1).str(version).u8(11).data();
}

}  // namespace

TEST(NrbfFixture, ReadsTheDotNetLayout) {
    auto decoded = Read(SampleStream());
    ASSERT_TRUE(decoded) << decoded.error().message;
    ASSERT_EQ(decoded->end, SampleStream().size());
    const ObjectRef sample = *decoded->roots.at(0).AsObject();

    EXPECT_EQ(sample->ClassName(), "FSample");
    EXPECT_EQ(sample->Library(), kGameLibrary);
    EXPECT_EQ(*sample->GetInt32("Count"), 7);
    EXPECT_EQ(*sample->GetString("Name"), "hi");
    EXPECT_EQ(*sample->GetEnum("Kind"), 3);
    EXPECT_EQ(*sample->GetStringList("Tags"), std::vector<std::string>{"a"});
    EXPECT_TRUE((*sample->Get("Empty"))->IsNull());
    // A null value carries no type, so the declared one has to survive from the class record.
    EXPECT_EQ(sample->Find("Empty")->type, TypeInfo::String());
}

TEST(NrbfFixture, WritesTheSameBytesBack) {
    auto decoded = Read(SampleStream());
    ASSERT_TRUE(decoded) << decoded.error().message;
    auto written = Write(decoded->roots);
    ASSERT_TRUE(written) << written.error().message;
    // Equality also pins the object ids and the record order that the writer chooses.
    EXPECT_EQ(*written, SampleStream());
}

TEST(NrbfFixture, BuildsTheSameBytesFromTheObjectModel) {
    const std::string library(kGameLibrary);
    ObjectRef sample = Object::Make("FSample", library);
    // Members are written in the order they are added. Empty needs an explicit type because its
    // value is null, and the list must come out with four slots and version 1 to match the sample.
    sample->Add("Count", 7)
        .Add("Name", "hi")
        .Add("Kind", MakeEnum("ePLATFORM", library, 3))
        .Add("Tags", MakeList(StringList({"a"})))
        .Add("Empty", TypeInfo::String(), Value());

    auto written = Write({Value(sample)});
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_EQ(*written, SampleStream());
}

TEST(NrbfFixture, ReadsTwoStreamsBackToBackAndIgnoresTrailingBytes) {
    std::vector<std::uint8_t> file = VersionStream("1.1.0");
    const std::vector<std::uint8_t> record = SampleStream();
    file.insert(file.end(), record.begin(), record.end());
    // Taken before the four extra bytes are appended, so it marks the end of the second stream.
    const std::size_t end = file.size();
    file.insert(file.end(), {0xDE, 0xAD, 0x00, 0x0B});

    // Both streams use object id 1, so the reader must keep ids separate per stream.
    auto decoded = Read(file, 2);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->end, end);
    EXPECT_EQ(*decoded->roots.at(0).AsString(), "1.1.0");
    EXPECT_EQ(*(*decoded->roots.at(1).AsObject())->GetInt32("Count"), 7);

    auto written = Write(decoded->roots);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<long>(end)));
}
