/*
 * Declares the game's command line and fills ProgramOptions from it. Most options are bound
 * straight to a field, while the window size and the safe area arrive as text and are split into
 * numbers afterwards. Their parsers serve twice: wrapped in a Check function they reject bad text
 * during parsing, and after it they deliver the values.
 */
#include "apps/quorvane/Options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <tuple>
#include <utility>

#include "apps/ParseCommandLine.h"
#include "game/autoplay/FAutoPlayGoal.h"

namespace {

// A CLI11 check answers an empty string for an accepted value and the error message otherwise; the
// other Check functions follow the same rule.
std::string CheckUntil(const std::string& value) {
    return FAutoPlayGoal::Parse(value) ? std::string{} : "expected title, result, lobby or frames:N";
}

// "WIDTHxHEIGHT" in pixels, each from 64 to 8192 (a phone's shape: 720x1280, 2400x1080).
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& value) {
    int width = 0, height = 0;
    const char* end = value.data() + value.size();
    const auto [x, e1] = std::from_chars(value.data(), end, width);
    // from_chars stops at the first character that is no digit, so for "1280x720" `x` points at
    // the separator. The test against `end` has to come before *x is read: "1280" alone stops at
    // the end.
    if (e1 != std::errc{} || x == end || (*x != 'x' && *x != 'X')) return std::nullopt;
    const auto [last, e2] = std::from_chars(x + 1, end, height);
    // The height must use up the rest of the text, so "1280x720px" is refused.
    if (e2 != std::errc{} || last != end) return std::nullopt;
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return std::nullopt;
    return std::pair{width, height};
}

std::string CheckWindowSize(const std::string& value) {
    return ParseWindowSize(value) ? std::string{} : "expected WIDTHxHEIGHT, each from 64 to 8192 pixels";
}

// "LEFT,TOP,RIGHT,BOTTOM" in pixels, each from 0 to 1000.
std::optional<std::array<int, 4>> ParseSafeArea(const std::string& value) {
    std::array<int, 4> edges{};
    const char* at = value.data();
    const char* end = value.data() + value.size();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto [next, error] = std::from_chars(at, end, edges[i]);
        if (error != std::errc{} || edges[i] < 0 || edges[i] > 1000) return std::nullopt;
        const bool last = i + 1 == edges.size();
        // The first three numbers must be followed by a comma and the fourth by the end of the
        // text: "0,48,0,24" passes, "0,48,0" and "0,48,0,24," do not.
        if (last ? next != end : next == end || *next != ',') return std::nullopt;
        at = next + 1;
    }
    return edges;
}

std::string CheckSafeArea(const std::string& value) {
    return ParseSafeArea(value) ? std::string{} : "expected LEFT,TOP,RIGHT,BOTTOM, each from 0 to 1000 pixels";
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
    // Looked up so that --until can require it; --until without --autoplay is then a parse error.
    // The flag has to be added before this line.
    auto* autoplay = app.get_option("--autoplay");
    app.add_option(
           "--until", out.until,
           "With --autoplay, stop at: title (ready for input), result, lobby or frames:N (default: lobby headless, never in a window)")
        ->check(CheckUntil)
        ->needs(autoplay);
    app.add_option("--seed", out.seed,
                   "Seed of the random source, for a replayable run (default: the same fixed seed every run)")
        ->check(SeedNumber());
    app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    app.add_option("--lang", out.language, "Language of the texts")->check(CLI::IsMember({"ko", "en"}));
    app.add_option("--data-dir", out.dataDir, "Folder of the save files (default: $XDG_DATA_HOME/quorvane)");
    std::string window;
    app.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check(CheckWindowSize);
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Window edges kept free of controls, as under a phone's notch: LEFT,TOP,RIGHT,BOTTOM pixels")
        ->check(CheckSafeArea);
    // Returns before the window size and safe area are copied, so after an exit code those fields
    // still hold their defaults.
    if (auto exitCode = ParseCommandLine(app, argc, argv)) return exitCode;
    // Without --window the text is empty and does not parse, which leaves the default 1280x720 in
    // place. The safe area below keeps its zeros the same way.
    if (auto size = ParseWindowSize(window)) std::tie(out.windowWidth, out.windowHeight) = *size;
    if (auto edges = ParseSafeArea(safeArea)) {
        out.safeLeft = (*edges)[0];
        out.safeTop = (*edges)[1];
        out.safeRight = (*edges)[2];
        out.safeBottom = (*edges)[3];
    }
    return std::nullopt;
}
