/*
 * Checks the game's table texts and returns a list of problems, each with a severity, a place and
 * a message. A run first loads the tables while capturing the error log and turns the logged lines
 * into problems. It then parses the same texts again into readers, which still know rows and
 * columns, and walks them with one check function per group of tables. These functions share a
 * collector that holds the loaded tables, the readers, the names of failed tables and the problems
 * found so far. The general cell check has to come first, because only the first error of a cell
 * is kept, and the summary of unchecked folders last, because the other checks fill its counts.
 */
#include "game/tables/FTableChecker.h"

#include <cmath>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "game/tables/FColumnRules.h"
#include "game/tables/TableEnumValues.h"
#include "game/tables/FTableSet.h"

namespace {

using eSEVERITY = FTableChecker::eSEVERITY;
using Problem = FTableChecker::Problem;

// The readers of the sixteen texts by name, parsed like the game parses them.
using Readers = std::map<std::string, CSVReader, std::less<>>;

// No value means either that the header lacks the column or that the cell is not an integer.
// Callers skip the test or choose a fallback with value_or, so one bad cell does not stop the
// walk.
std::optional<int> CellInt(const CSVReader& reader, int row, std::string_view key) {
    const int col = reader.column_index(key);
    if (col < 0) return std::nullopt;
    try {
        return reader.get_int(row, col);
    } catch (const CSVError&) {
        return std::nullopt;  // the load has reported it
    }
}

// A key that is not a number counts as not zero, so the walk goes on past it and the rows below
// are still checked.
bool FirstCellIsZero(const CSVReader& reader, int row) {
    try {
        return reader.get_int(row, 0) == 0;
    } catch (const CSVError&) {
        return false;
    }
}

// The column is looked up first because the read by name throws for an unknown one. An empty cell
// reads as 0 and is judged like a written 0: an empty HP in monster_id breaks its minimum of 1.
std::optional<float> CellFloat(const CSVReader& reader, int row, std::string_view key) {
    if (reader.column_index(key) < 0) return std::nullopt;
    try {
        float value = 0;
        reader.get(row, key, value);
        return value;
    } catch (const CSVError&) {
        return std::nullopt;
    }
}

// A column the header lacks looks the same as an empty cell. The result is a view, not a copy, so
// it must not outlive the reader.
std::string_view CellText(const CSVReader& reader, int row, std::string_view key) {
    const int col = reader.column_index(key);
    return col < 0 ? std::string_view() : reader.cell(col, row);
}

// Where an asset kind lives and how its files end.
struct AssetKind {
    // Must end in "/", since the cell text is appended directly to it.
    std::string Folder;  // resource path prefix, e.g. "InGame/Monster/Prefab/"
    std::string Extension;
    // Opens the "not found" message, before the quoted path.
    std::string What;
};

// Cells hold the name without folder and extension: a cell "Hero" leads to
// "InGame/Player/Prefab/Hero.json".
const AssetKind kPlayerTemplate{"InGame/Player/Prefab/", ".json", "character template"};
const AssetKind kCharacterPicture{"Lobby/UI/Texture/", ".png", "character picture"};
const AssetKind kSkillIcon{"Lobby/UI/", ".png", "skill icon"};
const AssetKind kAbilityTemplate{"InGame/Ability/Prefab/", ".json", "ability template"};
const AssetKind kAbilityIcon{"InGame/Ability/Icon/", ".png", "ability icon"};
const AssetKind kBuffIcon{"InGame/Buff/", ".png", "buff icon"};
const AssetKind kEffectTemplate{"InGame/Effect/Prefab/", ".json", "effect template"};
const AssetKind kMonsterTemplate{"InGame/Monster/Prefab/", ".json", "monster template"};
const AssetKind kRemoteActorTemplate{"InGame/RemoteActor/Prefab/", ".json", "projectile template"};

// Collects the problems while the check functions walk the tables, and offers them the tests they
// share: text ids, buff ids, enumeration values, asset files and sound clips.
class Check {
public:
    // The tables and readers are kept by reference and must outlive this object; the failed names
    // and the assets root are its own.
    Check(const FTableSet& tables, const Readers& readers, std::vector<std::string_view> failed,
          std::filesystem::path assetsRoot)
        : _Tables(tables), _Readers(readers), _Failed(std::move(failed)), _AssetsRoot(std::move(assetsRoot)) {}

    // References into a table whose load failed are not judged: the load error says what to fix first.
    bool Loaded(std::string_view name) const {
        return std::find(_Failed.begin(), _Failed.end(), name) == _Failed.end();
    }

    // Stays in the order of finding and is moved out by the caller at the end.
    std::vector<Problem> Problems;

    // Row is a grid row, with the header at 0; the shift to the printed row number happens in Add.
    void Error(const CSVReader& reader, int row, std::string_view column, std::string message) {
        Add(eSEVERITY::Error, reader, row, column, std::move(message));
    }
    void Warning(const CSVReader& reader, int row, std::string_view column, std::string message) {
        Add(eSEVERITY::Warning, reader, row, column, std::move(message));
    }
    // One error a cell: the first rule it breaks says what to fix.
    void Add(eSEVERITY severity, const CSVReader& reader, int row, std::string_view column, std::string message) {
        // The place is name, row counted from 1, and column: grid row 4 of a reader named
        // "monster_id.csv" in column HP becomes "monster_id.csv:5:HP".
        Problem problem{severity, reader.Name + ":" + std::to_string(row + 1) + ":" + std::string(column),
                        std::move(message)};
        // Only an error silences a later error at the same place. A warning neither hides an error
        // nor is hidden by one, so severity decides whether the order of checks matters.
        const bool repeated =
            severity == eSEVERITY::Error && std::any_of(Problems.begin(), Problems.end(), [&](const Problem& p) {
                return p.Severity == eSEVERITY::Error && p.Location == problem.Location;
            });
        if (!repeated) Problems.push_back(std::move(problem));
    }
    // A problem of a whole table, placed at its header.
    void Table(std::string_view name, std::string_view column, std::string message,
               eSEVERITY severity = eSEVERITY::Error) {
        // Row 0 is the header, so the place ends in ":1:" and the column. Errors about the same
        // table and column share that place, and the first of them is the one kept. A table
        // without a reader is passed over.
        if (const CSVReader* reader = Reader(name)) Add(severity, *reader, 0, column, std::move(message));
    }
    const CSVReader* Reader(std::string_view name) const {
        // The map compares with std::less<>, so a string_view is looked up without building a
        // string first.
        auto it = _Readers.find(name);
        return it == _Readers.end() ? nullptr : &it->second;
    }

