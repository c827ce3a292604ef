// The template and scene loader on any text: both parsers, and whatever parses built into a headless
// engine (objects, components, field values and links, then activation: Awake and OnEnable run).
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    const std::string_view json = qv::fuzz::Text(data, size);

    std::unique_ptr<qv::Template> parsed;
    const qv::ParseResult asTemplate = qv::ParseTemplate(json, "fuzz", parsed);
    qv::SceneDescription scene;
    const qv::ParseResult asScene = qv::ParseScene(json, "fuzz", scene);
    if (!asTemplate && !asScene) return 0;

    qv::Engine engine;
    if (asTemplate) qv::Resources::Instantiate(*parsed);
    if (asScene) engine.scenes().LoadSceneFromText("Fuzz", json);
    return 0;
}
