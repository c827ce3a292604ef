#pragma once
#include <string>

#include "ProgramVersion.h"

// What the title needs to know about the release: the installed version, the web server that
// publishes the store's current version, and the store page of the game.
struct FTitleSettings {
    static constexpr const char* FileName = "title.json";

    // The release this program was built as; a settings file may stand in another (a test of the check).
    std::string AppVersion = qv::kProgramVersion;
    // "http://host:port"; empty skips the store-version check.
    std::string VersionServer;
    std::string VersionPath = "/game/Quorvane.txt";
    // The whole check, from the first lookup to the last byte of the reply; held within the bounds
    // below, so no server and no settings file can hold the title longer.
    static constexpr float MinTimeoutSec = 0.1f;
    static constexpr float MaxTimeoutSec = 5.0f;
    float VersionTimeoutSec = 3.0f;
    std::string StorePageBase = "market://details?id=";
    std::string StorePackage = "com.quorvane.game";

    // "ProjectSettings/title.json" of the assets, then the same file in the save folder, whose
    // keys win (a build for a test server ships none). A broken file is reported and skipped.
    static FTitleSettings Load();
    std::string StorePage() const { return StorePageBase + StorePackage; }
};
