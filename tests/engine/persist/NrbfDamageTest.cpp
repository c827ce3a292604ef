/*
 * Feeds cut, bit-flipped, random and hand-built streams to Read and checks that bad input comes
 * back as an error with a message instead of a crash. SaveFile provides a valid two-stream file
 * that the first three tests damage, while the last two spell out their bytes with the Bytes
 * helper. Those two go through ReadError, which turns the outcome of a read into text to search.
 * Random input that still decodes is also passed to Write, so whatever the reader accepts the
 * writer must be able to encode.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/persist/NrbfList.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "tests/engine/persist/NrbfTestBytes.h"

using namespace qv::nrbf;

namespace {

const std::string kLibrary(kGameLibrary);

// A version stream and a record with lists, enumerations and nested objects, as a save file holds them.
std::vector<std::uint8_t> SaveFile() {
    ObjectRef record = Object::Make("FAccountData", kLibrary);
    std::vector<ObjectRef> characters;
    for (int id = 1; id <= 3; ++id) {
        ObjectRef c = Object::Make("FCharacterData", kLibrary);
        c->Add("CharacterTableID", id).Add("bOpenCharacter", id != 2).Add("Level_StatHP", 1);
        characters.push_back(c);
    }
    record->Add("Play", 50)
        .Add("Gold", std::int64_t{1234})
        .Add("CharacterDataList", MakeList(ObjectList("FCharacterData", kLibrary, characters)))
        .Add("UsedCouponList", MakeList(StringList({"WELCOME"})))
        .Add("GoogleAchievementList", MakeList(EnumList("eACHIEVEMENT", kLibrary, {1, 5})));
    // Each root becomes a stream of its own, so this file has to be read with a stream count of 2.
    // A failed write yields an empty vector, which the truncation and bit flip tests then report.
    auto bytes = Write({Value("1.1.0"), Value(record)});
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// An empty result means the bytes decoded. Callers search for a non-empty fragment, so a stream
// that is wrongly accepted fails their checks too.
std::string ReadError(const std::vector<std::uint8_t>& bytes, std::size_t streams = 1) {
    auto decoded = Read(bytes, streams);
    return decoded ? std::string() : decoded.error().message;
}

}  // namespace

TEST(NrbfDamage, EveryTruncationIsRejected) {
    const std::vector<std::uint8_t> file = SaveFile();
    // The whole file has to decode first, otherwise the loop would also pass for a file that was
    // never valid.
    ASSERT_TRUE(Read(file, 2));
    // Sizes run from 0 to one byte short of the file. One cut falls exactly between the two
    // streams, and it must fail as well because two streams are requested.
    for (std::size_t size = 0; size < file.size(); ++size) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
        EXPECT_FALSE(Read(cut, 2)) << "cut at " << size;
    }
}

TEST(NrbfDamage, FlippedBitsNeverCrash) {
    const std::vector<std::uint8_t> file = SaveFile();
    std::size_t rejected = 0;
    // Flips one bit per pass on a fresh copy: bit 13, for example, is in byte 1 with mask 1 << 5 =
    // 0x20.
    for (std::size_t bit = 0; bit < file.size() * 8; ++bit) {
        std::vector<std::uint8_t> damaged = file;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        auto decoded = Read(damaged, 2);
        if (!decoded) {
            ++rejected;
            EXPECT_FALSE(decoded.error().message.empty());
        }
    }
    // Flips inside numbers and texts still read; flips in the structure must not.
    EXPECT_GT(rejected, file.size());
}

TEST(NrbfDamage, RandomAndMutatedInputsNeverCrash) {
    // The constant seed and plain modulo arithmetic give the same inputs on each run, since the
    // standard fixes the output of mt19937. A failing round can therefore be reproduced.
    std::mt19937 random(20240611);
    const std::vector<std::uint8_t> file = SaveFile();
    const std::vector<std::uint8_t> header = Bytes().header(1).data();
    // Small values hit record and type codes far more often than uniform bytes do.
    const auto anyByte = [&](bool small) { return static_cast<std::uint8_t>(small ? random() % 24 : random()); };
    // The remainder by 3 picks the kind of input and the remainder by 2 the byte style, so each
    // kind meets both styles: round 3 edits the file with small bytes, round 6 with full-range
    // ones.
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes;
        if (round % 3 == 0) {
            bytes = file;
            // One to four edits. Erasing can shrink the buffer, and the emptiness check keeps the
            // modulo below from dividing by zero.
            for (int edit = 1 + static_cast<int>(random() % 4); edit > 0 && !bytes.empty(); --edit) {
                const auto at = bytes.begin() + static_cast<long>(random() % bytes.size());
                switch (random() % 3) {
                    case 0: *at = anyByte(round % 2); break;
                    case 1: bytes.erase(at); break;
                    default: bytes.insert(at, anyByte(round % 2)); break;
                }
            }
        } else {
            // Remainder 1 starts from a valid header so that the random bytes reach the record
            // parsing; remainder 2 leaves even the header to chance. Up to 199 bytes follow.
            bytes = round % 3 == 1 ? header : std::vector<std::uint8_t>{};
            for (std::size_t i = random() % 200; i > 0; --i) bytes.push_back(anyByte(round % 2));
        }
        auto decoded = Read(bytes, 2);
        if (decoded) {
            EXPECT_TRUE(Write(decoded->roots)) << "round " << round;
        } else {
            EXPECT_FALSE(decoded.error().message.empty());
        }
    }
}

TEST(NrbfDamage, HostileStreamsGiveClearErrors) {
    // Both lambdas return Bytes by value. The chained calls yield a reference to a temporary, and
    // the deduced return type copies it before the temporary goes away.
    const auto start = [] { return Bytes().header(1).u8(12).i32(2).str("Lib"); };
    // A class "C" in library 2 with one member "m" of the given kind, its value following.
    const auto oneMember = [&](std::uint8_t kind) { return start().u8(5).i32(1).str("C").i32(1).str("m").u8(kind); };
    struct Case {
        const char* name;
        // Some entries declare huge counts in a few bytes, such as 0x7FFFFFFF members or nulls, to
        // check that the reader weighs a count against the remaining input or its memory limit.
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Length prefixes carry seven bits per byte, lowest group first: FF FF 03 means 127 + 127 *
    // 128 + 3 * 16384 = 65535 bytes, with none behind it. Five FF bytes all have the continuation
    // bit set and so ask for a sixth group. Two reference cases point member "m" of object 1 back
    // at object 1: in a string slot that is a type error, in an object slot a cycle.
    const std::vector<Case> cases = {
        {"empty input", {}, "input ends"},
        {"no header", Bytes().u8(6).i32(1).str("x").u8(11).data(), "no serialization header"},
        {"other format version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).u8(11).data(), "format version 2.0"},
        {"unknown record", Bytes().header().u8(19).data(), "unknown record type 19"},
        {"method call", Bytes().header().u8(21).data(), "MethodCall is not expected"},
        {"untyped class", Bytes().header().u8(3).data(), "ClassWithMembers is not expected"},
        {"string longer than input", Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0x03).data(),
         "only 0 bytes left"},
        {"length prefix of six groups",
         Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).data(), "length prefix"},
        {"member count beyond input", start().u8(5).i32(1).str("C").i32(0x7FFFFFFF).data(), "member count"},
        {"undeclared library", Bytes().header().u8(5).i32(1).str("C").i32(0).i32(9).u8(11).data(),
         "library id 9 was never declared"},
        {"unsupported primitive", oneMember(0).u8(3).i32(2).u8('a').u8(11).data(), "unsupported primitive type 3"},
        {"unknown member kind", oneMember(9).data(), "unknown member type kind 9"},
        {"object id used twice", oneMember(1).i32(2).u8(6).i32(1).str("x").u8(11).data(), "object id 1 used twice"},
        {"dangling reference", oneMember(1).i32(2).u8(9).i32(77).u8(11).data(), "object 77, which is never written"},
        {"reference of the wrong type", oneMember(1).i32(2).u8(9).i32(1).u8(11).data(), "string refers to an object C"},
        {"cycle through references", oneMember(2).i32(2).u8(9).i32(1).u8(11).data(), "refers back to itself"},
        {"metadata never written", Bytes().header().u8(1).i32(1).i32(5).u8(11).data(),
         "metadata of object 5 was never written"},
        {"null run outside an array", oneMember(2).i32(2).u8(13).u8(2).u8(11).data(), "only valid inside an array"},
        {"null run overruns the array", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(5).u8(11).data(),
         "overruns its array"},
        {"huge array of nulls", Bytes().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).u8(11).data(),
         "memory limit"},
        {"primitive array beyond input", Bytes().header().u8(15).i32(1).i32(1000).u8(8).data(), "cannot fit"},
        {"multi-dimension array", Bytes().header().u8(7).i32(1).u8(2).i32(2).data(), "single-dimension"},
        {"root never written", Bytes().header(4).u8(6).i32(1).str("x").u8(11).data(), "root object 4 is missing"},
        {"wrong slot content", oneMember(1).i32(2).u8(8).u8(8).i32(5).u8(11).data(), "slot of type string holds Int32"},
    };
    for (const Case& c : cases) {
        const std::string message = ReadError(c.bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": \"" << message << "\"";
    }
}

TEST(NrbfDamage, DeepNestingIsRejected) {
    // Value types nested inside each other, each record the next one's only member.
    Bytes nested;
    nested.header(1).u8(12).i32(2).str("Lib");
    // Five levels past the limit. Each class record declares its member as class N of library 2,
    // so the next record follows inline as the member's value, and a null closes the innermost
    // one.
    const int levels = kMaxDepth + 5;
    for (int i = 0; i < levels; ++i) nested.u8(5).i32(i + 1).str("N").i32(1).str("n").u8(4).str("N").i32(2).i32(2);
    nested.u8(10).u8(11);
    EXPECT_NE(ReadError(nested.data()).find("nested deeper"), std::string::npos);

    // A long chain of references between top-level objects.
    Bytes chain;
    chain.header(1).u8(12).i32(2).str("Lib");
    chain.u8(5).i32(1).str("N").i32(1).str("n").u8(4).str("N").i32(2).i32(2).u8(9).i32(2);
    // Objects 2 to 5000 are short records that reuse the metadata of object 1 by id and point at
    // the next object. They lie side by side in the stream, so depth arises only when the
    // references are followed. Object 5001 ends the chain with a null.
    for (int i = 2; i <= 5000; ++i) chain.u8(1).i32(i).i32(1).u8(9).i32(i + 1);
    chain.u8(1).i32(5001).i32(1).u8(10).u8(11);
    EXPECT_NE(ReadError(chain.data()).find("nested deeper"), std::string::npos);
}
