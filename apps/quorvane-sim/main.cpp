// quorvane-sim: plays many seeded headless runs in worker processes and writes a balance report:
//   quorvane-sim --runs 1000 --jobs 2 --planet 1..3 --stat-levels 1,5,10 --out report
//   quorvane-sim --runs 500 --compare path/to/old/Datatable --out report   (the same seeds on both folders)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/quorvane-sim/AccountStats.h"
#include "apps/quorvane-sim/HtmlReport.h"
#include "apps/quorvane-sim/JobPool.h"
#include "apps/quorvane-sim/ProgressBar.h"
#include "apps/quorvane-sim/RunPlan.h"
#include "apps/quorvane-sim/RunsCsv.h"
#include "apps/quorvane-sim/SimOptions.h"
#include "apps/quorvane-sim/TableCatalog.h"
#include "apps/quorvane-sim/TableDiff.h"
#include "engine/core/Log.h"

namespace {

using namespace qvsim;

// Fifteen minutes, handed to the job pool of both modes.
constexpr std::chrono::seconds RunTimeLimit{900};

// Replaces the file's content. A failed open or write leaves the stream in a failed state, so the
// single test at the end covers every step; it comes after close() because buffered text may only
// reach the disk, and fail, there.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (file) return true;
    std::fprintf(stderr, "quorvane-sim: could not write %s\n", path.string().c_str());
    return false;
}

