#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvsim {

// What the report needs to know of a table folder: English names of the characters and abilities and
// which abilities a level-up can offer.
struct TableCatalog {
    std::map<int, std::string> CharacterNames;
    std::vector<int> StarterCharacters;  // owned by a new account, in table order
    std::map<int, std::string> AbilityNames;
    std::vector<int> OfferedAbilities;  // ids with a draw weight and a pick limit, in table order

    std::string AbilityLabel(int id) const;  // "1005 Double shot"
};

// Loads the folder as the game does; none, with the reason in `error`, when a table does not load.
std::optional<TableCatalog> LoadTableCatalog(const std::filesystem::path& folder, std::string& error);

}  // namespace qvsim
