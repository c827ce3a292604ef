/*
 * Loads the whole table set again when its folder changes.
 */
#include "game/tables/FTableHotReload.h"

void FTableHotReload::Init(FTableSet& tables, const std::filesystem::path& tableFolder) {
    _Tables = &tables;
    _Folder = tableFolder;
    // The callback holds this, so the object must not move after Init.
    _Watcher.Init(tableFolder, [this](const std::vector<std::filesystem::path>&) { ReloadTable(); });
}

bool FTableHotReload::ReloadTable() {
    if (!_Tables) return false;
    return _Tables->Reload(FTableSource::FromFolder(_Folder), _Retired);
}
