#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/Result.h"

// What the desktop's local game service remembers for the local profile: the progress of each
// achievement and the best scores of each leaderboard. One file in the save folder, replaced
// atomically on every change; a file that cannot be read is kept aside, reported, and the store
// starts empty beside it.
class FLocalServiceStore {
public:
    static constexpr std::string_view FileName = "services-local.json";
    // Scores kept per leaderboard, best first.
    static constexpr std::size_t KeptScores = 10;

    explicit FLocalServiceStore(std::filesystem::path folder);

    // Percent, 0 when never reported.
    double Progress(const std::string& achievementId) const;
    bool IsUnlocked(const std::string& achievementId) const { return Progress(achievementId) >= 100; }
    // Progress never goes back; answers whether the store reached the disk.
    qv::Result<void> ReportProgress(const std::string& achievementId, double progress);

    const std::vector<std::int64_t>& Scores(const std::string& leaderboardId) const;
    qv::Result<void> ReportScore(const std::string& leaderboardId, std::int64_t score);

    std::filesystem::path Path() const { return _Folder / FileName; }

private:
    void _Load();
    qv::Result<void> _Save() const;
    void _KeepDamaged(const std::string& problem);

    std::filesystem::path _Folder;
    std::map<std::string, double, std::less<>> _Progress;
    std::map<std::string, std::vector<std::int64_t>, std::less<>> _Scores;
    // Off while a damaged file could not be moved aside: saving would overwrite it.
    bool _Writable = true;
};