    // Walks the rows the loader reads: up to the first row whose first cell is empty (or, for a numeric key,
    // 0). Data after that row is never loaded, which is almost always an authoring slip.
    void Rows(std::string_view name, const std::function<void(const CSVReader&, int)>& visit) {
        const CSVReader* found = Reader(name);
        if (!found) return;
        const CSVReader& reader = *found;
        // These tables are keyed by text, where "0" would be an ordinary key, so only an empty
        // first cell ends them.
        const bool textKey = name == "string" || name == "sound" || name == "PRELOAD" || name == "COUPON";
        // Starts below the header. It is declared outside the loop because its final value, the
        // row that ended the table, is needed afterwards.
        int row = 1;
        for (; row < reader.row(); ++row) {
            if (!reader.is_data(row, 0)) break;
            if (!textKey && FirstCellIsZero(reader, row)) break;
            visit(reader, row);
        }
        // If the walk reached the last line, row equals the line count and this loop does not run.
        // With keys 1, 2, empty, 4 in grid rows 1 to 4, the walk stops at row 3, and the warning
        // is placed at printed row 4 and names row 5.
        for (int later = row + 1; later < reader.row(); ++later) {
            if (reader.is_data(later, 0)) {
                const std::string* key = reader.column_name(0);
                Warning(reader, row, key ? *key : "column 1",
                        "the table ends here (empty first cell or key 0); row " + std::to_string(later + 1) +
                            " and the rows after it are not loaded");
                // The first filled row after the end is enough; the message covers those behind
                // it.
                break;
            }
        }
    }

    // Checks a cell that must name an entry of the string table. An empty cell is an error of its
    // own, and it is reported even if the string table failed to load.
    void Text(const CSVReader& reader, int row, std::string_view column) {
        std::string_view id = CellText(reader, row, column);
        if (id.empty()) {
            Error(reader, row, column, "no string id");
            return;
        }
        if (Loaded("string") && !_Tables._String.IsData(id))
            Error(reader, row, column, "string id \"" + std::string(id) + "\" is not in string.csv");
    }

    // A 0 means no buff and is accepted, and a cell that is not a number is left to the load's
    // report.
    void Buff(const CSVReader& reader, int row, std::string_view column) {
        const std::optional<int> id = CellInt(reader, row, column);
        if (id && *id != 0 && Loaded("buff") && !_Tables.Buff.IsData(*id))
            Error(reader, row, column, "buff " + std::to_string(*id) + " is not in buff.csv");
    }

    template <class E>
    void Enum(const CSVReader& reader, int row, std::string_view column, std::string_view what) {
        // The value is tested against the enumeration given as template argument; the text in what
        // completes a message such as "7 is not a buff kind (0 to 2)". A cell without a readable
        // number is skipped.
        const std::optional<int> value = CellInt(reader, row, column);
        if (value && !IsTableEnumValue<E>(*value))
            Error(reader, row, column, std::to_string(*value) + " is not a " + std::string(what));
    }

    // A resource named by a cell, in the assets or among what the build generates (the heroes' portraits):
    // checked when the kind's folder exists in either, otherwise counted for one warning.
    void Asset(const CSVReader& reader, int row, std::string_view column, const AssetKind& kind,
               bool fullPath = false) {
        // An empty cell names no asset and is accepted. Columns that must be filled need a test of
        // their own besides this one.
        std::string_view name = CellText(reader, row, column);
        if (name.empty()) return;
        // With fullPath the cell already holds the path from the root, still without the
        // extension, and the kind's folder is left out.
        const std::string path = fullPath ? std::string(name) : kind.Folder + std::string(name);
        // Taken from the joined path, so subfolders written in the cell count: with the prefix
        // "Lobby/UI/", a cell "Icons/Fire" asks for the folder "Lobby/UI/Icons".
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // With an error code the file system calls return false instead of throwing, so an
        // unreadable folder is handled like an absent one.
        std::error_code error;
        bool anyFolder = false;
        // One hit under either root is enough. A root without the folder is skipped and the other
        // is still tried.
        for (const std::filesystem::path& root : {_AssetsRoot, qv::Resources::GeneratedRoot()}) {
            if (!std::filesystem::is_directory(root / folder, error)) continue;
            anyFolder = true;
            // The extension is appended as text rather than replaced, so a dot inside the asset
            // name is kept.
            if (std::filesystem::exists(root / (path + kind.Extension), error)) return;
        }
        if (!anyFolder) {
            // Counted by folder, so a folder nobody has made yet gives one warning with a number
            // instead of an error for each cell.
            _Unchecked[folder.generic_string() + "/"]++;
            return;
        }
        Error(reader, row, column, kind.What + " \"" + path + "\" not found (" + path + kind.Extension + ")");
    }

