#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace qv {

// Time the frame loop spends in each engine system and each component type, summed over the frames
// since the last Reset. Off by default: the loop then only tests the flag once per phase.
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::string name;  // the system's or component's type name, or a phase of the loop ("routines")
        double seconds = 0;
        std::uint64_t calls = 0;
    };

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Clears the sums (the names stay known) and restarts the frame count.
    void Reset();
    void CountFrame() { ++frames_; }
    std::uint64_t frames() const { return frames_; }

    void Add(const std::type_info& type, Clock::duration spent);
    void Add(std::string_view phase, Clock::duration spent);

    const std::vector<Entry>& entries() const { return entries_; }
    // Seconds recorded under this name; zero when nothing was.
    double SecondsOf(std::string_view name) const;

private:
    Entry& EntryOf(const std::type_info& type);

    bool enabled_ = false;
    std::uint64_t frames_ = 0;
    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, std::size_t> byType_;
};

}  // namespace qv
