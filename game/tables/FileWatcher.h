#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Development watcher of the table folder: polls the "*.csv" files of one folder (not its subfolders) and
// reports every file created, changed, deleted or renamed.
class FileWatcher {
public:
    using ChangeHandler = std::function<void(const std::vector<std::filesystem::path>& changed)>;

    // Seconds between two polls in Update.
    float PollInterval = 1.0f;

    // Starts watching; the handler runs after each poll that found changes, once for all of them.
    void Init(const std::filesystem::path& watcher_path, ChangeHandler onChange);
    // Polls once PollInterval seconds of real time have passed since the last poll.
    void Update(float realDeltaSeconds);
    // Polls now; answers the changed files (each also logged as path + " 변화 감지 테이블 리로드").
    std::vector<std::filesystem::path> Poll();
    bool IsWatching() const { return !_Folder.empty(); }

private:
    struct Stamp {
        std::filesystem::file_time_type WriteTime;
        std::uintmax_t Size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::filesystem::path, Stamp> _Scan() const;

    std::filesystem::path _Folder;
    std::map<std::filesystem::path, Stamp> _Stamps;
    ChangeHandler _OnChange;
    float _SincePoll = 0;
};
