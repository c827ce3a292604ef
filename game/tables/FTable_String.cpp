/*
 * Fills and serves a two-language text table keyed by a 32-bit hash of the text id. Each accepted
 * row stores both texts, and a lookup hashes the id and then picks the column by the current
 * Language, so a language switch needs no reload. The lookups hand out pointers into the stored
 * record, or null.
 */
#include "game/tables/FTable_String.h"

#include <algorithm>
#include <cctype>

#include "engine/core/StringHash.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the character of the text is lowered, so the prefix must be given in lower case. The
    // size test comes first because std::equal would otherwise read past the end of a shorter
    // text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// Table texts write commas as "@" so they need no "/," escape.
std::string ReadText(const CSVReader& reader, int row, std::string_view key) {
    std::string text;
    reader.get(row, key, text);
    std::replace(text.begin(), text.end(), '@', ',');
    return text;
}

}  // namespace

eLANGUAGE FTable_String::LanguageOf(std::string_view systemLanguage) {
    if (StartsWithNoCase(systemLanguage, "korean")) return eLANGUAGE::Korea;
    if (!StartsWithNoCase(systemLanguage, "ko")) return eLANGUAGE::English;
    // "ko" counts only as a whole code: "ko_KR" has '_' at index 2 and gives Korean, "kok" has a
    // letter there and gives English.
    const bool codeEnds = systemLanguage.size() == 2 || !std::isalpha(static_cast<unsigned char>(systemLanguage[2]));
    return codeEnds ? eLANGUAGE::Korea : eLANGUAGE::English;
}

const std::string* FTable_String::Get(std::string_view key) const {
    const std::int32_t hash = qv::StringHash(key);
    // Reported here as well because GetByHash knows only the number and could not name the id.
    if (!Data.Contains(hash)) assert_cs::set(false, "[Table : String] 없는 데이터 접근 " + std::string(key));
    return GetByHash(hash);
}

const std::string* FTable_String::Find(std::string_view key) const {
    const std::int32_t hash = qv::StringHash(key);
    return Data.Contains(hash) ? GetByHash(hash) : nullptr;
}

const std::string* FTable_String::GetByHash(std::int32_t hash_key) const {
    const INFO* info = _GetReported(Data, hash_key, "[Table : String] 없는 데이터 접근 ");
    if (!info) return nullptr;
    return Language == eLANGUAGE::Korea ? &info->Kr : &info->En;
}

bool FTable_String::IsData(std::string_view key) const { return Data.Contains(qv::StringHash(key)); }

bool FTable_String::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    std::string key;
    reader.get(row, "STRING_ID", key);
    // An empty id marks the end of the data; false stops the row loop in _LoadCSV.
    if (key.empty()) return false;
    INFO info;
    info.Hash = qv::StringHash(key);
    // Must run before Add: it throws on a hash already present, so two different ids that share a
    // hash are refused too.
    _RequireNewKey(!Data.Contains(info.Hash), "[Table : String] hash =" + key + " @@  ID 중복", reader, row,
                   "STRING_ID");
    info.Kr = ReadText(reader, row, "KR");
    info.En = ReadText(reader, row, "EN");
    Data.Add(info.Hash, std::move(info));
    return true;
}
