/*
 * Saves records through FFunc into a private temporary folder, then loads them back whole, cut,
 * flipped, replaced or under another version. Two record types turn themselves into NRBF values
 * and back, one reading from a Value and the other straight from an Object. A save holds two
 * streams, the version string and then the record, and the tests rewrite either one to provoke a
 * given status. Throughout, a load that does not succeed must leave the caller's record as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/persist/NrbfList.h"
#include "engine/persist/NrbfObject.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "game/frame/Constant.h"
#include "game/frame/FFunc.h"

namespace fs = std::filesystem;
using namespace qv::nrbf;

namespace {

const std::string kLibrary = "SaveTest, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct FTestItem {
    std::int32_t ID = 0;
    std::string Name;
    bool operator==(const FTestItem&) const = default;
};

// A record with every kind of member the game's saves hold.
struct FTestRecord {
    bool bFlag = false;
    std::int32_t Count = 0;
    std::int64_t Gold = 0;
    float Volume = 0;
    double Precise = 0;
    std::string Title;
    std::int32_t Kind = 0;  // an enumeration
    FTestItem Main;
    std::vector<std::int32_t> Ints;
    std::vector<std::string> Codes;
    std::vector<FTestItem> Items;
    std::vector<std::int32_t> Kinds;
    bool operator==(const FTestRecord&) const = default;

    static ObjectRef ItemObject(const FTestItem& item) {
        ObjectRef o = Object::Make("FTestItem", kLibrary);
        o->Add("ID", item.ID).Add("Name", item.Name);
        return o;
    }
    // Both members are looked up before either result is tested, and neither is dereferenced until
    // both have passed. If both fail, the error for the first one is returned.
    static qv::Result<FTestItem> ReadItem(const ObjectRef& o) {
        auto id = o->GetInt32("ID");
        auto name = o->GetString("Name");
        if (!id) return id.error();
        if (!name) return name.error();
        return FTestItem{*id, *name};
    }

    // The member names and the class name written here must match the ones FromNrbf asks for.
    // Enumerations go through MakeEnum and EnumList, which carry a type name beside the number, so
    // they are read back with GetEnum and GetEnumList and not as plain integers.
    Value ToNrbf() const {
        std::vector<ObjectRef> items;
        for (const FTestItem& i : Items) items.push_back(ItemObject(i));
        ObjectRef o = Object::Make("FTestRecord", kLibrary);
        o->Add("bFlag", bFlag)
            .Add("Count", Count)
            .Add("Gold", Gold)
            .Add("Volume", Volume)
            .Add("Precise", Precise)
            .Add("Title", Title)
            .Add("Kind", MakeEnum("eKIND", kLibrary, Kind))
            .Add("Main", ItemObject(Main))
            .Add("Ints", MakeList(Int32List(Ints)))
            .Add("Codes", MakeList(StringList(Codes)))
            .Add("Items", MakeList(ObjectList("FTestItem", kLibrary, items)))
            .Add("Kinds", MakeList(EnumList("eKIND", kLibrary, Kinds)));
        return o;
    }

    // Checks the class name first, so a valid object of another class is refused with its name in
    // the message. The members are then fetched into separate results, and the record is filled
    // only once those have been checked.
    static qv::Result<FTestRecord> FromNrbf(const Value& value) {
        auto object = value.AsObject();
        if (!object) return object.error();
        const Object& o = **object;
        if (o.ClassName() != "FTestRecord") return qv::Error{"not an FTestRecord: " + o.ClassName()};
        FTestRecord r;
        auto flag = o.GetBool("bFlag");
        auto count = o.GetInt32("Count");
        auto gold = o.GetInt64("Gold");
        auto volume = o.GetFloat("Volume");
        auto precise = o.GetDouble("Precise");
        auto title = o.GetString("Title");
        auto kind = o.GetEnum("Kind");
        auto main = o.GetObject("Main");
        auto ints = o.GetInt32List("Ints");
        auto codes = o.GetStringList("Codes");
        auto items = o.GetObjectList("Items");
        auto kinds = o.GetEnumList("Kinds");
        // Collects a pointer to the error of each failed lookup, or null for a good one, and
        // returns the first that is set. The pointers refer to the local results above, which
        // outlive the loop. A new member needs an entry here before it may be dereferenced below.
        for (const qv::Error* e :
             {flag ? nullptr : &flag.error(), count ? nullptr : &count.error(), gold ? nullptr : &gold.error(),
              volume ? nullptr : &volume.error(), precise ? nullptr : &precise.error(),
              title ? nullptr : &title.error(), kind ? nullptr : &kind.error(), main ? nullptr : &main.error(),
              ints ? nullptr : &ints.error(), codes ? nullptr : &codes.error(), items ? nullptr : &items.error(),
              kinds ? nullptr : &kinds.error()})
            if (e) return *e;
        auto mainItem = ReadItem(*main);
        if (!mainItem) return mainItem.error();
        // The values follow the declaration order of the fields, so reordering the struct means
        // reordering this list. Items starts empty because each element has to be read on its own
        // and may fail.
        r = {*flag, *count, *gold, *volume, *precise, *title, *kind, *mainItem, *ints, *codes, {}, *kinds};
        for (const ObjectRef& item : *items) {
            auto read = ReadItem(item);
            if (!read) return read.error();
            r.Items.push_back(*read);
        }
        return r;
    }
};
static_assert(FLocalRecord<FTestRecord>);

// A record that reads from its object root, as the account records do.
struct FObjectRootRecord {
    std::int32_t Count = 0;

    Value ToNrbf() const {
        ObjectRef o = Object::Make("FObjectRootRecord", kLibrary);
        o->Add("Count", Count);
        return o;
    }
    // Takes the Object itself, so whoever calls it must already have found an object at the root.
    // That is the difference from FTestRecord, which receives the Value and makes the check
    // itself.
    static qv::Result<FObjectRootRecord> FromNrbf(const Object& o) {
        auto count = o.GetInt32("Count");
        if (!count) return count.error();
        return FObjectRootRecord{*count};
    }
};
static_assert(FLocalRecord<FObjectRootRecord>);

// The values are picked to expose a lossy path: Gold does not fit in 32 bits, -1.0 / 3 would
// change if it passed through a float, the Korean text takes several bytes a character, and Codes
// has an empty string in the middle.
FTestRecord Sample() {
    return {true,
            -42,
            9'999'999'999LL,
            0.75f,
            -1.0 / 3,
            "플레이어 한 명",
            2,
            {7, "main"},
            {1, 2, 3},
            {"A1B2", "", "쿠폰"},
            {{1, "one"}, {2, "two"}},
            {0, 4, 6}};
}

// Fails the way a full disk does after part of the file went out.
class FullDisk : public qv::FileIo {
public:
    // The first call passes on at most 8 bytes and reports that short count, so the writer has to
    // come back for the rest. Once something has been written, further calls fail with ENOSPC,
    // leaving a partial file behind for the save to deal with.
    long Write(int fd, const void* data, std::size_t size) override {
        if (written_ > 0) {
            errno = ENOSPC;
            return -1;
        }
        const long n = FileIo::Write(fd, data, std::min<std::size_t>(size, 8));
        written_ += n;
        return n;
    }

private:
    long written_ = 0;
};

class SaveLocalTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs apart, and leftovers of an earlier run
    // with the same id are removed. The folder is deliberately not created, so the first save has
    // to do it; WriteBytes cannot, which is why tests save once before calling it.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qv_save_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Constant::SetDataFolder(folder);
    }
    void TearDown() override {
        Constant::SetDataFolder({});
        fs::remove_all(folder);
    }
    // Call it only for a file that a save has already produced, because the read result is
    // dereferenced directly.
    std::vector<std::uint8_t> FileBytes(const std::string& name) const { return *qv::ReadWholeFile(folder / name); }
    // A plain write: the damage sweeps write hundreds of files and need no flush to the disk.
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
};

TEST_F(SaveLocalTest, RoundTripOfEveryMemberKindWithTheVersionFirst) {
    ASSERT_TRUE(FFunc::SaveLocal("00000000.adat", Sample(), "1.1.0")) << "creates the missing folder too";
    const auto bytes = FileBytes("00000000.adat");
    auto streams = Read(bytes, 2);
    ASSERT_TRUE(streams) << streams.error().message;
    EXPECT_EQ(*streams->roots[0].AsString(), "1.1.0");
    EXPECT_EQ((*streams->roots[1].AsObject())->ClassName(), "FTestRecord");
    // The second stream must end exactly at the end of the file, so nothing trails the record.
    EXPECT_EQ(streams->end, bytes.size());

    FTestRecord loaded;
    const FLoadLocalResult result = FFunc::LoadLocal("00000000.adat", loaded, "1.1.0");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(loaded, Sample());
}

TEST_F(SaveLocalTest, MissingFileOrOtherVersionLeavesTheRecordAlone) {
    FTestRecord kept;
    // 5 differs from both the default 0 and the sample's -42, so a reset record and a loaded one
    // would each show up.
    kept.Count = 5;
    EXPECT_EQ(FFunc::LoadLocal("gdata", kept, "1.1.0").status, FLoadLocalResult::eSTATUS::Missing);

    ASSERT_TRUE(FFunc::SaveLocal("gdata", Sample(), "1.0.9"));
    // Capturing starts after the save, so the single entry expected below can come only from the
    // load.
    qv::LogCapture log;
    EXPECT_EQ(FFunc::LoadLocal("gdata", kept, "1.1.0").status, FLoadLocalResult::eSTATUS::VersionMismatch);
    EXPECT_EQ(kept.Count, 5);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, qv::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, "gdata 버젼이 맞지 않습니다.");

    // A first stream that holds no string is no version: the file is damaged.
    ASSERT_TRUE(FFunc::SaveLocalValue("gdata", Sample().ToNrbf(), "1.1.0"));
    auto streams = Read(FileBytes("gdata"), 2);
    // Swaps the version string for an object and keeps the record stream as it was, so the version
    // alone can be the cause of the rejection.
    auto rewritten = qv::nrbf::Write({Object::Make("FStamp", kLibrary), streams->roots[1]});
    ASSERT_TRUE(rewritten) << rewritten.error().message;
    WriteBytes("gdata", *rewritten);
    EXPECT_EQ(FFunc::LoadLocal("gdata", kept, "1.1.0").status, FLoadLocalResult::eSTATUS::Damaged);
}

TEST_F(SaveLocalTest, DamagedFilesAreRejectedWithTheirPathAndNothingLoaded) {
    ASSERT_TRUE(FFunc::SaveLocal("00000000.adat", Sample(), "1.1.0"));
    const auto good = FileBytes("00000000.adat");
    const std::string path = FFunc::LocalPath("00000000.adat");
    const qv::LogCapture quiet;  // flips in the version text log a mismatch each
    // Puts the given bytes in place of the save and loads them into a marked record. Unless the
    // load succeeds, the mark must survive, and a damaged result must name the full path. A
    // successful load is left to the caller to judge.
    auto load = [&](const std::vector<std::uint8_t>& bytes) {
        WriteBytes("00000000.adat", bytes);
        FTestRecord untouched;
        untouched.Title = "untouched";
        FLoadLocalResult r = FFunc::LoadLocal("00000000.adat", untouched, "1.1.0");
        if (!r) {
            EXPECT_EQ(untouched.Title, "untouched");
        }
        if (r.IsDamaged()) {
            EXPECT_TRUE(r.error.starts_with(path + ": ")) << r.error;
        }
        return r;
    };

    // Tries each proper prefix, from the empty file to one byte short. None may pass as a version
    // mismatch or a missing file.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const auto r = load({good.begin(), good.begin() + static_cast<long>(length)});
        EXPECT_TRUE(r.IsDamaged()) << "cut at " << length;
    }

    // Flips anywhere never crash; a flip in the record structure is caught.
    int rejected = 0;
    // Inverts one bit in one byte at a time. A flip inside a stored number can still give a
    // readable record, and one in the version text gives a mismatch, so the test asks just for
    // some rejections and not for a fixed count.
    for (std::size_t at = 0; at < good.size(); ++at) {
        auto flipped = good;
        flipped[at] ^= 0x40;
        rejected += load(flipped).IsLoaded() ? 0 : 1;
    }
    EXPECT_GT(rejected, 0);
    auto header = good;
    header[0] ^= 0x01;
    EXPECT_TRUE(load(header).IsDamaged());

    // The fixed seed makes a failing file repeatable. Sizes run from 0 to 399 bytes.
    std::mt19937 random(1234);
    for (int file = 0; file < 200; ++file) {
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(random() % 400));
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        EXPECT_FALSE(load(noise).IsLoaded());
    }

    // A well-formed file holding another record is damaged for this one.
    ASSERT_TRUE(FFunc::SaveLocalValue("00000000.adat", Object::Make("FOther", kLibrary), "1.1.0"));
    FTestRecord record;
    const auto other = FFunc::LoadLocal("00000000.adat", record, "1.1.0");
    EXPECT_TRUE(other.IsDamaged());
    // The class name comes from the message FromNrbf builds, which must reach the caller inside
    // the load error.
    EXPECT_NE(other.error.find("FOther"), std::string::npos) << other.error;
}

TEST_F(SaveLocalTest, ARecordReadFromItsObjectRootNeedsAnObjectThere) {
    ASSERT_TRUE(FFunc::SaveLocal("extra01.adat", FObjectRootRecord{7}, "1.0.1"));
    FObjectRootRecord loaded;
    ASSERT_TRUE(FFunc::LoadLocal("extra01.adat", loaded, "1.0.1"));
    EXPECT_EQ(loaded.Count, 7);

    // The file is well formed and its version matches, but the root is a string. The load has to
    // report that itself, since this record's FromNrbf accepts nothing but an Object. The count of
    // 7 from the earlier load must remain.
    ASSERT_TRUE(FFunc::SaveLocalValue("extra01.adat", Value(std::string("seven")), "1.0.1"));
    const FLoadLocalResult text = FFunc::LoadLocal("extra01.adat", loaded, "1.0.1");
    EXPECT_TRUE(text.IsDamaged());
    EXPECT_TRUE(text.error.starts_with(FFunc::LocalPath("extra01.adat") + ": ")) << text.error;
    EXPECT_EQ(loaded.Count, 7);
}

TEST_F(SaveLocalTest, AFailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(FFunc::SaveLocal("00000000.adat", Sample(), "1.1.0"));
    const auto before = FileBytes("00000000.adat");
    FTestRecord changed = Sample();
    // Makes the new contents differ from the old, otherwise a file overwritten in place could
    // still compare equal.
    changed.Gold = 1;
    FullDisk disk;
    const auto saved = FFunc::SaveLocal("00000000.adat", changed, "1.1.0", disk);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.error().message.empty());
    EXPECT_EQ(FileBytes("00000000.adat"), before);
    FTestRecord loaded;
    ASSERT_TRUE(FFunc::LoadLocal("00000000.adat", loaded, "1.1.0"));
    EXPECT_EQ(loaded.Gold, Sample().Gold);
    // The partial output must be gone as well. Apart from the save itself, a lock file is the one
    // thing allowed to stay in the folder.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(entry.path().filename() == "00000000.adat" || entry.path().filename() == ".lock")
            << "no temporary left: " << entry.path();
}

// Covers a climb to the parent, a subfolder, an empty name and the parent itself. Loading such a
// name must report damage and not a missing file, so a caller cannot mistake it for a first start.
TEST_F(SaveLocalTest, NamesMustStayInsideTheSaveFolder) {
    for (const char* name : {"../escape", "a/b", "", ".."}) {
        EXPECT_FALSE(FFunc::SaveLocal(name, Sample(), "1.1.0")) << name;
        FTestRecord record;
        EXPECT_TRUE(FFunc::LoadLocal(name, record, "1.1.0").IsDamaged()) << name;
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
}

}  // namespace