    // The template a cell names, parsed; none when it is missing or does not parse (the game reports that).
    std::unique_ptr<qv::Template> ReadTemplate(const CSVReader& reader, int row, std::string_view column,
                                               const AssetKind& kind) const {
        // Looks only under the assets root, not among the generated files. A null result is no
        // problem here: the asset check reports an absent file.
        const std::string path = kind.Folder + std::string(CellText(reader, row, column)) + kind.Extension;
        // Binary mode hands the parser the bytes as they are in the file, without line-end
        // conversion.
        std::ifstream in(_AssetsRoot / path, std::ios::binary);
        if (!in) return nullptr;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::unique_ptr<qv::Template> parsed;
        if (!qv::ParseTemplate(text, path, parsed)) return nullptr;
        return parsed;
    }

    // Clips are hand-made in the assets' Sound/ or synthesized by the build into the generated assets' Sound/.
    void Sound(const CSVReader& reader, int row, std::string_view column) {
        // Unlike the other assets, a clip has no kind of its own: the folder is fixed and two
        // extensions are tried, so either a .wav or an .ogg will do.
        std::string_view clip = CellText(reader, row, column);
        std::error_code error;
        bool anyFolder = false;
        // Here the tested folder is "Sound" itself, under each root. Once one of the two exists, a
        // clip found in neither is an error rather than a count.
        for (const std::filesystem::path& folder : {_AssetsRoot / "Sound", qv::Resources::GeneratedRoot() / "Sound"}) {
            if (!std::filesystem::is_directory(folder, error)) continue;
            anyFolder = true;
            for (const char* extension : {".wav", ".ogg"})
                if (std::filesystem::exists(folder / (std::string(clip) + extension), error)) return;
        }
        if (!anyFolder) {
            _Unchecked["Sound/"]++;
            return;
        }
        Error(reader, row, column, "sound clip \"" + std::string(clip) + "\" not found in Sound/");
    }

    // Must run after all asset and sound checks, because they fill the counts. The place of these
    // warnings is the folder, since many cells may point into it; the map lists the folders in
    // name order.
    void ReportUncheckedFolders() {
        for (const auto& [folder, count] : _Unchecked)
            Problems.push_back({eSEVERITY::Warning, (_AssetsRoot / folder).generic_string(),
                                "folder does not exist yet; " + std::to_string(count) + " paths into it not checked"});
    }

    // Gives the check functions the loaded tables for reference tests. They hold what the loader
    // accepted, while the readers hold the raw cells.
    const FTableSet& Tables() const { return _Tables; }

private:
    const FTableSet& _Tables;
    const Readers& _Readers;
    // Names only, without copies of the text, so whatever they point to must live as long as the
    // check.
    std::vector<std::string_view> _Failed;
    std::filesystem::path _AssetsRoot;
    // Folder path with a trailing "/" to the number of cells that named something in it.
    std::map<std::string, int> _Unchecked;
};

// A bound as a designer writes it: 10000000, 0.05, -1000000.
std::string Bound(double value) {
    // A whole number goes through an integer so that it prints without decimals: 20.0 gives "20".
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 0.05 becomes "0.050000" and losing its trailing zeros
    // gives "0.05". Whole numbers have left the function by now, so their zeros are not at risk.
    std::string text = std::to_string(value);
    while (text.back() == '0') text.pop_back();
    return text;
}

// Reports a cell outside an inclusive range, quoting the cell as it is written in the table. No
// value, from an absent column or an unreadable cell, gives no report here.
void CheckNumber(Check& check, const CSVReader& r, int row, std::string_view column, double min, double max) {
    // The float is widened to double for the comparison. A cell "0.05" reads as about
    // 0.0500000007, so it still passes a minimum of 0.05.
    const std::optional<float> value = CellFloat(r, row, column);
    if (value && (*value < min || *value > max))
        check.Error(r, row, column,
                    "\"" + std::string(CellText(r, row, column)) + "\" is outside the range " + Bound(min) + " to " +
                        Bound(max));
}

// The "{n}" placeholders of a text.
std::set<std::string> Placeholders(std::string_view text) {
    // A set, so order and repetition do not count: two languages may place "{0}" and "{1}"
    // differently or use one of them twice.
    std::set<std::string> found;
    // The search resumes one character behind the last brace, so in "{{0}" the first brace fails
    // and the second still yields "{0}".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // Runs over the digits behind the brace. The cast is needed because isdigit takes no
        // negative values, which the bytes of Korean text can be where char is signed.
        std::size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // At least one digit and a closing brace directly behind it are required: "{0} of {12}"
        // gives "{0}" and "{12}", while "{}" and "{name}" give nothing.
        if (end > open + 1 && end < text.size() && text[end] == '}') found.emplace(text.substr(open, end - open + 1));
    }
    return found;
}

// Checks each text row for both languages, then the ids the screens ask for by name.
void CheckStrings(Check& check) {
    std::set<std::string> ids;
    check.Rows("string", [&](const CSVReader& r, int row) {
        ids.emplace(CellText(r, row, "STRING_ID"));
        if (CellText(r, row, "KR").empty()) check.Warning(r, row, "KR", "no Korean text");
        if (CellText(r, row, "EN").empty()) check.Warning(r, row, "EN", "no English text");
        // A text with other placeholders than its translation would leave a value out or show a
        // raw "{1}", so this is an error, while an empty text alone is only a warning.
        if (Placeholders(CellText(r, row, "KR")) != Placeholders(CellText(r, row, "EN")))
            check.Error(r, row, "EN", "the Korean and English texts have different {n} placeholders");
    });
    if (check.Tables()._String.Data.empty()) return;  // the load has reported why
    // These errors share the header cell of STRING_ID, so one run shows the first absent id and
    // the next one appears after that is added.
    for (const std::string& id : FTableChecker::RequiredStringIds())
        if (!check.Tables()._String.IsData(id))
            check.Table("string", "STRING_ID", "the screens need string id \"" + id + "\"");
}