// Adds to LoadTableCatalog the check that the character exists. Later code relies on it:
// CharacterNames.at() would throw for an id the tables lack. The reason for a failure is printed
// here, so callers only have to choose the exit code.
std::optional<TableCatalog> LoadCatalog(const std::filesystem::path& folder, int characterID) {
    std::string error;
    std::optional<TableCatalog> catalog = LoadTableCatalog(folder, error);
    if (!catalog) {
        std::fprintf(stderr, "quorvane-sim: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!catalog->CharacterNames.count(characterID)) {
        std::fprintf(stderr, "quorvane-sim: --character %d: the tables in %s have no such character\n", characterID,
                     folder.string().c_str());
        return std::nullopt;
    }
    return catalog;
}

// Counts the runs as they end and keeps the progress line up to date.
class RunTally {
public:
    // The bar is told whether stderr is a terminal, and gets a first update with zeros so that it
    // has figures before any run has ended.
    explicit RunTally(int total) : _progress(stderr, ::isatty(STDERR_FILENO) != 0, total, "quorvane-sim") {
        _progress.Update(0, 0, 0);
    }
    void Add(const RunOutcome& outcome) {
        ++Finished;
        // An outcome without a record is a failed run and counts as finished too. With 10
        // finished, 6 cleared and 1 failed, the other 3 were played but not cleared.
        Cleared += outcome.Record && outcome.Record->Cleared ? 1 : 0;
        _failed += outcome.Record ? 0 : 1;
        _progress.Update(Finished, Cleared, _failed);
    }
    void Finish() { _progress.Finish(); }

    int Finished = 0;
    int Cleared = 0;

private:
    ProgressBar _progress;
    int _failed = 0;
};

// One run as the plan asked for it. The record names the planet and stat levels the run was set up with:
// a first clear moves the account on to the next planet before the record is read.
FAutoPlayRunRecord PlayPlannedRun(const FAutoPlaySetup& setup) {
    FAutoPlayRunRecord record = RunAutoPlayStage(setup);
    // These fields are overwritten from the setup whatever the run put there; only the planet
    // below depends on a condition.
    record.Seed = setup.Seed;
    record.CharacterID = setup.CharacterID;
    // An account plays whatever planet it has come to; the record holds the one its stage was.
    if (setup.PlanetLevel != 0) record.PlanetLevel = setup.PlanetLevel;
    record.StatLevel = setup.StatLevel;
    return record;
}

// Every account's runs in sequence; the figures are the accounts' progress.
int PlayAccounts(const SimOptions& options, const TableCatalog& catalog) {
    // Without a character on the command line, accounts are planned for every starter character in
    // the catalog.
    const std::vector<int> characters =
        options.CharacterGiven ? std::vector<int>{options.CharacterID} : catalog.StarterCharacters;
    const std::vector<FAutoPlaySetup> first = PlanAccounts(options, characters, options.TablesFolder);
    const std::filesystem::path work = options.OutFolder / "work";
    // Each setup in `first` opens one account, so 12 accounts of 50 runs make a total of 600.
    const int total = static_cast<int>(first.size()) * options.AccountRuns;
    RunTally tally(total);
    const JobPool pool(options.Jobs, work, RunTimeLimit);
    // Each later setup is built from the previous setup and its record, so the runs of one account
    // have to follow one another; only different accounts can be played side by side. The last
    // callback sees each outcome for the tally.
    const auto lives = pool.RunChains(
        first, options.AccountRuns,
        [&](const FAutoPlaySetup& previous, const FAutoPlayRunRecord& record) {
            return NextAccountRun(options, previous, record);
        },
        PlayPlannedRun, [&](std::size_t, const RunOutcome& outcome) { tally.Add(outcome); });
    // Comes before the failure messages below, which go to the same stderr as the progress bar.
    tally.Finish();

    ReportInput report;
    report.CommandLine = options.CommandLine;
    report.Seed = options.Seed;
    report.PlannedRuns = total;
    for (const int character : characters)
        report.Character += (report.Character.empty() ? "" : ", ") + std::to_string(character) + " " +
                            catalog.CharacterNames.at(character);
    report.Catalog = catalog;
    // The runs start out empty and are filled from the accounts' outcomes in the loop below,
    // account by account and in playing order.
    report.New = {"tables", options.TablesFolder, {}};
    for (const std::vector<RunOutcome>& life : lives)
        for (const RunOutcome& outcome : life) {
            if (outcome.Record) report.New.Runs.push_back(*outcome.Record);
            else report.Failures.push_back(outcome.Failure);
        }
    for (const std::string& failure : report.Failures) std::fprintf(stderr, "quorvane-sim: %s\n", failure.c_str());
    // Built from the records only, so failed runs are missing from the account figures and show up
    // under Failures instead.
    report.Accounts = SummarizeAccounts(report.New.Runs);

    // The same text goes to stdout and to accounts.md: a heading line per character, then one "| a
    // | b |" line per table row.
    std::string text;
    for (const AccountSummary& summary : report.Accounts) {
        text += "character " + std::to_string(summary.CharacterID) + " " +
                catalog.CharacterNames.at(summary.CharacterID) + ": " + std::to_string(summary.Accounts) +
                " accounts, " + std::to_string(summary.Runs) + " runs\n";
        for (const std::vector<std::string>& row : AccountTable(summary)) {
            for (const std::string& cell : row) text += "| " + cell + " ";
            text += "|\n";
        }
    }
    std::fputs(text.c_str(), stdout);
    bool written = WriteFile(options.OutFolder / "runs.csv", FormatRunsCsv(report.New.Runs));
    // WriteFile stands on the left of && so that it still runs after an earlier file failed; the
    // other way round, one failure would skip the rest of the report.
    written = WriteFile(options.OutFolder / "accounts.md", text) && written;
    written = WriteFile(options.OutFolder / "index.html", RenderHtmlReport(report)) && written;
    std::error_code error;
    // The work folder is kept when any run failed. An error while removing it is ignored and does
    // not change the exit code.
    if (report.Failures.empty()) std::filesystem::remove_all(work, error);
    std::printf("%d runs of %zu accounts, %d cleared; report: %s\n", tally.Finished, first.size(), tally.Cleared,
                (options.OutFolder / "index.html").string().c_str());
    return written && report.Failures.empty() ? 0 : 1;
}

// Takes the records of outcomes first to first + count - 1, which must lie inside the list. Failed
// runs are skipped, so the result can be shorter than count and its indexes no longer match the
// setups.
std::vector<FAutoPlayRunRecord> RecordsOf(const std::vector<RunOutcome>& outcomes, std::size_t first,
                                          std::size_t count) {
    std::vector<FAutoPlayRunRecord> records;
    for (std::size_t i = first; i < first + count; ++i)
        if (outcomes[i].Record) records.push_back(*outcomes[i].Record);
    return records;
}

}  // namespace

