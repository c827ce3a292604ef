#pragma once
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramVersion.h"

// The command line of each of our programs: --help shows every option's default, --version the release.
inline void PrepareCommandLine(CLI::App& app, const std::string& program) {
    app.option_defaults()->always_capture_default();
    app.set_version_flag("--version", program + " " + qv::kProgramVersion);
}

// Reads the command line into the app's options. Nothing when the program should go on; otherwise its exit
// code: 0 after --help or --version, 2 after a wrong command line (what was wrong, then the usage).
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        std::fputs(app.help().c_str(), stderr);
        return 2;
    }
    return std::nullopt;
}

// A whole number written in decimal, with nothing before or after it; an out-of-range value would
// otherwise be cut or wrapped into another one.
template <class T>
std::optional<T> ReadWholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A check of a whole number from lowest to highest, which names the range when the value is outside it.
inline CLI::Validator WholeNumber(long long lowest, long long highest = std::numeric_limits<int>::max()) {
    const std::string range = std::to_string(lowest) + ".." + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest](std::string& text) -> std::string {
            const std::optional<long long> value = ReadWholeNumber<long long>(text);
            if (value && *value >= lowest && *value <= highest) return {};
            return "expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                   ", not " + text;
        },
        range);
}

// A check of a seed: a decimal number of 64 bits ("-1" or a number past the limit would silently become
// another seed than the one asked for).
inline CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ReadWholeNumber<std::uint64_t>(text)) return {};
            return "expected a number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                   ", not " + text;
        },
        "");
}
