#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A picture the renderer can sample: pixels kept on the CPU (RGBA8, or one channel for glyph atlases),
// rows stored bottom first as GL samples them. Render targets have no pixels; a camera draws into them.
class Texture {
public:
    enum class Format { Rgba8, R8 };

    Texture(std::string name, int width, int height, Format format = Format::Rgba8);

    // A PNG from the assets ("Lobby/UI/Icon"), loaded once; none (after an error log) when missing or broken.
    static std::shared_ptr<Texture> Load(std::string_view path);
    // A named render target, created on first request; a later request with another size resizes it.
    static std::shared_ptr<Texture> RenderTarget(std::string_view name, int width, int height);
    // A render target or a loaded picture by name; none when neither exists.
    static std::shared_ptr<Texture> Find(std::string_view name);
    // Registers a picture made in code under a name that sprites and materials can use.
    static void Register(const std::shared_ptr<Texture>& texture);
    static void ClearCache();
    // A 1x1 white picture: what untextured things sample.
    static const std::shared_ptr<Texture>& White();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    bool isRenderTarget() const { return renderTarget_; }
    bool smooth = true;

    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Call after changing pixels (or the size of a render target) so the GPU copy is refreshed.
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }
    void Resize(int width, int height);

    // The picture cut into kCoverageCells x kCoverageCells cells (rows bottom first, as uv runs): bit x of
    // row y is set when cell (x, y) may show anything, i.e. holds or touches a texel with any alpha (filtering
    // reaches one texel over). Glyph atlases and render targets count as covered everywhere. Kept until the
    // pixels change.
    static constexpr int kCoverageCells = 16;
    using CoverageRows = std::array<std::uint16_t, kCoverageCells>;
    const CoverageRows& coverage() const;

private:
    std::string name_;
    int width_;
    int height_;
    Format format_;
    bool renderTarget_ = false;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 1;
    mutable CoverageRows coverage_{};
    mutable unsigned coverageVersion_ = 0;
};

}  // namespace qv
