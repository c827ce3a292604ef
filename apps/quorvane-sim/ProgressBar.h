#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace qvsim {

// Progress of the runs on a terminal: one line redrawn in place on a tty, otherwise a line at every tenth
// of the work (and at least once a minute), so logs of long simulations stay short.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::FILE* out, bool redrawInPlace, int total, std::string label);

    void Update(int finished, int cleared, int failed);
    // Ends the line.
    void Finish();

    // The text of one state: "[#####-----]  50/100 runs  cleared 48%  2.5 runs/s  left 0:20".
    static std::string Describe(const std::string& label, int finished, int total, int cleared, int failed,
                                double elapsedSeconds);

private:
    std::FILE* _out;
    bool _inPlace;
    int _total;
    std::string _label;
    Clock::time_point _start = Clock::now();
    Clock::time_point _lastDrawn{};
    int _lastTenth = -1;
    std::size_t _lastWidth = 0;
    bool _finished = false;
    int _finishedRuns = 0, _cleared = 0, _failed = 0;
};

}  // namespace qvsim
