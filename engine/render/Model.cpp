/*
 * Builds models of several colours out of primitives and loads them from assets. Load tries the
 * cache, then reads the fields, has PartsFromFields turn them into parts and caches the model only
 * if all of that worked. The constructor's order matters: the palette comes first because vertices
 * point at its texels, then a rough bound that sets the segment counts, then one merged mesh per
 * detail level, and last the final bound, measured on the first of those meshes.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace qv {

namespace {

// A static inside a function is built on first use, so code that runs during static initialisation
// can already reach it. The transparent comparator lets Load search with a string_view without
// making a string.
std::map<std::string, ModelRef, std::less<>>& Cache() {
    static std::map<std::string, ModelRef, std::less<>> cache;
    return cache;
}

// The variable exists for the side effect of its initialiser. Clearing drops only the cache's
// references: a model still held elsewhere lives on, and the next Load of its path builds a
// separate one.
[[maybe_unused]] const bool kCacheRegistered = [] {
    Resources::AddCacheClearer([] { Cache().clear(); });
    return true;
}();

// Planes are left out, so an asset cannot name one as a part. The error text in PartsFromFields
// repeats these names and has to change with them.
constexpr std::pair<std::string_view, PrimitiveMesh> kShapes[] = {{"box", PrimitiveMesh::Box},
                                                                  {"sphere", PrimitiveMesh::Sphere},
                                                                  {"capsule", PrimitiveMesh::Capsule},
                                                                  {"cylinder", PrimitiveMesh::Cylinder},
                                                                  {"cone", PrimitiveMesh::Cone}};

// Appends a primitive placed by `place`, its vertices sampling texel `u` of the palette.
void AppendPart(MeshData& out, const MeshData& shape, const Mat4& place, float u) {
    // The shape's indices count from its own first vertex; after 24 vertices already in the mesh,
    // its index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    for (const MeshVertex& v : shape.vertices)
        out.vertices.push_back({Vec3(place * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), {u, 0.5f}});
    // A mirrored part turns its triangles' winding; swapping two corners keeps them facing out.
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const std::uint32_t a = base + shape.indices[i], b = base + shape.indices[i + 1],
                            c = base + shape.indices[i + 2];
        out.indices.insert(out.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

// Segments around a part's round sides: enough that its outline strays about a pixel from the true curve
// at the size the detail level is drawn at (kDrawnRadius), so small parts (eyes, claws) stay cheap.
int SegmentsFor(const Model::Part& p, float modelRadius, MeshDetail detail) {
    // A polygon of n corners strays r (1 - cos(pi / n)) from its circle, and setting that to one
    // pixel gives n = pi / acos(1 - 1 / r). A part of scale 1 in a model of radius 1, drawn at 160
    // pixels, has r = 80 and gets 20 segments; drawn at 16 it has r = 8 and gets 7. Mirrored parts
    // count by the size of their scale, and shapes other than spheres are round only across x and
    // z.
    const Vec3 s = glm::abs(p.scale);
    const float round = 0.5f * (p.shape == PrimitiveMesh::Sphere ? std::max({s.x, s.y, s.z}) : std::max(s.x, s.z));
    const float pixels = Model::kDrawnRadius[static_cast<std::size_t>(detail)] * round / std::max(modelRadius, 1e-4f);
    // Under half a pixel, 1 - 1 / pixels drops below -1 and acos has no result, so small parts
    // leave here with the minimum.
    if (pixels <= 1) return 4;
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / std::acos(1 - 1 / pixels))), 4, 24);
}

}  // namespace

Model::Model(std::string name, const std::vector<Part>& parts) : name_(std::move(name)) {
    std::vector<Vec4> colors;
    // Equal colours share one texel, in order of first appearance; the mesh loop below searches
    // this list again to find a part's texel.
    for (const Part& p : parts)
        if (std::find(colors.begin(), colors.end(), p.color) == colors.end()) colors.push_back(p.color);
    // A model without parts still gets a palette one texel wide.
    if (colors.empty()) colors.push_back({1, 1, 1, 1});
    palette_ = std::make_shared<Texture>("Model:" + name_, static_cast<int>(colors.size()), 1);
    palette_->smooth = false;
    auto& pixels = palette_->pixels();
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (int c = 0; c < 4; ++c)
            pixels[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::clamp(colors[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);

    const auto placeOf = [](const Part& p) {
        return glm::translate(Mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1), p.scale);
    };
    // The segment counts need the model's radius before its meshes exist, so it is measured on
    // tiny shapes first. The flag starts the box at the first vertex; starting from zero would
    // pull the origin into a model placed away from it.
    Vec3 lo{0}, hi{0};
    bool first = true;
    for (const Part& p : parts)
        for (const MeshVertex& v : PrimitiveMeshData(p.shape, MeshDetail::Tiny).vertices) {
            const Vec3 at = Vec3(placeOf(p) * Vec4(v.position, 1));
            lo = first ? at : glm::min(lo, at);
            hi = first ? at : glm::max(hi, at);
            first = false;
        }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.radius = glm::distance(lo, hi) * 0.5f;

    for (int d = 0; d < kMeshDetailCount; ++d)
        for (const Part& p : parts) {
            // The half added to the texel below aims at its centre: the third of four colours is
            // sampled at 2.5 / 4 = 0.625, clear of its neighbours.
            const auto texel = static_cast<float>(std::find(colors.begin(), colors.end(), p.color) - colors.begin());
            const int segments = SegmentsFor(p, bounds_.radius, static_cast<MeshDetail>(d));
            AppendPart(meshes_[static_cast<std::size_t>(d)],
                       BuildPrimitiveMesh(p.shape, segments, std::max(1, segments / 3)), placeOf(p),
                       (texel + 0.5f) / static_cast<float>(colors.size()));
        }

    // Replaces the rough bound, since finer round shapes can reach further out than the tiny ones
    // it was measured on.
    bounds_ = BoundsOf(meshes_[0]);
}

// Stops at the first error and puts the part's index in front of the message. Parts read before it
// stay in the output, so a caller must discard the list on failure, as Load does. Fields that are
// left out keep the defaults of Part.
bool Model::PartsFromFields(const FieldValue& value, std::vector<Part>& out, std::string& error) {
    const FieldValue* parts = value.Member("parts");
    if (!parts || parts->kind != FieldValue::Kind::Array)
        return FieldTypeError(parts ? *parts : value, "a \"parts\" array", error);
    LinkResolver unused;
    for (std::size_t i = 0; i < parts->items.size(); ++i) {
        const FieldValue& item = parts->items[i];
        const std::string where = "part " + std::to_string(i);
        if (item.kind != FieldValue::Kind::Object) {
            FieldTypeError(item, "an object", error);
            error = where + ": " + error;
            return false;
        }
        Part part;
        for (const auto& [key, v] : item.members) {
            bool ok = true;
            if (key == "shape") {
                // Starts as a failure, so a value that is no string and a name not in the table
                // end in the same message.
                ok = false;
                for (const auto& [name, shape] : kShapes)
                    if (v.kind == FieldValue::Kind::String && name == v.text) {
                        part.shape = shape;
                        ok = true;
                    }
                if (!ok) error = "\"shape\" is none of box, sphere, capsule, cylinder, cone";
            } else if (key == "position") {
                ok = FieldTraits<Vec3>::Assign(part.position, v, unused, error);
            } else if (key == "rotation") {
                ok = FieldTraits<Quat>::Assign(part.rotation, v, unused, error);
            } else if (key == "scale") {
                ok = FieldTraits<Vec3>::Assign(part.scale, v, unused, error);
            } else if (key == "color") {
                ok = FieldTraits<Vec4>::Assign(part.color, v, unused, error);
            } else {
                // Refusing unknown keys makes a misspelt field an error instead of a silent
                // default.
                error = "unknown field \"" + key + "\"";
                ok = false;
            }
            if (!ok) {
                error = where + ": " + error;
                return false;
            }
        }
        out.push_back(part);
    }
    return true;
}

ModelRef Model::Load(std::string_view path) {
    // Only successes are stored, so a path that failed is read again on the next call.
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    FieldValue value;
    if (!LoadFieldAsset(path, "Model", value)) return nullptr;
    std::vector<Part> parts;
    if (std::string error; !PartsFromFields(value, parts, error)) {
        Log::Error("Model " + std::string(path) + ": " + error);
        return nullptr;
    }
    ModelRef model = std::make_shared<Model>(std::string(path), parts);
    Cache().emplace(std::string(path), model);
    return model;
}

// A value of the wrong kind leaves the target untouched, while a failed load sets it to null.
bool FieldTraits<ModelRef>::Assign(ModelRef& out, const FieldValue& v, LinkResolver&, std::string& error) {
    if (v.kind != FieldValue::Kind::String) return FieldTypeError(v, "a model path", error);
    out = Model::Load(v.text);
    if (!out) error = "model \"" + v.text + "\" could not be loaded";
    return out != nullptr;
}

}  // namespace qv
