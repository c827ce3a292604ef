/*
 * Measures writing and reading a large account-like record in the nrbf format. One builder
 * supplies the record to both benchmarks and runs outside the timed loops. The read benchmark gets
 * its input from the writer, so a change in what the writer emits also changes what is read.
 */
#include <benchmark/benchmark.h>

#include "engine/persist/NrbfList.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"

using namespace qv::nrbf;

namespace {

const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// About fifty members of every kind plus a list of twenty nested records: a large account.
Value LargeRecord() {
    std::vector<ObjectRef> characters;
    for (int id = 0; id < 20; ++id) {
        ObjectRef c = Object::Make("FCharacterData", kLibrary);
        // Ids divisible by 3 are closed: 7 of the 20 characters, from 0 to 18.
        c->Add("CharacterTableID", id).Add("bOpenCharacter", id % 3 != 0);
        for (const char* stat : {"Level_StatHP", "Level_StatAttackPower", "Level_StatAttackSpeed",
                                 "Level_StatMoveSpeed", "Level_StatSkillPower"})
            c->Add(stat, id + 1);
        characters.push_back(c);
    }
    ObjectRef record = Object::Make("FAccountData", kLibrary);
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        // Twelve rounds of four members give 48, and the four added below make 52. The index in
        // each name keeps the names distinct. The long value is multiplied in 64 bits because
        // round 3 already reaches 3,000,000,021, too large for 32 bits.
        record->Add("Int" + n, i * 7)
            .Add("Long" + n, std::int64_t{i} * 1'000'000'007)
            .Add("Float" + n, i * 0.5f)
            .Add("Text" + n, "value " + n);
    }
    record->Add("Kind", MakeEnum("ePLATFORM", kLibrary, 1))
        .Add("CharacterDataList", MakeList(ObjectList("FCharacterData", kLibrary, characters)))
        .Add("UsedCouponList", MakeList(StringList({"A", "B", "C"})))
        .Add("GoogleAchievementList", MakeList(EnumList("eACHIEVEMENT", kLibrary, {0, 1, 2, 3})));
    return record;
}

void BM_PersistWrite(benchmark::State& state) {
    const std::vector<Value> roots = {Value("1.1.0"), LargeRecord()};
    for (auto _ : state) {
        auto bytes = Write(roots);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PersistWrite);

void BM_PersistRead(benchmark::State& state) {
    // Encoded once up front, so only decoding is timed.
    const std::vector<std::uint8_t> bytes = *Write({Value("1.1.0"), LargeRecord()});
    for (auto _ : state) {
        // The 2 matches the number of roots written above.
        auto decoded = Read(bytes, 2);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PersistRead);

}  // namespace
