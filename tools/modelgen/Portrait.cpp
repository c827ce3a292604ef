/*
 * Draws a JSON template's models into a small RGBA picture on the CPU. RenderPortrait finds and
 * parses the template, Collect flattens its node tree into a list of placed models, and each
 * vertex is then shaded and projected before Raster fills the triangles against a depth buffer.
 * The raster is larger than the picture by kSupersample per side, and Resolve averages it down at
 * the end. Failures come back as false with a message that gains context on the way up.
 */
#include "tools/modelgen/Portrait.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"

namespace qv::modelgen {

namespace {

constexpr int kSupersample = 3;  // pixels per side of one output pixel: smooth outlines

// A model of the template in the template's space, with the material that draws it.
struct Placed {
    ModelRef model;
    Mat4 place;
    Material material;
};

// A node without a transform must sit exactly on its parent, so callers pass 0 as the fallback for
// position and rotation but 1 for scale.
Vec3 Numbers3(const nlohmann::json& j, const char* key, Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const auto& a = j[key];
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
}

// Walks depth first and appends to `out`, handing its own matrix down as the children's parent. An
// inactive node counts as success but drops its whole subtree. After a false return `out` may
// still hold the models gathered before the failure.
bool Collect(const nlohmann::json& node, const Mat4& parent, std::vector<Placed>& out, std::string& error) {
    if (!node.value("active", true)) return true;
    const nlohmann::json transform = node.value("transform", nlohmann::json::object());
    // Read right to left: scale, rotate, translate, then the parent. Under a parent at x = 3 with
    // scale 2, a child at x = 1 lands at 3 + 2 * 1 = 5.
    const Mat4 place = parent * glm::translate(Mat4(1), Numbers3(transform, "position", Vec3(0))) *
                       glm::mat4_cast(EulerDegrees(Numbers3(transform, "rotation", Vec3(0)))) *
                       glm::scale(Mat4(1), Numbers3(transform, "scale", Vec3(1)));
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "MeshRenderer" || !c.contains("model")) continue;
        Placed p{Model::Load(c["model"].get<std::string>()), place, {}};
        if (!p.model) {
            error = "model " + c["model"].get<std::string>() + " does not load";
            return false;
        }
        FieldValue material;
        // ParseFieldValue works on text, so the JSON value is dumped back to a string first. A
        // component without a material keeps the default one made above.
        if (c.contains("material") && (!ParseFieldValue(c["material"].dump(), "material", material) ||
                                       !Material::FromFields(material, p.material, error))) {
            error = "material of " + node.value("name", "?") + ": " + error;
            return false;
        }
        out.push_back(std::move(p));
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (!Collect(child, place, out, error)) return false;
    return true;
}

struct ShadedVertex {
    Vec3 screen;  // x, y in pixels from the top left; z: depth 0..1
    Vec3 color;
};

// The lobby's light: a key from the upper front right, a cool sky and a rim on the edges.
Vec3 Shade(Vec3 normal, Vec3 toEye, Vec3 albedo, Vec3 emission, bool unlit) {
    // Unlit materials leave before the normal and the eye direction are used, so they look the
    // same from every side.
    if (unlit) return albedo + emission;
    const Vec3 toLight = glm::normalize(Vec3{0.5f, 0.8f, 0.6f});
    const float diffuse = std::max(glm::dot(normal, toLight), 0.0f);
    // The normal's y runs from -1 to 1, so the sky term goes from 0.5 underneath to 1.1 on top.
    const float sky = 0.8f + 0.3f * normal.y;
    // Zero where the surface faces the eye and 1 where it is edge on; the cube keeps it narrow, as
    // a dot of 0.5 already gives only 0.125.
    const float rim = std::pow(1 - std::max(glm::dot(normal, toEye), 0.0f), 3.0f);
    const Vec3 light =
        Vec3{0.3f, 0.34f, 0.48f} * sky + Vec3{1.05f, 1.0f, 0.95f} * diffuse + Vec3{0.35f, 0.45f, 0.7f} * rim;
    // This may exceed 1; the clamp waits until Resolve has averaged the samples.
    return albedo * light + emission;
}

// A square buffer of colour and depth samples, stored row by row from the top. Depth starts at 1,
// the far end, and smaller is nearer. Backdrop overwrites colours without looking at depth, so it
// has to run before the first Triangle, and Resolve comes last.
class Raster {
public:
    explicit Raster(int size)
        : size_(size), color_(static_cast<std::size_t>(size * size)), depth_(color_.size(), 1.0f) {}

