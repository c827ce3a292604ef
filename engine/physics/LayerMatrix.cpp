/*
 * Holds which layers touch each other as one bit mask per layer, along with layer names and the
 * layers ray casts ignore, and reads all of it from JSON. Parse handles the names first because
 * the later sections may refer to layers by name. Each section is optional, but the first
 * malformed entry ends the parse with no matrix and a message that says where it is.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

namespace qv {

LayerMatrix LayerMatrix::AllTouching() {
    LayerMatrix m;
    m.rows_.fill(kAllLayers);
    return m;
}

void LayerMatrix::SetTouches(int a, int b, bool touch) {
    // LayerBit gives zero for a number outside the range, so this test also guards the row
    // indexing below.
    if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
    if (touch) {
        // Both rows change together to keep the matrix symmetric: touching 3 and 5 sets bit 5 in
        // row 3 and bit 3 in row 5.
        rows_[a] |= LayerBit(b);
        rows_[b] |= LayerBit(a);
    } else {
        rows_[a] &= ~LayerBit(b);
        rows_[b] &= ~LayerBit(a);
    }
}

int LayerMatrix::LayerByName(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

const std::string& LayerMatrix::LayerName(int layer) const {
    // Returning a reference needs a string that outlives the call, hence the static one for layers
    // out of range.
    static const std::string none;
    return LayerBit(layer) ? names_[layer] : none;
}

namespace {

// A layer written as its name or its number.
int ReadLayer(const LayerMatrix& m, const nlohmann::json& v, const std::string& where, std::string& error) {
    // A number written as 3.0 is not an integer to the JSON library and ends in the last error
    // below.
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        if (LayerBit(n)) return n;
        error = where + ": layer " + std::to_string(n) + " is outside 0..31";
        return -1;
    }
    if (v.is_string()) {
        const int n = m.LayerByName(v.get<std::string>());
        if (n < 0) error = where + ": unknown layer \"" + v.get<std::string>() + "\"";
        return n;
    }
    error = where + ": a layer must be a name or a number";
    return -1;
}

}  // namespace

std::optional<LayerMatrix> LayerMatrix::Parse(std::string_view json, std::string_view source, std::string& error) {
    const std::string file(source);
    // The false argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    LayerMatrix m;
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) {
            error = file + ": \"layers\" must map names to numbers";
            return std::nullopt;
        }
        for (const auto& [name, number] : it->items()) {
            if (!number.is_number_integer() || !LayerBit(number.get<int>())) {
                error = file + ": layers/" + name + " must be a number from 0 to 31";
                return std::nullopt;
            }
            // If two names share a number, the later one in iteration order stays and the earlier
            // can no longer be looked up.
            m.names_[number.get<int>()] = name;
        }
    }
    if (auto it = doc.find("collisions"); it != doc.end()) {
        if (!it->is_array()) {
            error = file + ": \"collisions\" must be a list of layer pairs";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            const std::string where = file + ": collisions/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2) {
                error = where + " must be a pair of layers";
                return std::nullopt;
            }
            const int a = ReadLayer(m, pair[0], where, error);
            // The second layer is read only if the first was valid, so the first error message is
            // not overwritten. A negative b then stands for a failure of either.
            const int b = a < 0 ? -1 : ReadLayer(m, pair[1], where, error);
            if (b < 0) return std::nullopt;
            m.SetTouches(a, b, true);
        }
    }
    if (auto it = doc.find("ignoreRaycast"); it != doc.end()) {
        if (!it->is_array()) {
            error = file + ": \"ignoreRaycast\" must be a list of layers";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const int layer = ReadLayer(m, (*it)[i], file + ": ignoreRaycast/" + std::to_string(i), error);
            if (layer < 0) return std::nullopt;
            // Listing a layer twice has no further effect, since its bit is merely set again.
            m.ignoreRaycast_ |= LayerBit(layer);
        }
    }
    return m;
}

}  // namespace qv
