#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/CSVReader.h"
#include "game/tables/FTableSet.h"

namespace {

// A monster-table-like text: ids, levels, floats, paths and flags, 10,000 rows.
const std::string& GeneratedTable() {
    static const std::string text = [] {
        std::string t =
            "MONSTER_ID,LEVEL,MONSTER_TYPE,TREASUREBOX,EXP,PREPEP,HP,ATK_DAM,ATK_SPEED,ATK_RANGE,MOVE_SPEED,DROP_ITEM_ID\n";
        for (int i = 0; i < 10000; ++i) {
            t += std::to_string(100101 + i / 20) + "," + std::to_string(i % 20 + 1) + ",1,0," +
                 std::to_string(5 + i % 7) + ",Slime_" + std::to_string(i % 13) + "," + std::to_string(100 + i) +
                 ".5," + std::to_string(10 + i % 9) + ".25,1.1,2.5,0.9," + (i % 5 == 0 ? "3001" : "") + "\n";
        }
        return t;
    }();
    return text;
}

// The baseline: cut lines at line feeds and cells at commas, nothing else.
std::vector<std::vector<std::string>> PlainSplit(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // The comparison includes the end, so text that ends in a line feed yields one more row
    // holding a single empty cell, and empty text yields just that row. The loop stops because
    // start becomes size + 1 after the last line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The reference stays valid for this pass, as rows does not grow again until the next one.
        std::vector<std::string>& cells = rows.emplace_back();
        std::size_t from = 0;
        while (true) {
            std::size_t comma = line.find(',', from);
            // What follows the last comma is added even when empty, so "1,2," gives three cells.
            if (comma == std::string_view::npos) {
                cells.emplace_back(line.substr(from));
                break;
            }
            cells.emplace_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        start = end + 1;
    }
    return rows;
}

// The reader against the plain split on the same text in the same run, taken in turns; `vs_plain` is
// the reader's speed as a share of the split's (1 = as fast). Argument 0 is the generated table, the
// others the shipped tables in FTableSet::TextNames order.
void BM_CSVReaderVsPlainSplit(benchmark::State& state) {
    const std::size_t index = static_cast<std::size_t>(state.range(0));
    std::string text;
    if (index == 0) {
        text = GeneratedTable();
        state.SetLabel("generated");
    } else {
        const std::string_view name = FTableSet::TextNames[index - 1];
        text = FTableSource::FromFolder(std::string(QV_ASSETS_DIR) + "/Datatable").Load(name)->Content;
        state.SetLabel(std::string(name));
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration reader{}, plain{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        CSVReader parsed;
        parsed.parse(text, false, 0);
        benchmark::DoNotOptimize(parsed.row());
        const Clock::time_point mid = Clock::now();
        auto rows = PlainSplit(text);
        benchmark::DoNotOptimize(rows.data());
        const Clock::time_point end = Clock::now();
        reader += mid - start;
        plain += end - mid;
        state.SetIterationTime(std::chrono::duration<double>(mid - start).count());
    }
    state.counters["vs_plain"] =
        std::chrono::duration<double>(plain).count() / std::chrono::duration<double>(reader).count();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CSVReaderVsPlainSplit)
    ->DenseRange(0, FTableSet::TextNames.size())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The whole start-up load of the shipped tables, from texts already in memory.
void BM_LoadShippedTables(benchmark::State& state) {
    const FTableSource folder = FTableSource::FromFolder(std::string(QV_ASSETS_DIR) + "/Datatable");
    std::map<std::string, std::string, std::less<>> texts;
    // All files are read here, before the timed loop; each listed name must load, as its content
    // is used directly.
    for (std::string_view name : FTableSet::TextNames) texts.emplace(name, folder.Load(name)->Content);
    const FTableSource source = FTableSource::FromTexts(texts);
    for (auto _ : state) {
        FTableSet tables;
        // Load returns the names that failed; using their count keeps the compiler from dropping
        // the work.
        benchmark::DoNotOptimize(tables.Load(source).size());
    }
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

// The same load reading every file from the assets, as the game's start-up does.
void BM_LoadShippedTablesFromFiles(benchmark::State& state) {
    const FTableSource source = FTableSource::FromResources();
    std::size_t loaded = 0;
    for (auto _ : state) {
        FTableSet tables;
        const std::vector<std::string_view> failed = tables.Load(source);
        // A table that fails to load does not stop the run but lowers the "tables" counter, which
        // shows the result of the last iteration.
        loaded = FTableSet::TextNames.size() - failed.size();
    }
    state.counters["tables"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadShippedTablesFromFiles)->Unit(benchmark::kMillisecond);

}  // namespace