// Covers the character table, the stat rows behind each character and the experience table.
void CheckCharacters(Check& check) {
    check.Rows("character_id", [&](const CSVReader& r, int row) {
        for (const char* column : {"NAME", "SKILL_NAME", "SKILL_DESC", "PURCHASE_STRING"}) check.Text(r, row, column);
        check.Enum<eGOODS_TYPE>(r, row, "GOODS_TYPE", "goods type (0, 10000, 11000, 12000)");
        // An optional without a value never equals 1, so a character with an unreadable LOCK is
        // not held to the rules for locked ones.
        if (CellInt(r, row, "LOCK") == 1) {
            const std::optional<int> goods = CellInt(r, row, "GOODS_TYPE");
            // None, Play and an unreadable type are all refused here. If the enumeration test
            // above has already reported the cell, this second error is dropped.
            if (goods != static_cast<int>(eGOODS_TYPE::Gold) && goods != static_cast<int>(eGOODS_TYPE::Cristal))
                check.Error(r, row, "GOODS_TYPE", "a locked character is bought with gold (10000) or crystals (11000)");
            // An empty or unreadable price counts as 0 and is reported too.
            if (CellInt(r, row, "GOODS_VALUE").value_or(0) <= 0)
                check.Error(r, row, "GOODS_VALUE", "a locked character needs a price");
        }
        check.Asset(r, row, "CHARACTER_PREPEP", kPlayerTemplate);
        check.Asset(r, row, "CHARACTER_IMG", kCharacterPicture);
        check.Asset(r, row, "SKILL_ICON", kSkillIcon);
        const std::optional<int> id = CellInt(r, row, "CHARACTER_ID");
        // Looked up in the loaded table, because the stats were joined to the character there. A
        // row the loader did not keep has no entry, and its stats are not judged.
        const FTable_Character::INFO* info = id ? check.Tables().Character.Data.Find(*id) : nullptr;
        if (!info || !check.Loaded("character_stat")) return;
        // The five values of eCHARACTER_STAT. The bounds matter, because the pointer to the levels
        // is used without a null test.
        for (int type = 1; type <= 5; ++type) {
            const FTable_Character::StatLevels& levels = *info->GetStatLevels(static_cast<eCHARACTER_STAT>(type));
            // Levels count from 1 and the array from 0, so level 1 is read at index 0. A value of
            // 0 stands for a level that no row filled. The errors of one character share its id
            // cell, so the first gap is the one shown.
            for (int level = 1; level <= FTable_Character::MaxStatLevel; ++level)
                if (levels[level - 1].Value == 0)
                    check.Error(r, row, "CHARACTER_ID",
                                "character " + std::to_string(*id) + " has no value for stat " + std::to_string(type) +
                                    " at level " + std::to_string(level) + " in character_stat.csv");
        }
    });
    // Holds the combinations of character, stat and level met so far; unreadable parts count as 0.
    std::set<std::tuple<int, int, int>> seen;
    check.Rows("character_stat", [&](const CSVReader& r, int row) {
        const auto key = std::make_tuple(CellInt(r, row, "CHARACTER_ID").value_or(0),
                                         CellInt(r, row, "STAT_TYPE").value_or(0), CellInt(r, row, "LV").value_or(0));
        if (!seen.insert(key).second)
            check.Warning(r, row, "LV", "repeats an earlier row for this character, stat and level");
        // Hit points start at 1; a speed rate of 0 freezes the character (rates are 1 = normal).
        switch (static_cast<eCHARACTER_STAT>(std::get<1>(key))) {
            case eCHARACTER_STAT::HP: CheckNumber(check, r, row, "VALUE", 1, 1000000); break;
            case eCHARACTER_STAT::AttackSpeedRate:
            case eCHARACTER_STAT::MoveSpeedRate: CheckNumber(check, r, row, "VALUE", 0.05, 20); break;
            default: break;
        }
    });
    // Experience to reach each level after the first: 0 would level a run up without end.
    check.Rows("character_exp", [&](const CSVReader& r, int row) {
        // Level 1 is where a run starts, so it may cost nothing. An empty or unreadable EXP counts
        // as 0 and fails for the levels above.
        if (CellInt(r, row, "LEVEL").value_or(0) > 1 && CellInt(r, row, "EXP").value_or(0) <= 0)
            check.Error(r, row, "EXP", "a level after the first needs experience (1 or more)");
    });
}

// Template values a table row brings into play: the repeated shot's damage rate.
void CheckAbilityTemplate(Check& check, const CSVReader& r, int row) {
    const std::unique_ptr<qv::Template> prefab = check.ReadTemplate(r, row, "PREFAB", kAbilityTemplate);
    // No template means nothing to judge; the caller's asset check covers the absent file.
    if (!prefab) return;
    for (const qv::TemplateNode::ComponentEntry& component : prefab->root().components) {
        // Other components may have a field of the same name with another meaning, so only this
        // type is looked at.
        if (component.type != "UAbility_MultiShot") continue;
        // Runs over the fields written in the template. One that leaves the rate out is accepted
        // without a message.
        for (const auto& [field, value] : component.fields)
            if (field == "MultiShotDamageRate" &&
                (value.kind != qv::FieldValue::Kind::Number || value.number < 0.01 || value.number > 1))
                check.Error(
                    r, row, "PREFAB",
                    "ability template \"" + kAbilityTemplate.Folder + std::string(CellText(r, row, "PREFAB")) +
                        "\": MultiShotDamageRate must be a number from 0.01 to 1 (the repeated shot is an echo of the first)");
    }
}

