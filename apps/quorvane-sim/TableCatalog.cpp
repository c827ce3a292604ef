/*
 * Loads a whole table set and boils it down to the names and id lists the report needs, then lets
 * the set go.
 */
#include "apps/quorvane-sim/TableCatalog.h"

#include "game/tables/FTableSet.h"

namespace qvsim {
namespace {

std::string English(const FTableSet& tables, std::int32_t hash) {
    const FTable_String::INFO* info = tables._String.Data.Find(hash);
    return info ? info->En : std::string();
}

}  // namespace

// An unknown id and an id with an empty name both give the bare number, such as "1005", without a
// trailing space.
std::string TableCatalog::AbilityLabel(int id) const {
    const auto it = AbilityNames.find(id);
    return std::to_string(id) + (it == AbilityNames.end() || it->second.empty() ? "" : " " + it->second);
}

std::optional<TableCatalog> LoadTableCatalog(const std::filesystem::path& folder, std::string& error) {
    FTableSet tables;
    tables.Load(FTableSource::FromFolder(folder));
    if (!tables.IsComplete()) {
        error = "the tables in " + folder.string() + " do not load:\n" + tables.FailureText();
        return std::nullopt;
    }
    TableCatalog catalog;
    for (const auto& [id, info] : tables.Character.GetDatas()) {
        catalog.CharacterNames[id] = English(tables, info.NameHash);
        if (!info.StartLock) catalog.StarterCharacters.push_back(id);
    }
    for (const auto& [id, info] : tables.Ability.Data) {
        catalog.AbilityNames[id] = English(tables, info.NameHash);
        // Both must be positive: an ability with weight 5 and a pick limit of 0 still gets its
        // name above, yet is not listed as offered.
        if (info.ShuffleProp > 0 && info.MaxHaveCount > 0) catalog.OfferedAbilities.push_back(id);
    }
    return catalog;
}

}  // namespace qvsim
