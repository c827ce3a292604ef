/*
 * Renders a sample comparison report to a file and opens it in a real headless Chromium, since
 * charts drawn by the page's scripts and script errors show up just there. FindChromium locates
 * the browser, Browse runs it and separates page output from log, and ConsoleLines picks the
 * page's messages out of that log. The test visits the page twice, first for the finished document
 * and then for a picture.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "apps/quorvane-sim/HtmlReport.h"
#include "tests/apps/sim/SimReportSample.h"

namespace qvsim {
namespace {

std::optional<std::filesystem::path> FindChromium() {
    // A path given this way is taken without a check and wins over PATH. Otherwise the folders are
    // tried in order, with `chromium` before `chromium-browser` in each.
    if (const char* given = std::getenv("QV_CHROMIUM")) return std::filesystem::path(given);
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        // Without a further colon the end of the string closes the last folder. For `/a:/b` the
        // pieces are 0 to 2 and 3 to 5; then start becomes 6, past the size of 5, and the loop
        // ends.
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, colon - start)) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = colon + 1;
    }
    return std::nullopt;
}

struct BrowserRun {
    int exitCode = -1;
    // `out` is what the browser prints, such as the dumped document; `log` is its standard error
    // with the console messages.
    std::string out, log;
};

// Headless Chromium with a profile of its own; the page's console messages land in the log.
BrowserRun Browse(const std::filesystem::path& chromium, const std::filesystem::path& folder, const std::string& args) {
    const std::filesystem::path log = folder / "browser.log";
    const std::string command = chromium.string() +
                                " --headless --no-sandbox --disable-gpu --no-first-run "
                                "--enable-logging=stderr --v=0 --user-data-dir=" +
                                (folder / "profile").string() + " " + args + " 2>" + log.string();
    BrowserRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    // Waits for the browser to exit, so the log file read below is complete. When the pipe could
    // not be opened, -1 does not count as a normal exit and the exit code becomes -1.
    const int status = pipe ? pclose(pipe) : -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(log);
    run.log.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

std::vector<std::string> ConsoleLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        // A last line without a newline ends at the end of the log; start then moves past the size
        // and the loop stops.
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

TEST(ReportInBrowserTest, TheComparedReportRendersItsChartsWithoutConsoleErrors) {
    const std::optional<std::filesystem::path> chromium = FindChromium();
    ASSERT_TRUE(chromium) << "headless Chromium was not found on PATH (nor in QV_CHROMIUM): install the Debian "
                             "package chromium (scripts/deps.sh installs it)";
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "sim_report_browser";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "index.html";
    // The temporary stream is closed at the end of this statement, so the page is fully written
    // before the browser opens it.
    std::ofstream(page) << RenderHtmlReport(SampleReport(true));
    const std::string url = "file://" + page.string();

    const BrowserRun dom = Browse(*chromium, folder, "--dump-dom " + url);
    ASSERT_EQ(dom.exitCode, 0) << dom.log;
    // Compared with an empty list instead of asking for empty(), so that a failure prints the
    // messages themselves.
    EXPECT_EQ(ConsoleLines(dom.log), std::vector<std::string>{});
    std::size_t charts = 0;
    // Counts opening tags; a closing `</svg` does not match because of its slash. Moving on by one
    // character keeps the search from finding the same tag again.
    for (std::size_t at = dom.out.find("<svg"); at != std::string::npos; at = dom.out.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 10u) << "the browser's document lacks charts";
    EXPECT_NE(dom.out.find("<rect"), std::string::npos);

    const std::filesystem::path shot = folder / "report.png";
    const BrowserRun picture =
        Browse(*chromium, folder, "--window-size=1400,2600 --screenshot=" + shot.string() + " " + url);
    ASSERT_EQ(picture.exitCode, 0) << picture.log;
    EXPECT_EQ(ConsoleLines(picture.log), std::vector<std::string>{});
    // Must hold before the size is asked for, because file_size throws when the file does not
    // exist.
    ASSERT_TRUE(std::filesystem::exists(shot)) << picture.log;
    EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a page of charts makes a picture of some size: " << shot;
    std::printf("report screenshot: %s\n", shot.c_str());
}

}  // namespace
}  // namespace qvsim
