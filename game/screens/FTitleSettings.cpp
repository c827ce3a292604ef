/*
 * Builds the title's settings in layers: the defaults of the struct, then the JSON file of the
 * assets, then the one in the save folder. Load() passes each text to Apply, which hands every
 * known key to Read, so a file needs to name just the values it changes. The timeout is clamped
 * last, after both layers.
 */
#include "game/screens/FTitleSettings.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"
#include "game/frame/Constant.h"

namespace {

template <class T>
void Read(const nlohmann::json& json, const char* key, T& into, const std::string& source) {
    // A missing key is normal and keeps the value of the earlier layer.
    if (!json.contains(key)) return;
    try {
        // get() throws before the assignment on a wrong type, so the old value stays and the other
        // keys are still read.
        into = json.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        qv::Log::Error(source + ": \"" + key + "\" has the wrong type; kept " + nlohmann::json(into).dump());
    }
}

void Apply(const std::string& text, const std::string& source, FTitleSettings& settings) {
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        qv::Log::Error(source + ": not a JSON object; ignored");
        return;
    }
    Read(json, "appVersion", settings.AppVersion, source);
    Read(json, "versionServer", settings.VersionServer, source);
    Read(json, "versionPath", settings.VersionPath, source);
    Read(json, "versionTimeoutSec", settings.VersionTimeoutSec, source);
    Read(json, "storePageBase", settings.StorePageBase, source);
    Read(json, "storePackage", settings.StorePackage, source);
}

}  // namespace

FTitleSettings FTitleSettings::Load() {
    FTitleSettings settings;
    const std::string assetPath = std::string("ProjectSettings/") + FileName;
    if (auto text = qv::Resources::LoadText(assetPath)) Apply(*text, assetPath, settings);
    const std::filesystem::path local = std::filesystem::path(Constant::GetRelativeAssetPath()) / FileName;
    std::error_code ec;
    // The error_code form does not throw; a failed query counts as no file.
    if (std::filesystem::exists(local, ec)) {
        auto bytes = qv::ReadWholeFile(local, 64 * 1024);
        if (bytes) Apply(std::string(bytes->begin(), bytes->end()), local.string(), settings);
        else qv::Log::Error(local.string() + ": cannot be read; ignored");
    }
    // The check must never hold the title for long, whatever a settings file says.
    settings.VersionTimeoutSec = std::clamp(settings.VersionTimeoutSec, MinTimeoutSec, MaxTimeoutSec);
    return settings;
}
