/*
 * Turns the planet looks JSON into FPlanetLook values and picks one by planet level. ForPlanet
 * asks All, which loads the text on first use and hands it to Parse; Parse reads each entry
 * through a Reader that checks the fields and remembers whether one failed. Fields start from the
 * struct defaults, so an absent optional key simply keeps its default, while a wrong value drops
 * the planet or prop it belongs to.
 */
#include "game/stage/FPlanetLook.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kPath = "InGame/Stage/PlanetLooks";

using Json = nlohmann::json;

struct Reader {
    // Held by reference, so the string must outlive the reader.
    const std::string& source;
    std::string where;
    bool ok = true;

    // Only records the problem and lets reading go on, so a single pass reports every bad field
    // the reader meets. The caller looks at ok at the end.
    void Fail(const std::string& key, const std::string& expected) {
        qv::Log::Error(source + ": " + where + " \"" + key + "\" must be " + expected);
        ok = false;
    }

    // Leaves the target untouched on a missing or malformed value. For example, "#FF8000" splits
    // into 255, 128 and 0 and becomes about (1, 0.5, 0).
    void Color(const Json& json, const char* key, qv::Vec3& into) {
        if (!json.contains(key)) return;
        const Json& v = json[key];
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        // This check has to precede stoul, which throws on text that has no leading hex digits and
        // would quietly stop at a bad digit further on.
        if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return Fail(key, "a colour \"#rrggbb\"");
        const unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
        into = qv::Vec3((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF) / 255.0f;
    }

    void Number(const Json& json, const char* key, float& into, float lo, float hi) {
        if (!json.contains(key)) return;
        if (!json[key].is_number() || json[key].get<float>() < lo || json[key].get<float>() > hi)
            return Fail(key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        into = json[key].get<float>();
    }

    template <int N, class V>
    void Numbers(const Json& json, const char* key, V& into, float lo, float hi) {
        if (!json.contains(key)) return;
        const Json& v = json[key];
        // The length is compared before any element is copied, so the loop below cannot index past
        // the array, and a list with one bad number changes nothing.
        if (!v.is_array() || v.size() != N || !std::all_of(v.begin(), v.end(), [&](const Json& x) {
                return x.is_number() && x.get<float>() >= lo && x.get<float>() <= hi;
            }))
            return Fail(key, std::to_string(N) + " numbers from " + std::to_string(lo) + " to " + std::to_string(hi));
        for (int i = 0; i < N; ++i) into[i] = v[static_cast<std::size_t>(i)].get<float>();
    }

    // Unlike the other fields, the mesh is required: a missing or non-text name becomes empty,
    // matches no entry and fails.
    void Mesh(const Json& json, qv::PrimitiveMesh& into) {
        static const std::pair<const char*, qv::PrimitiveMesh> kNames[] = {
            {"Rock", qv::PrimitiveMesh::Rock}, {"Crystal", qv::PrimitiveMesh::Crystal},
            {"Tuft", qv::PrimitiveMesh::Tuft}, {"Sphere", qv::PrimitiveMesh::Sphere},
            {"Cone", qv::PrimitiveMesh::Cone}, {"Cylinder", qv::PrimitiveMesh::Cylinder},
            {"Box", qv::PrimitiveMesh::Box}};
        const std::string name =
            json.contains("mesh") && json["mesh"].is_string() ? json["mesh"].get<std::string>() : "";
        for (const auto& [n, mesh] : kNames)
            if (name == n) {
                into = mesh;
                return;
            }
        Fail("mesh", "one of Rock, Crystal, Tuft, Sphere, Cone, Cylinder, Box");
    }
};

FPlanetProp ReadProp(const Json& json, Reader& r) {
    FPlanetProp p;
    r.Mesh(json, p.Mesh);
    // The colour is read as three channels starting from the default, then stored with alpha 1, as
    // the file has no way to set alpha.
    qv::Vec3 color(p.Color);
    r.Color(json, "color", color);
    p.Color = qv::Vec4(color, 1);
    r.Color(json, "emission", p.Emission);
    r.Number(json, "colorJitter", p.ColorJitter, 0, 1);
    r.Numbers<2>(json, "scale", p.Scale, 0.01f, 20);
    r.Numbers<3>(json, "stretch", p.Stretch, 0.01f, 20);
    r.Number(json, "perHundredSquareMeters", p.PerHundredSquareMeters, 0, 100);
    if (json.contains("onEdge")) {
        if (json["onEdge"].is_boolean()) p.OnEdge = json["onEdge"].get<bool>();
        else r.Fail("onEdge", "true or false");
    }
    // The two sizes may come in either order: [3, 1] is stored as (1, 3), which keeps x the
    // smallest and y the largest.
    p.Scale = {std::min(p.Scale.x, p.Scale.y), std::max(p.Scale.x, p.Scale.y)};
    return p;
}

}  // namespace

std::vector<FPlanetLook> FPlanetLook::Parse(const std::string& text, const std::string& source) {
    std::vector<FPlanetLook> looks;
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.contains("planets") || !json["planets"].is_array()) {
        qv::Log::Error(source + ": not a JSON object with a list \"planets\"");
        return looks;
    }
    for (std::size_t i = 0; i < json["planets"].size(); ++i) {
        const Json& entry = json["planets"][i];
        Reader r{source, "planet " + std::to_string(i + 1)};
        if (!entry.is_object()) {
            r.Fail("entry", "an object");
            continue;
        }
        FPlanetLook look;
        if (entry.contains("name") && entry["name"].is_string()) look.Name = entry["name"].get<std::string>();
        r.Color(entry, "groundDark", look.GroundDark);
        r.Color(entry, "groundLight", look.GroundLight);
        r.Color(entry, "speck", look.Speck);
        r.Color(entry, "arenaDark", look.ArenaDark);
        r.Color(entry, "arenaLight", look.ArenaLight);
        r.Color(entry, "edgeTint", look.EdgeTint);
        r.Color(entry, "obstacleTint", look.ObstacleTint);
        r.Color(entry, "light", look.LightColor);
        r.Color(entry, "ambient", look.AmbientColor);
        if (entry.contains("props") && entry["props"].is_array())
            for (std::size_t p = 0; p < entry["props"].size(); ++p) {
                // A prop has its own reader, so a bad one is left out without costing the planet
                // its place. Its messages read like "planet 2, prop 3".
                Reader pr{source, r.where + ", prop " + std::to_string(p + 1)};
                FPlanetProp prop = ReadProp(entry["props"][p], pr);
                if (pr.ok) look.Props.push_back(prop);
            }
        // Planet levels follow positions in this list, so leaving out an entry moves the later
        // ones up by one level.
        if (r.ok) looks.push_back(std::move(look));
    }
    return looks;
}

const std::vector<FPlanetLook>& FPlanetLook::All() {
    // The result is kept for the life of the program, including the empty list of a missing file,
    // so the error is logged once and loading is not tried again.
    static const std::vector<FPlanetLook> looks = [] {
        auto text = qv::Resources::LoadText(kPath);
        if (!text) {
            qv::Log::Error(std::string(kPath) + " is missing: every planet keeps the plain look");
            return std::vector<FPlanetLook>{};
        }
        return Parse(*text, kPath);
    }();
    return looks;
}

const FPlanetLook& FPlanetLook::ForPlanet(int planetLevel) {
    static const FPlanetLook plain;
    const std::vector<FPlanetLook>& all = All();
    // Also keeps the remainder below from dividing by zero.
    if (all.empty()) return plain;
    const int count = static_cast<int>(all.size());
    // Levels below 1 count as 1. With three looks, level 3 takes index 2 and level 4 wraps round
    // to index 0.
    return all[static_cast<std::size_t>(((std::max(planetLevel, 1) - 1) % count))];
}
