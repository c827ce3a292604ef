// The table reader on any text: the CSV dialect, every typed read of the cells, and a load of one table
// through the table set. The first byte picks the table; the rest is its text.
#include <array>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "game/tables/CSVReader.h"
#include "game/tables/FTableSet.h"

namespace {

void ReadEveryCell(CSVReader& reader) {
    for (int row = 1; row < reader.row(); ++row) {
        for (int col = 0; col < reader.column(); ++col) {
            const std::string* name = reader.column_name(col);
            if (!name) continue;
            // One typed read a cell: a throw costs much under the sanitizers.
            try {
                int i = 0;
                float f = 0;
                bool b = false;
                std::string text;
                switch (col % 4) {
                    case 0: reader.get(row, *name, i); break;
                    case 1: reader.get(row, *name, f); break;
                    case 2: reader.get(row, *name, b); break;
                    default: reader.get(row, *name, text); break;
                }
            } catch (const CSVError&) {
            }
        }
        reader.reset_row(row, 0);
        try {
            int bits = 0, all = 0, hash = 0;
            std::array<int, 3> three{};
            reader.get_bit(row, bits);
            reader.get_bit_ZeroToAll(row, all);
            reader.get_hash(row, hash);
            reader.get(row, std::span<int>(three), 3);
        } catch (const CSVError&) {
        }
    }
    if (reader.column() > 0 && reader.row() > 1) {
        const std::string first(reader.cell(0, 1));
        if (auto found = reader.find(0, first)) qv::fuzz::Require(found->row() >= 1);
        try {
            reader.find_value(0, first, reader.column() - 1);
        } catch (const CSVError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    if (size == 0) return 0;
    const std::string_view name = FTableSet::TextNames[data[0] % FTableSet::TextNames.size()];
    const std::string_view text = qv::fuzz::Text(data + 1, size - 1);

    for (int encode : {0, 2}) {
        CSVReader reader;
        reader.Name = "fuzz.csv";
        try {
            reader.parse(text, false, encode);
        } catch (const CSVError&) {
            continue;
        }
        ReadEveryCell(reader);
    }

    FTableSet tables;
    const std::vector<std::string_view> failed = tables.Load(
        FTableSource::FromTexts({{std::string(name), std::string(text)}}), FTableSet::eLOAD_MODE::LoadEvery);
    // Fifteen texts are missing; the one given loads or fails, nothing else can happen.
    qv::fuzz::Require(failed.size() >= FTableSet::TextNames.size() - 1);
    return 0;
}
