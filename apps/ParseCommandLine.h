#pragma once
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

// Reads the command line into the app's options. Nothing when the program should go on; otherwise its exit
// code: 0 after --help, 2 after a wrong command line (what was wrong, then the usage).
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        std::fputs(app.help().c_str(), stderr);
        return 2;
    }
    return std::nullopt;
}
