#pragma once
#include <filesystem>
#include <string>

#include "game/frame/USingleton.h"
#include "game/tables/FTableHotReload.h"
#include "game/tables/FTableSet.h"

// Owns one instance of every balance table (UTableManager::Inst()->Monster and so on) and loads all of
// them, in their fixed order, from the resource folder "Datatable/" when it becomes the registered
// instance. The string table follows the program's language. In a development run (--dev) it watches
// the table folder and reloads every table when a file there changes. A set-up that failed leaves the
// manager incomplete (IsComplete, LoadFailures): the title screen shows the failure instead of starting.
class UTableManager : public USingleton<UTableManager>, public FTableSet {
public:
    std::string TablePath;

    // In a development run, loads every table again from the table folder; false when the reload failed
    // (the current tables stay) and, with no effect, outside development runs. Records handed out before
    // stay readable.
    bool ReloadTable();

    // A folder of table texts that every table manager made from now on loads instead of the shipped
    // ones (runs that play other balance data); empty goes back to the shipped tables.
    static void SetTableFolder(std::filesystem::path folder) { _TableFolder = std::move(folder); }
    static const std::filesystem::path& GetTableFolder() { return _TableFolder; }

protected:
    void _ResetInstance() override;
    void Update() override;

private:
    void _RefuseWhatTheCheckRejects(const FTableSource& source);

    FTableHotReload _HotReload;
    static inline std::filesystem::path _TableFolder;
};