    void Backdrop(Vec3 inner, Vec3 outer) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size_) - 0.5f;
                // y grows downwards, so 0.42 puts the centre of the glow a little above the
                // middle.
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size_) - 0.42f;
                const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 0.7f, 0.0f, 1.0f);
                // A smooth step that starts and ends flat: t = 0.25 mixes in about 0.16 of the
                // outer colour, t = 0.5 exactly half.
                color_[Index(x, y)] = glm::mix(inner, outer, t * t * (3 - 2 * t));
            }
    }

    void Triangle(const ShadedVertex& a, const ShadedVertex& b, const ShadedVertex& c) {
        // The area is signed by the winding. Dividing the edge values by it makes the weights
        // positive inside for both windings, so triangles are drawn whichever way they face.
        const float area = Edge(a.screen, b.screen, c.screen);
        // Triangles seen edge on cover nothing and would make the divisions below blow up.
        if (std::abs(area) < 1e-8f) return;
        // The bounding box is cut to the raster, which keeps Index in range; a triangle wholly
        // outside leaves an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
        const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
        const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec3 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
                // Each weight is the share of the area opposite its corner, so wa is 1 at a and 0
                // along the edge from b to c. Taking wc as the remainder makes the three sum to 1.
                const float wa = Edge(b.screen, c.screen, p) / area, wb = Edge(c.screen, a.screen, p) / area,
                            wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float z = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
                float& stored = depth_[Index(x, y)];
                // On equal depth the sample drawn first stays, and nothing at depth 1 or beyond
                // covers the backdrop.
                if (z >= stored) continue;
                stored = z;
                color_[Index(x, y)] = wa * a.color + wb * b.color + wc * c.color;
            }
    }

    // Averages each block of samples into one pixel, with the corners rounded off.
    PixelImage Resolve() const {
        PixelImage out;
        out.width = out.height = size_ / kSupersample;
        out.rgba.resize(static_cast<std::size_t>(out.width * out.height * 4));
        const float corner = static_cast<float>(out.width) * 0.12f;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                Vec3 sum{0};
                for (int sy = 0; sy < kSupersample; ++sy)
                    for (int sx = 0; sx < kSupersample; ++sx)
                        sum += color_[Index(x * kSupersample + sx, y * kSupersample + sy)];
                // Clamping to 0..1 after the average also keeps the rounded value times 255 within
                // a byte.
                const Vec3 rgb = glm::clamp(sum / static_cast<float>(kSupersample * kSupersample), 0.0f, 1.0f);
                const auto c = [&](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
                // Alpha depends only on the pixel's place in the picture; the backdrop fills
                // whatever the models leave open.
                const float alpha = RoundedCorner(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                  static_cast<float>(out.width), corner);
                std::uint8_t* px = &out.rgba[static_cast<std::size_t>((y * out.width + x) * 4)];
                px[0] = c(rgb.r);
                px[1] = c(rgb.g);
                px[2] = c(rgb.b);
                px[3] = c(alpha);
            }
        return out;
    }