// Checks the cells of each ability and counts how many a level-up could offer.
void CheckAbilities(Check& check) {
    int offerable = 0;
    check.Rows("Ability", [&](const CSVReader& r, int row) {
        check.Text(r, row, "STRING");
        check.Text(r, row, "STRING_SUB");
        check.Asset(r, row, "PREFAB", kAbilityTemplate);
        CheckAbilityTemplate(check, r, row);
        check.Asset(r, row, "ICON", kAbilityIcon);
        // An ability can be offered only with a draw weight and a maximum count above 0; either
        // one at 0 keeps it out of the draw.
        if (CellInt(r, row, "PROP").value_or(0) > 0 && CellInt(r, row, "ITEM_MAX_COUNT").value_or(0) > 0) ++offerable;
    });
    // Without any ability the messages below would only repeat that the table is empty or failed.
    if (check.Tables().Ability.Data.empty()) return;
    // The choice then shows empty cards, as it does once a run has taken every offer.
    if (offerable < 3)
        check.Table("Ability", "PROP", "fewer than three abilities can be offered; a level-up shows empty cards",
                    eSEVERITY::Warning);
    for (int id : {1001, 1027})  // the pair whose picks are shared
        if (!check.Tables().Ability.IsData(id))
            check.Table("Ability", "ID", "ability " + std::to_string(id) + " is missing");
}

// Checks each buff's text, enumerations and assets. The icon and effect cells may be empty, since
// the asset test accepts that.
void CheckBuffs(Check& check) {
    check.Rows("buff", [&](const CSVReader& r, int row) {
        check.Text(r, row, "STRING");
        check.Enum<eBUFF_KIND>(r, row, "BUFF_CLASS", "buff kind (0 to 2)");
        check.Enum<eBUFF_TYPE>(r, row, "BUFF_TYPE", "buff type");
        check.Enum<eBUFF_OVERLAP>(r, row, "OVERLAP", "overlap rule (0 to 2)");
        check.Enum<eBUFF_SKILLPOWER>(r, row, "SKILL_ABLE", "skill-power rule (0 to 2)");
        check.Asset(r, row, "BUFF_ICON", kBuffIcon);
        check.Asset(r, row, "EFF_START", kEffectTemplate);
        check.Asset(r, row, "EFF_END", kEffectTemplate);
        // For this buff type the first value is the id of an ability, not an amount, so it is
        // checked as a reference.
        if (CellInt(r, row, "BUFF_TYPE") == static_cast<int>(eBUFF_TYPE::AbilityAdd)) {
            // The column is read as a float, so the id is rounded to the nearest whole number:
            // 1026.9999 becomes 1027, where a plain cast would give 1026. No readable value
            // becomes ability 0.
            const int ability = static_cast<int>(std::nearbyint(CellFloat(r, row, "BUFF_VALUE01").value_or(0)));
            if (check.Loaded("Ability") && !check.Tables().Ability.IsData(ability))
                check.Error(r, row, "BUFF_VALUE01", "ability " + std::to_string(ability) + " is not in Ability.csv");
        }
    });
    // An empty table would otherwise be reported once more for the buffs the stage needs.
    if (check.Tables().Buff.Data.empty()) return;
    for (int id : {10003, 1400})  // the final boss's death and the boss region
        if (!check.Tables().Buff.IsData(id))
            check.Table("buff", "BUFF_ID", "the stage needs buff " + std::to_string(id));
}

// Works on any container of id and entry list pairs; weight is a pointer to the member that holds
// an entry's draw weight. The ids may be numbers or enumeration values, hence the cast to int in
// the message.
template <class Groups, class Weight>
void CheckWeights(Check& check, std::string_view table, const Groups& groups, Weight weight, std::string_view column,
                  std::string_view what) {
    for (const auto& [id, entries] : groups) {
        // Wider than the weights, so the sum cannot overflow: 3000 entries of 1000000 make
        // 3000000000, beyond the int limit. A group needs just one weight above 0 to pass.
        long long total = 0;
        for (const auto& entry : entries) total += entry.*weight;
        if (total <= 0)
            check.Table(table, column,
                        std::string(what) + " " + std::to_string(static_cast<int>(id)) +
                            ": the weights add up to 0, so nothing is ever drawn");
    }
}

