#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/tables/FOrderedMap.h"
#include "game/tables/LanguageEnum.h"
#include "game/tables/_Table_Base.h"

// Every screen text in Korean and English ("string"), keyed by the string hash of its text id.
class FTable_String : public _Table_Base {
public:
    struct INFO {
        std::int32_t Hash = 0;
        std::string Kr;
        std::string En;
    };

    FOrderedMap<std::int32_t, INFO> Data;

    // Korean on a Korean system, English on every other.
    eLANGUAGE Language = eLANGUAGE::English;
    // The language for a system language code: "ko", "ko_KR.UTF-8", "Korean" give Korean, anything else English.
    static eLANGUAGE LanguageOf(std::string_view systemLanguage);
    void SetSystemLanguage(std::string_view systemLanguage) { Language = LanguageOf(systemLanguage); }

    // The text of an id in the current language; none after a report when the id is missing.
    const std::string* Get(std::string_view key) const;
    // The same without a report for a missing id: for texts that have a fallback of their own.
    const std::string* Find(std::string_view key) const;
    const std::string* GetByHash(std::int32_t hash_key) const;
    bool IsData(std::string_view key) const;

protected:
    bool _ReadCSV(CSVReader& reader, int row, int start_col) override;
};