// Checks everything that can be refused cheaply before any run starts: options, tables, then the
// output folder. From there it either hands over to PlayAccounts or plays one batch, split
// afterwards into a new and an old side. The exit code is 2 when tables do not load or lack the
// character, 1 when the output folder, a report file or a run failed, and 0 otherwise;
// ParseSimOptions can end the program with a code of its own.
int main(int argc, char** argv) {
    SimOptions options;
    if (const std::optional<int> exitCode = ParseSimOptions(argc, argv, options)) return *exitCode;
    qv::Log::SetMinimumLevel(qv::LogLevel::Error);

    const std::optional<TableCatalog> catalog = LoadCatalog(options.TablesFolder, options.CharacterID);
    if (!catalog) return 2;
    // The old folder's catalog is only checked and then dropped; the report takes its names from
    // the new folder.
    if (options.CompareFolder && !LoadCatalog(*options.CompareFolder, options.CharacterID)) return 2;

    std::error_code error;
    std::filesystem::create_directories(options.OutFolder, error);
    if (error) {
        std::fprintf(stderr, "quorvane-sim: could not create %s: %s\n", options.OutFolder.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    if (options.Accounts > 0) return PlayAccounts(options, *catalog);

    // The new side first, then the old one with the very same seeds.
    std::vector<FAutoPlaySetup> setups = PlanRuns(options, options.TablesFolder);
    // Remembers where the old side begins once both lists are joined. With 500 setups per side,
    // outcomes 0 to 499 are the new tables and 500 to 999 the old ones, which relies on the pool
    // returning outcomes in the order of the setups.
    const std::size_t perSide = setups.size();
    if (options.CompareFolder) {
        const std::vector<FAutoPlaySetup> old = PlanRuns(options, *options.CompareFolder);
        setups.insert(setups.end(), old.begin(), old.end());
    }

    const std::filesystem::path work = options.OutFolder / "work";
    RunTally tally(static_cast<int>(setups.size()));
    const JobPool pool(options.Jobs, work, RunTimeLimit);
    const std::vector<RunOutcome> outcomes =
        pool.Run(setups, PlayPlannedRun, [&](std::size_t, const RunOutcome& outcome) { tally.Add(outcome); });
    tally.Finish();

    ReportInput report;
    report.CommandLine = options.CommandLine;
    report.Seed = options.Seed;
    report.PlannedRuns = options.Runs;
    report.Character = std::to_string(options.CharacterID) + " " + catalog->CharacterNames.at(options.CharacterID);
    report.Grid = {options.Planets, options.StatLevels};
    // Stats left at level 0 are not mentioned. The index is shared with StatNames(), so both lists
    // must keep the same order.
    for (std::size_t stat = 0; stat < options.FixedStatLevels.size(); ++stat)
        if (options.FixedStatLevels[stat] != 0)
            report.FixedStats += (report.FixedStats.empty() ? "" : ", ") + std::string(StatNames()[stat]) + " " +
                                 std::to_string(options.FixedStatLevels[stat]);
    report.Catalog = *catalog;
    report.New = {options.CompareFolder ? "new tables" : "tables", options.TablesFolder,
                  RecordsOf(outcomes, 0, perSide)};
    if (options.CompareFolder) {
        report.Old = ReportSide{"old tables", *options.CompareFolder, RecordsOf(outcomes, perSide, perSide)};
        // At most 200 differences are listed, plus the line that counts the rest.
        report.TableChanges = DiffTableFolders(*options.CompareFolder, options.TablesFolder, 200);
    }
    // Walks both sides, so a failed run on the old tables also ends up in Failures and makes the
    // exit code 1.
    for (const RunOutcome& outcome : outcomes)
        if (!outcome.Record) {
            report.Failures.push_back(outcome.Failure);
            std::fprintf(stderr, "quorvane-sim: %s\n", outcome.Failure.c_str());
        }

    bool written = WriteFile(options.OutFolder / "runs.csv", FormatRunsCsv(report.New.Runs));
    if (report.Old) written = WriteFile(options.OutFolder / "runs-old.csv", FormatRunsCsv(report.Old->Runs)) && written;
    written = WriteFile(options.OutFolder / "index.html", RenderHtmlReport(report)) && written;
    if (report.Failures.empty()) std::filesystem::remove_all(work, error);

    std::printf("%zu runs, %d cleared; report: %s\n", setups.size(), tally.Cleared,
                (options.OutFolder / "index.html").string().c_str());
    return written && report.Failures.empty() ? 0 : 1;
}
