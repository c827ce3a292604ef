#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

// Which layers touch each other (triggers, the character mover), and which layers ray casts skip by default.
class LayerMatrix {
public:
    // A fresh project: every layer touches every other, no layer is skipped by ray casts.
    static LayerMatrix AllTouching();
    // Reads the project's physics settings; none (with the reason in `error`) when the text is broken.
    static std::optional<LayerMatrix> Parse(std::string_view json, std::string_view source, std::string& error);

    bool Touches(int a, int b) const { return (TouchMask(a) & LayerBit(b)) != 0; }
    void SetTouches(int a, int b, bool touch);
    // The layers that touch `layer`.
    LayerMask TouchMask(int layer) const { return layer >= 0 && layer < kLayerCount ? rows_[layer] : 0; }

    LayerMask ignoreRaycastMask() const { return ignoreRaycast_; }
    void SetIgnoreRaycastMask(LayerMask mask) { ignoreRaycast_ = mask; }
    // Every layer but the ones listed as ignored by ray casts.
    LayerMask defaultRaycastMask() const { return ~ignoreRaycast_; }

    // -1 when no layer has that name.
    int LayerByName(std::string_view name) const;
    const std::string& LayerName(int layer) const;

private:
    std::array<LayerMask, kLayerCount> rows_{};
    std::array<std::string, kLayerCount> names_{};
    LayerMask ignoreRaycast_ = 0;
};

}  // namespace qv
