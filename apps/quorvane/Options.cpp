/*
 * Turns the command line into a ProgramOptions by binding each option to one of its fields, so an
 * option that is not given leaves the field's default in place. The two check functions follow the
 * CLI11 convention: an empty string accepts the value, and other text is the error shown to the
 * user. They only judge the text; the fields are filled by the parse that ParseCommandLine runs at
 * the end.
 */
#include "apps/quorvane/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "apps/ParseCommandLine.h"
#include "game/autoplay/FAutoPlayGoal.h"

namespace {

std::string CheckUntil(const std::string& value) {
    return FAutoPlayGoal::Parse(value) ? std::string{} : "expected result, lobby or frames:N";
}

// A seed is written as a decimal number of 64 bits: "-1" or a number past the limit would silently become
// another seed than the one asked for.
std::string CheckSeed(const std::string& value) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // All three tests are needed: "-1" gives an error because an unsigned parse takes no minus
    // sign, 18446744073709551616 is out of range, and "12x" parses as 12 but stops before the end.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size())
        return "expected a number from 0 to 18446744073709551615";
    return {};
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, ProgramOptions& out) {
    CLI::App app{"Quorvane: a top-down action shooter"};
    app.add_flag("--headless", out.headless, "Run without a window, sound or GPU");
    app.add_flag("--autoplay", out.autoplay, "Let the bot play");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
    app.add_flag("--dev", out.dev, "Development tools: table hot reload, frame time, cheat panel");
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    // The flag must be registered before this lookup, which throws for an unknown name.
    auto* autoplay = app.get_option("--autoplay");
    app.add_option("--until", out.until, "With --autoplay, stop at: result, lobby or frames:N")
        ->check(CheckUntil)
        ->needs(autoplay);
    app.add_option("--seed", out.seed, "Seed of the random source, for a replayable run")->check(CheckSeed);
    app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    app.add_option("--lang", out.language, "Language of the texts")->check(CLI::IsMember({"ko", "en"}));
    app.add_option("--data-dir", out.dataDir, "Folder of the save files");
    return ParseCommandLine(app, argc, argv);
}
