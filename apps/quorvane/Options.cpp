#include "apps/quorvane/Options.h"

#include <CLI/CLI.hpp>

#include "apps/ParseCommandLine.h"
#include "game/autoplay/FAutoPlayGoal.h"

namespace {

std::string CheckUntil(const std::string& value) {
    return FAutoPlayGoal::Parse(value) ? std::string{} : "expected result, lobby or frames:N";
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out) {
    CLI::App app{"Quorvane: a top-down action shooter"};
    PrepareCommandLine(app, "quorvane");
    app.add_flag("--headless", out.headless, "Run without a window, sound or GPU");
    app.add_flag("--autoplay", out.autoplay, "Let the bot play");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen (default: as the game was left)");
    app.add_flag("--dev", out.dev, "Development tools: table hot reload, frame time, cheat panel");
    app.add_option("--frames", out.frames,
                   "Stop after this many frames (default: 600 headless, or at the bot's goal; no limit in a window)")
        ->check(WholeNumber(1));
    auto* autoplay = app.get_option("--autoplay");
    app.add_option("--until", out.until,
                   "With --autoplay, stop at: result, lobby or frames:N (default: lobby headless, never in a window)")
        ->check(CheckUntil)
        ->needs(autoplay);
    app.add_option("--seed", out.seed, "Seed of the random source, for a replayable run (default: the same fixed seed every run)")
        ->check(SeedNumber());
    app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    app.add_option("--lang", out.language, "Language of the texts")->check(CLI::IsMember({"ko", "en"}));
    app.add_option("--data-dir", out.dataDir, "Folder of the save files (default: $XDG_DATA_HOME/quorvane)");
    return ParseCommandLine(app, argc, argv);
}
