/*
 * Turns counts of finished, cleared and failed runs into a line of progress text and decides when
 * to print it. Update stores the latest counts, has Describe build the text and then holds it back
 * if the last print is too recent. Finish relies on the stored counts to draw a held-back final
 * state.
 */
#include "apps/quorvane-sim/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace qvsim {
namespace {

constexpr int BarWidth = 30;

// Minutes are not split into hours: 3725 seconds give "62:05".
std::string MinutesSeconds(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out, bool redrawInPlace, int total, std::string label)
    : _out(out), _inPlace(redrawInPlace), _total(std::max(total, 1)), _label(std::move(label)) {}

std::string ProgressBar::Describe(const std::string& label, int finished, int total, int cleared, int failed,
                                  double elapsedSeconds) {
    // Rounds down, so 29 of 60 runs fill 14 of 30 places. finished must stay between 0 and total,
    // or one of the two string lengths below would be negative.
    const int filled = total > 0 ? BarWidth * finished / total : BarWidth;
    std::string text = label + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(BarWidth - filled), '-') + "] " + std::to_string(finished) +
                       "/" + std::to_string(total) + " runs";
    if (finished > 0) {
        text += "  cleared " + std::to_string(100 * cleared / finished) + "%";
        const double rate = elapsedSeconds > 0 ? finished / elapsedSeconds : 0;
        char speed[32];
        std::snprintf(speed, sizeof speed, "  %.2f runs/s", rate);
        text += speed;
        // Assumes the average speed so far holds: 30 of 90 runs in 60 s is 0.5 runs/s, so the
        // other 60 need "2:00".
        if (rate > 0 && finished < total) text += "  left " + MinutesSeconds((total - finished) / rate);
    }
    if (failed > 0) text += "  FAILED " + std::to_string(failed);
    return text + "  " + MinutesSeconds(elapsedSeconds);
}

void ProgressBar::Update(int finished, int cleared, int failed) {
    _finishedRuns = finished;
    _cleared = cleared;
    _failed = failed;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - _start).count();
    const std::string text = Describe(_label, finished, _total, cleared, failed, elapsed);
    if (_inPlace) {
        // The last run is let through at once, so the full bar is not lost to the limit.
        if (finished < _total && now - _lastDrawn < std::chrono::milliseconds(100)) return;
        // Spaces cover the tail of a longer earlier line, which the carriage return alone would
        // leave visible.
        std::fprintf(_out, "\r%s%s", text.c_str(),
                     std::string(_lastWidth > text.size() ? _lastWidth - text.size() : 0, ' ').c_str());
        _lastWidth = text.size();
    } else {
        // Of 200 runs, the 39th is still in tenth 1 and the 40th begins tenth 2. The constructor
        // keeps _total at 1 or more, so this never divides by zero.
        const int tenth = 10 * finished / _total;
        if (tenth == _lastTenth && now - _lastDrawn < std::chrono::minutes(1)) return;
        _lastTenth = tenth;
        std::fprintf(_out, "%s\n", text.c_str());
    }
    _lastDrawn = now;
    std::fflush(_out);
}

void ProgressBar::Finish() {
    if (_finished) return;
    _finished = true;
    if (_inPlace) {
        // Clearing the time gets the redraw past the 100 ms limit in Update.
        _lastDrawn = {};
        Update(_finishedRuns, _cleared, _failed);
        std::fputc('\n', _out);
        std::fflush(_out);
    }
}

}  // namespace qvsim