// Follows the chain from spawn rows to monster groups to monster rows, then the drops and draw
// weights. The spawn table must be walked before the groups, since it collects the levels they are
// tested at.
void CheckMonsters(Check& check) {
    const FTableSet& t = check.Tables();
    bool anyExperience = false;
    check.Rows("monster_id", [&](const CSVReader& r, int row) {
        check.Enum<eMONSTER_TYPE>(r, row, "MONSTER_TYPE", "monster type (0 to 4 or 99)");
        check.Enum<eCHANGED_LEVEL_ACTION>(r, row, "LVUP_ACTION", "level-change action (0 or 1)");
        check.Enum<eITEM_BUFF_DISPLAY>(r, row, "SLOT_ANIM", "item display (0 to 2)");
        check.Asset(r, row, "PREPEP", kMonsterTemplate);
        // A 0 means the monster drops nothing, so only other values are looked up.
        const int drop = CellInt(r, row, "DROP_ITEM_ID").value_or(0);
        if (drop != 0 && check.Loaded("item_group") && !t.ItemGroup.IsGroup(drop))
            check.Error(r, row, "DROP_ITEM_ID", "item group " + std::to_string(drop) + " is not in item_group.csv");
        const bool box = CellInt(r, row, "MONSTER_TYPE") == static_cast<int>(eMONSTER_TYPE::ItemBox);
        if (drop == 0 && box) check.Warning(r, row, "DROP_ITEM_ID", "an item box without a drop gives nothing");
        // The fallback is 1 so that an unreadable speed, which the load reports, is not reported
        // again here. An empty cell reads as 0 and does fail.
        if (!box && CellFloat(r, row, "ATK_SPEED").value_or(1) <= 0)
            check.Error(r, row, "ATK_SPEED", "a monster that is not an item box needs an attack speed above 0");
        // One row with experience is enough for the whole table, so the result is kept over all
        // rows and judged after the walk.
        anyExperience |= CellFloat(r, row, "EXP").value_or(0) > 0;
    });
    if (!t.Monster.Data.empty() && !anyExperience)
        check.Table("monster_id", "EXP", "no monster gives experience, so a run never levels up");
    check.Rows("item_group", [&](const CSVReader& r, int row) { check.Buff(r, row, "ITEM_ID"); });

    // The stage levels each monster group is spawned at, with the spawn row that asks for it.
    std::map<int, std::map<int, std::string>> groupLevels;
    // Each row has three pairs of group and count columns, numbered 1 to 3.
    check.Rows("spawn", [&](const CSVReader& r, int row) {
        const int level = CellInt(r, row, "LEVEL").value_or(0);
        for (int n = 1; n <= 3; ++n) {
            const std::string groupColumn = "MONSTER_GROUP_ID" + std::to_string(n);
            const std::string countColumn = "MONSTER_COUNT" + std::to_string(n);
            const int group = CellInt(r, row, groupColumn).value_or(0);
            const int count = CellInt(r, row, countColumn).value_or(0);
            // Group 0 is an unused pair. A count beside it has no effect, which earns a warning
            // but no error.
            if (group == 0) {
                if (count != 0) check.Warning(r, row, countColumn, "a count without a monster group spawns nothing");
                continue;
            }
            // Without a loaded group table nothing can be said about the group, and no level is
            // recorded for it.
            if (!check.Loaded("monster_group")) continue;
            if (!t.MonsterGroup.IsData(group)) {
                check.Error(r, row, groupColumn,
                            "monster group " + std::to_string(group) + " is not in monster_group.csv");
                // An unknown group is not recorded either, so the walk below deals with groups
                // that exist.
                continue;
            }
            if (count <= 0)
                check.Warning(r, row, countColumn, "monster group " + std::to_string(group) + " spawns no monster");
            // The first spawn row of each level is kept, as emplace does not replace; the message
            // needs just one example of where the group is asked for.
            groupLevels[group].emplace(level, r.Name + ":" + std::to_string(row + 1));
        }
    });
    // If the monsters failed to load, every group entry would look wrong, so the whole walk is
    // left out.
    if (check.Loaded("monster_id"))
        check.Rows("monster_group", [&](const CSVReader& r, int row) {
            const int group = CellInt(r, row, "MONSTER_GROUP_ID").value_or(0);
            const int monster = CellInt(r, row, "MONSTER_ID").value_or(0);
            bool anyLevel = false;
            // Monster rows are found by id and level together, so an id exists if any level from 1
            // to 99, the range of the LEVEL column, has a row. The loop stops at the first hit.
            for (int level = 1; level < 100 && !anyLevel; ++level) anyLevel = t.Monster.IsData(monster, level);
            if (!anyLevel) {
                check.Error(r, row, "MONSTER_ID", "monster " + std::to_string(monster) + " is not in monster_id.csv");
                // A monster without any row would otherwise fail at each spawn level as well.
                return;
            }
            // If a group is spawned at levels 3 and 7 and its monster has only a row for 3, level
            // 7 is reported with the spawn row asking for it. A group nobody spawns gets an empty
            // entry here and is not tested by level.
            for (const auto& [level, spawnRow] : groupLevels[group])
                if (!t.Monster.IsData(monster, level))
                    check.Error(r, row, "MONSTER_ID",
                                "monster " + std::to_string(monster) + " has no row for stage level " +
                                    std::to_string(level) + " (group " + std::to_string(group) +
                                    " is spawned there by " + spawnRow + ")");
        });
    CheckWeights(check, "monster_group", t.MonsterGroup.DataArray, &FTable_MonsterGroup::INFO::MonsterProp, "PROP",
                 "monster group");
    CheckWeights(check, "item_group", t.ItemGroup.Data, &FTable_ItemGroup::INFO::Proc, "RATE", "item group");
    CheckWeights(check, "reward", t.PresentBox.Data, &FTable_PresentBox::INFO::Rate, "RATE", "present-box group");
}

// Checks where projectiles are attached; position and rotation use the same set of attach rules.
void CheckRemoteActors(Check& check) {
    check.Rows("RemoteActor", [&](const CSVReader& r, int row) {
        check.Asset(r, row, "Prefab", kRemoteActorTemplate);
        check.Enum<eATTACH_TO>(r, row, "Position", "attach rule (0 to 4)");
        check.Enum<eATTACH_TO>(r, row, "Rotation", "attach rule (0 to 4)");
        check.Enum<eLOCATION>(r, row, "Position_Location", "body point (0 to 3)");
        // Either of the two can refer to a socket, and both use the one SocketName, so one of them
        // is enough to require it.
        const bool socket = CellInt(r, row, "Position") == static_cast<int>(eATTACH_TO::Socket) ||
                            CellInt(r, row, "Rotation") == static_cast<int>(eATTACH_TO::Socket);
        if (socket && CellText(r, row, "SocketName").empty())
            check.Error(r, row, "SocketName", "a socket placement needs a socket name");
    });
}

