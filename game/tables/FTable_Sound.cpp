/*
 * Stores and finds clip volumes under the hash of the clip name, so reading and look-up must use
 * the same hash function.
 */
#include "game/tables/FTable_Sound.h"

#include "engine/core/StringHash.h"

const FTable_Sound::INFO* FTable_Sound::Get(std::string_view key) const { return Data.Find(qv::StringHash(key)); }

bool FTable_Sound::_ReadCSV(CSVReader& reader, int row, int start_col) {
    if (!reader.reset_row(row, start_col)) return false;
    std::string clip;
    reader.get(row, "PREPEP", clip);
    if (clip.empty()) return false;
    INFO info;
    info.Hash = qv::StringHash(clip);
    // Only hashes are compared, so two different clip names with equal hashes also count as a
    // duplicate and stop the load.
    _RequireNewKey(!Data.Contains(info.Hash), "[Table : Sound] hash =" + clip + " @@  ID 중복", reader, row, "PREPEP");
    reader.get(row, "VOLUME", info.Volume);
    Data.Add(info.Hash, info);
    return true;
}
