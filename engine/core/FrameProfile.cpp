/*
 * Collects measured durations into one list of entries, found through byType_ for systems and
 * components and by name for loop phases.
 */
#include "engine/core/FrameProfile.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace qv {

namespace {
std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the free deleter. If it fails, the raw type name
    // is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

double Seconds(FrameProfile::Clock::duration spent) { return std::chrono::duration<double>(spent).count(); }
}  // namespace

void FrameProfile::Reset() {
    // Entries are zeroed, not removed, because byType_ holds their indexes.
    for (Entry& e : entries_) {
        e.seconds = 0;
        e.calls = 0;
    }
    frames_ = 0;
}

FrameProfile::Entry& FrameProfile::EntryOf(const std::type_info& type) {
    // Stores an index, not a pointer, since entries_ may reallocate as it grows. The size before
    // the push is the new entry's index.
    auto [it, added] = byType_.try_emplace(std::type_index(type), entries_.size());
    if (added) entries_.push_back({ReadableName(type), 0, 0});
    return entries_[it->second];
}

void FrameProfile::Add(const std::type_info& type, Clock::duration spent) {
    Entry& e = EntryOf(type);
    e.seconds += Seconds(spent);
    ++e.calls;
}

void FrameProfile::Add(std::string_view phase, Clock::duration spent) {
    for (Entry& e : entries_)
        if (e.name == phase) {
            e.seconds += Seconds(spent);
            ++e.calls;
            return;
        }
    entries_.push_back({std::string(phase), Seconds(spent), 1});
}

double FrameProfile::SecondsOf(std::string_view name) const {
    double total = 0;
    // Adds up all matches, as distinct entries can carry the same name.
    for (const Entry& e : entries_)
        if (e.name == name) total += e.seconds;
    return total;
}

}  // namespace qv