private:
    // Twice the signed area of the triangle a, b, p; its sign tells on which side of the line from
    // a to b the point lies.
    static float Edge(Vec3 a, Vec3 b, Vec3 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
    // Measures the distance to the nearest point of an inner square inset by the radius, with a
    // one pixel soft edge. At width 256 the radius is 30.72: the corner pixel is about 42.7 away
    // and gets 0, while one halfway along a side is 30.22 away and gets 1.
    static float RoundedCorner(float x, float y, float size, float radius) {
        const float cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
        return std::clamp(radius + 0.5f - std::hypot(x - cx, y - cy), 0.0f, 1.0f);
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * size_ + x); }

    // size_ and color_ must stay declared before depth_, because members are initialised in this
    // order and depth_ takes its length from color_.
    int size_;
    std::vector<Vec3> color_;
    std::vector<float> depth_;
};

}  // namespace

// `out` is written only on success; on failure it keeps its old content and `error` begins with
// the template's path.
bool RenderPortrait(const PortraitSubject& subject, int size, PixelImage& out, std::string& error) {
    const std::string path = "InGame/Player/Prefab/" + subject.prefab;
    const auto file = Resources::Find(path, {".json"});
    if (!file) {
        error = path + " not found";
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check turns into a message.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = path + " is not JSON";
        return false;
    }
    std::vector<Placed> placed;
    if (!Collect(root, Mat4(1), placed, error)) {
        error = path + ": " + error;
        return false;
    }

    // Head and shoulders, a little from the left (the weapon hand stays behind) and above.
    const Vec3 target{-0.02f, 1.4f, 0}, eye = target + glm::normalize(Vec3{-0.45f, 0.25f, 1.0f}) * 3.0f;
    // The aspect of 1 matches the square raster. At 3 units away, 26 degrees show about 2 * 3 *
    // tan(13) = 1.39 units of height around the target.
    const Mat4 viewProjection =
        glm::perspective(glm::radians(26.0f), 1.0f, 0.1f, 10.0f) * glm::lookAt(eye, target, {0, 1, 0});
    const int samples = size * kSupersample;
    Raster raster(samples);
    raster.Backdrop(subject.backdropInner, subject.backdropOuter);
    for (const Placed& p : placed) {
        const MeshData& mesh = p.model->mesh(MeshDetail::Full);
        const Texture& palette = *p.model->palette();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling;
        // their length changes, hence the normalize before Shade.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.place)));
        std::vector<ShadedVertex> shaded;
        shaded.reserve(mesh.vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            const Vec3 world = Vec3(p.place * Vec4(v.position, 1));
            const Vec4 clip = viewProjection * Vec4(world, 1);
            // The palette is read along its first row by u alone. A u of 1 would land one past the
            // end, so it is held to the last texel: with width 8, 8 becomes 7.
            const std::size_t texel = std::min(static_cast<std::size_t>(v.uv.x * static_cast<float>(palette.width())),
                                               static_cast<std::size_t>(palette.width() - 1));
            const Vec3 albedo =
                Vec3(palette.pixels()[texel * 4], palette.pixels()[texel * 4 + 1], palette.pixels()[texel * 4 + 2]) /
                255.0f * Vec3(p.material.color);
            const Vec3 color = Shade(glm::normalize(normalMatrix * v.normal), glm::normalize(eye - world), albedo,
                                     p.material.emission, p.material.unlit);
            const Vec3 ndc = Vec3(clip) / clip.w;
            // y is flipped because the raster's first row is the top: ndc y = 1 becomes 0. z moves
            // from -1..1 to 0..1, to match the depth buffer's starting value.
            shaded.push_back({{(ndc.x * 0.5f + 0.5f) * static_cast<float>(samples),
                               (0.5f - ndc.y * 0.5f) * static_cast<float>(samples), ndc.z * 0.5f + 0.5f},
                              color});
        }
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            raster.Triangle(shaded[mesh.indices[i]], shaded[mesh.indices[i + 1]], shaded[mesh.indices[i + 2]]);
    }
    out = raster.Resolve();
    return true;
}

}  // namespace qv::modelgen
