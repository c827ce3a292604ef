/*
 * Finds file changes by comparing snapshots of write time and size. Init takes the first snapshot,
 * Update counts time and calls Poll, and Poll scans again, reports the differences and keeps the
 * new scan for the next comparison.
 */
#include "game/tables/FileWatcher.h"

#include "engine/core/Log.h"

void FileWatcher::Init(const std::filesystem::path& watcher_path, ChangeHandler onChange) {
    _Folder = watcher_path;
    _OnChange = std::move(onChange);
    // Files already in the folder are the baseline and are not reported as created.
    _Stamps = _Scan();
    _SincePoll = 0;
}

void FileWatcher::Update(float realDeltaSeconds) {
    if (!IsWatching()) return;
    _SincePoll += realDeltaSeconds;
    if (_SincePoll < PollInterval) return;
    // Set to zero instead of reduced by the interval, so one long frame causes a single poll and
    // not a series.
    _SincePoll = 0;
    Poll();
}

std::map<std::filesystem::path, FileWatcher::Stamp> FileWatcher::_Scan() const {
    std::map<std::filesystem::path, Stamp> stamps;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(_Folder, error)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError) || entry.path().extension() != ".csv") continue;
        Stamp stamp{entry.last_write_time(fileError), entry.file_size(fileError)};
        if (!fileError) stamps.emplace(entry.path(), stamp);
    }
    return stamps;
}

std::vector<std::filesystem::path> FileWatcher::Poll() {
    if (!IsWatching()) return {};
    std::map<std::filesystem::path, Stamp> now = _Scan();
    std::vector<std::filesystem::path> changed;
    for (const auto& [path, stamp] : now) {
        auto before = _Stamps.find(path);
        if (before == _Stamps.end() || !(before->second == stamp)) changed.push_back(path);
    }
    // Catches deleted files; a rename therefore reports two paths, the new one above and the old
    // one here.
    for (const auto& [path, stamp] : _Stamps)
        if (!now.count(path)) changed.push_back(path);
    // Stored before the handler runs, so a Poll made from inside the handler does not report the
    // same changes again.
    _Stamps = std::move(now);
    for (const auto& path : changed)
        qv::Log::Info(std::filesystem::absolute(path).string() + " 변화 감지 테이블 리로드");
    if (!changed.empty() && _OnChange) _OnChange(changed);
    return changed;
}
