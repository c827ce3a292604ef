#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/quorvane-sim/AccountStats.h"
#include "apps/quorvane-sim/ReportFigures.h"
#include "apps/quorvane-sim/SimStats.h"
#include "apps/quorvane-sim/TableCatalog.h"
#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

// The runs of one table folder.
struct ReportSide {
    std::string Name;  // "new tables", "old tables"
    std::filesystem::path TablesFolder;
    std::vector<FAutoPlayRunRecord> Runs;
};

struct ReportInput {
    std::string CommandLine;
    std::uint64_t Seed = 0;
    int PlannedRuns = 0;
    std::string Character;
    ReportGrid Grid;
    std::string FixedStats;  // the stats set apart from the grid ("hp 10, skill 3"); empty when none
    TableCatalog Catalog;    // of the new tables
    ReportSide New;
    std::optional<ReportSide> Old;  // with --compare
    std::vector<std::string> Failures;
    std::vector<std::string> TableChanges;  // with --compare: the table cells that differ, one line each
    std::vector<AccountSummary> Accounts;   // with --accounts: the page shows the accounts' progress alone
};

// index.html: one page that reads offline; its figures are inline SVG and it runs no script.
std::string RenderHtmlReport(const ReportInput& input);

}  // namespace qvsim