void CheckPresentationTables(Check& check) {
    check.Rows("PRELOAD", [&](const CSVReader& r, int row) {
        // The cell holds the path from the assets root without ".json", so the kind has an empty
        // folder and the full-path flag is set.
        check.Asset(r, row, "PREPEP", {"", ".json", "template"}, true);
    });
    check.Rows("CHAR_PRELOAD", [&](const CSVReader& r, int row) {
        const int id = CellInt(r, row, "CHAR_ID").value_or(0);
        // This reference is judged only when the character table loaded; the template path in the
        // same row is checked either way.
        if (check.Loaded("character_id") && !check.Tables().Character.IsData(id))
            check.Error(r, row, "CHAR_ID", "character " + std::to_string(id) + " is not in character_id.csv");
        check.Asset(r, row, "PREPEP", {"", ".json", "template"}, true);
    });
    check.Rows("sound", [&](const CSVReader& r, int row) { check.Sound(r, row, "PREPEP"); });
    check.Rows("reward", [&](const CSVReader& r, int row) {
        check.Enum<eGOODS_GROUP>(r, row, "GROUP_ID", "present-box group (1 or 2)");
        check.Enum<eGOODS_TYPE>(r, row, "GOODS_TYPE", "goods type (10000, 11000, 12000)");
        // Equal amounts are fine and give a fixed reward.
        if (CellInt(r, row, "COUNT_MIN").value_or(0) > CellInt(r, row, "COUNT_MAX").value_or(0))
            check.Error(r, row, "COUNT_MAX", "the largest amount is below the smallest");
    });
    // Both groups of the enumeration need rows, but an empty table is left to the cell check.
    if (!check.Tables().PresentBox.Data.empty())
        for (eGOODS_GROUP group : {eGOODS_GROUP::PresentTimeBox, eGOODS_GROUP::PresentADBox})
            if (!check.Tables().PresentBox.Data.Contains(group))
                check.Table("reward", "GROUP_ID",
                            "present-box group " + std::to_string(static_cast<int>(group)) + " has no rows");
    std::set<std::string> codes;
    check.Rows("COUPON", [&](const CSVReader& r, int row) {
        if (!codes.emplace(CellText(r, row, "TEXT_ID")).second)
            check.Warning(r, row, "TEXT_ID", "repeats an earlier code; only the first row is ever paid");
        // Builds the column names of the three reward slots, such as GOODS01 with VALUE01.
        for (const char* n : {"01", "02", "03"}) {
            const std::string goods = std::string("GOODS") + n;
            const std::string value = std::string("VALUE") + n;
            check.Enum<eGOODS_TYPE>(r, row, goods, "goods type (0, 10000, 11000, 12000)");
            // Goods type 0 leaves the slot unused, and its value is then ignored. A used slot
            // needs 1 or more.
            if (CellInt(r, row, goods).value_or(0) != 0 && CellInt(r, row, value).value_or(0) <= 0)
                check.Error(r, row, value, "a reward needs an amount");
        }
    });
}

// Tables the game can run without: no preloads, every clip at full volume, no coupons.
bool MayBeEmpty(std::string_view table) {
    return table == "PRELOAD" || table == "CHAR_PRELOAD" || table == "sound" || table == "COUPON";
}

// Every cell against the rule of its column; every table the game needs holds at least one row.
void CheckCells(Check& check) {
    for (std::string_view table : FTableSet::TextNames) {
        const CSVReader* reader = check.Reader(table);
        if (!reader) continue;
        // Collected once for each table, so the rows need no lookup. Rules for columns the header
        // lacks are left out, because there are no cells to test.
        std::vector<const FColumnRule*> rules;
        for (const FColumnRule& rule : FColumnRule::All())
            if (rule.Table == table && reader->column_index(rule.Column) >= 0) rules.push_back(&rule);
        // Counts visited rows, not lines: a table that ends at its first data row counts as empty
        // even with data further down.
        int rows = 0;
        check.Rows(table, [&](const CSVReader& r, int row) {
            ++rows;
            for (const FColumnRule* rule : rules) {
                // Numbers and texts are tested here. Enumeration rules match neither branch, as
                // their values are tested in the check of each table.
                if (rule->Kind == FColumnRule::eKIND::Number)
                    CheckNumber(check, r, row, rule->Column, rule->Min, rule->Max);
                if (rule->Kind == FColumnRule::eKIND::Text && !qv::IsValidUtf8(CellText(r, row, rule->Column)))
                    check.Error(r, row, rule->Column, "the text is not valid UTF-8");
            }
        });
        const std::string* first = reader->column_name(0);
        // A table that failed to load is not also called empty. The error is placed at the first
        // header cell, or at "column 1" when the header has no name for it.
        if (rows == 0 && !MayBeEmpty(table) && check.Loaded(table))
            check.Error(*reader, 0, first ? *first : "column 1", "the table has no rows; the game needs at least one");
    }
}

// A captured assertion "Assert : message [file:row:column]" reads best as "file:row:column: message".
Problem FromLog(const std::string& line) {
    static const std::string kAssert = "Assert : ";
    // The last " [" is taken, since the message before it may contain one of its own.
    const std::size_t open = line.rfind(" [");
    if (line.rfind(kAssert, 0) == 0 && open != std::string::npos && line.back() == ']') {
        // Cuts the two characters " [" and the closing bracket. In "Assert : bad [a.csv:3:HP]" the
        // bracket opens at 12 of 25 characters, so 25 - 12 - 3 = 10 characters remain:
        // "a.csv:3:HP". The message is what lies between the prefix and the bracket, "bad".
        const std::string where = line.substr(open + 2, line.size() - open - 3);
        if (where.find(".csv:") != std::string::npos || where.find("[TextAsset]:") != std::string::npos)
            return {eSEVERITY::Error, where, line.substr(kAssert.size(), open - kAssert.size())};
    }
    // The other form is "buff.csv:3:TIME: message", split at the first ": ". The file ending must
    // stand before that point; if there is none, npos is larger than any position and the test
    // fails.
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos && line.find(".csv:") < colon)
        return {eSEVERITY::Error, line.substr(0, colon), line.substr(colon + 2)};
    // Without a place the message prints alone, so no logged error is lost.
    return {eSEVERITY::Error, "", line};
}

}  // namespace

