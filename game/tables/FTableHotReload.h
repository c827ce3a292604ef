#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "game/tables/FTableSet.h"
#include "game/tables/FileWatcher.h"

// Development reload of a table set: watches the table folder and, when a table text changes, loads every
// table again from that folder. A reload that fails keeps the current tables; replaced tables stay alive
// for the rest of the run so that records held by running code remain readable.
class FTableHotReload {
public:
    void Init(FTableSet& tables, const std::filesystem::path& tableFolder);
    // Call every frame with the real frame time; the folder is polled once a second.
    void Update(float realDeltaSeconds) { _Watcher.Update(realDeltaSeconds); }
    bool IsWatching() const { return _Watcher.IsWatching(); }
    // Reloads now; false when the reload failed and the current tables stay.
    bool ReloadTable();

private:
    FTableSet* _Tables = nullptr;
    std::filesystem::path _Folder;
    FileWatcher _Watcher;
    std::vector<std::unique_ptr<FTableSet>> _Retired;
};
