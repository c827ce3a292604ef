// quorvane-tables: checks the balance tables the way the game loads them.
//   quorvane-tables check [DIR]   (DIR: the table folder, by default the shipped assets/Datatable)
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/ParseCommandLine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/tables/FTableChecker.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks the Quorvane balance tables"};
    PrepareCommandLine(app, "quorvane-tables");
    app.require_subcommand(1);
    CLI::App* check = app.add_subcommand("check", "load every table and check the references between them");
    // Set before parsing because it stays in place when DIR is not given. The ExistingDirectory
    // check applies only to a folder named on the command line, not to this default.
    std::string folder = (qv::Resources::Root() / "Datatable").string();
    std::string assets;
    check->add_option("DIR", folder, "table folder")->check(CLI::ExistingDirectory);
    check->add_option("--assets", assets, "resource folder for template, picture and sound paths (default: DIR/..)")
        ->check(CLI::ExistingDirectory);
    if (const std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;

    qv::Log::SetMinimumLevel(qv::LogLevel::Warning);
    // An --assets option that was not given is passed on as no value rather than as an empty path,
    // which leaves the choice of resource folder to the checker.
    const FTableChecker checker(folder, assets.empty() ? std::nullopt : std::optional<std::filesystem::path>(assets));
    int errors = 0, warnings = 0;
    for (const FTableChecker::Problem& problem : checker.Run()) {
        // Every severity other than Error counts as a warning. Errors go to stderr and warnings to
        // stdout, so the two can be redirected separately.
        const bool error = problem.Severity == FTableChecker::eSEVERITY::Error;
        (error ? errors : warnings)++;
        std::fprintf(error ? stderr : stdout, "%s\n", problem.ToString().c_str());
    }
    std::printf("%s: %d error(s), %d warning(s)\n", folder.c_str(), errors, warnings);
    // Warnings alone do not fail the check: 0 errors and 3 warnings still exit with 0.
    return errors == 0 ? 0 : 1;
}