// Errors carry no label and warnings do: "sound.csv:4:VOLUME: warning: " and then the message. An
// empty place leaves out its separator too.
std::string FTableChecker::Problem::ToString() const {
    std::string text = Location.empty() ? std::string() : Location + ": ";
    if (Severity == eSEVERITY::Warning) text += "warning: ";
    return text + Message;
}

// The string ids that must be in the string table whatever the other tables refer to. The list is
// built on the first call and shared afterwards, so the reference stays valid.
const std::vector<std::string>& FTableChecker::RequiredStringIds() {
    static const std::vector<std::string> ids{"T_GameEnd_Sub",
                                              "T_GameEnd_Lobby",
                                              "T_POP_GOLDPROCESS",
                                              "T_POP_GOLDPROCESS_INGAME",
                                              "T_POP_ZEMPROCESS",
                                              "T_POP_ZEMPROCESS_INGAME",
                                              "T_POP_BULLETBOX",
                                              "T_POP_LOBBYBOX",
                                              "T_GOODS_GOLD",
                                              "T_GOODS_ZEM",
                                              "T_GOODS_BULLET",
                                              "T_AbilityReward01",
                                              "T_AbilityReward02",
                                              "T_AbilityStart01",
                                              "T_AbilityStart01_AddEffect",
                                              "T_BossClear_Reward",
                                              "T_Stage_Lock",
                                              "T_RESULT_NextStageStep",
                                              "T_POP_PLAYCHECK01",
                                              "T_POP_Purchase_Check",
                                              "T_POP_Purchase_Ok",
                                              "T_POP_RANDOMSTAT01",
                                              "T_POP_SELECT",
                                              "T_POP_PURCHASE",
                                              "T_POP_Purchase_Move",
                                              "T_POP_LVUP_LV",
                                              "T_POP_STATRESET",
                                              "T_OG_Level",
                                              "T_Evaluation",
                                              "T_InternetCheck",
                                              "T_VerCheck",
                                              "T_START_NEXT",
                                              "T_START_AGREE_YES",
                                              "T_START_AGREE",
                                              "T_Logout_Main",
                                              "T_Logout_Sub",
                                              "T_Account_Main",
                                              "T_Account_Desc",
                                              "T_Coupon_Use",
                                              "T_Coupon_Err"};
    return ids;
}

// Without a given root, the assets are taken to lie in the folder above the tables:
// "Assets/Datatable" gives "Assets". The default reads the member because the parameter has been
// moved from, so _TableFolder has to be initialized before _AssetsRoot.
FTableChecker::FTableChecker(std::filesystem::path tableFolder, std::optional<std::filesystem::path> assetsRoot)
    : _TableFolder(std::move(tableFolder)),
      _AssetsRoot(assetsRoot ? std::move(*assetsRoot) : _TableFolder.lexically_normal().parent_path()) {
    // A plain folder name such as "Datatable" has no parent path; "." makes the current folder the
    // root.
    if (_AssetsRoot.empty()) _AssetsRoot = ".";
}

// Loads the tables from the folder and returns the load's errors first, followed by what the
// checks find.
std::vector<FTableChecker::Problem> FTableChecker::Run() const {
    const FTableSource source = FTableSource::FromFolder(_TableFolder);
    FTableSet tables;
    std::vector<Problem> problems;
    std::vector<std::string_view> failed;
    {
        // Captures what the load logs. The block ends the capture before the checks begin, so the
        // later parse has a capture of its own.
        qv::LogCapture log;
        failed = tables.Load(source, FTableSet::eLOAD_MODE::LoadEvery);
        // Drops a line that is logged more than once, while the order of first appearance is kept.
        std::set<std::string> seen;
        for (const std::string& line : log.Errors())
            if (seen.insert(line).second) problems.push_back(FromLog(line));
    }
    std::vector<Problem> checked = CheckLoaded(tables, source, failed, _AssetsRoot);
    problems.insert(problems.end(), checked.begin(), checked.end());
    return problems;
}

// Needs the source the tables were loaded from: cells come from the texts and references are
// looked up in the tables, so a different source would give false reports.
std::vector<FTableChecker::Problem> FTableChecker::CheckLoaded(const FTableSet& tables, const FTableSource& source,
                                                               std::vector<std::string_view> failed,
                                                               const std::filesystem::path& assetsRoot) {
    // Declared before the check object, which only refers to it, so it outlives that object.
    Readers readers;
    {
        qv::LogCapture log;  // a text that does not parse was reported by its load
        // A text that gives no reader is left out of the map, and the walks over that table then
        // do nothing.
        for (std::string_view name : FTableSet::TextNames)
            if (auto reader = _Table_Base::_GetCSVReaderFromTextAsset(source, name))
                readers.emplace(name, std::move(*reader));
    }
    Check check(tables, readers, std::move(failed), assetsRoot);
    // Comes first so that a cell out of range is reported as such, and a later error caused by the
    // same value is dropped.
    CheckCells(check);
    CheckStrings(check);
    CheckCharacters(check);
    CheckAbilities(check);
    CheckBuffs(check);
    CheckMonsters(check);
    CheckRemoteActors(check);
    CheckPresentationTables(check);
    check.ReportUncheckedFolders();
    // A member is not moved on return by itself; without std::move the whole list would be copied.
    return std::move(check.Problems);
}
