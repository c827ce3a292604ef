#include <chrono>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/quorvane/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/net/PlatformHttpClient.h"
#include "engine/persist/UserFolders.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/FAutoPlayRun.h"
#include "game/autoplay/UAutoPlay.h"
#include "game/frame/Constant.h"
#include "game/frame/FFunc.h"

namespace {

constexpr double kHeadlessFrameDelta = 1.0 / 60.0;  // without the bot; the bot plays the balance runs' frames
constexpr int kHeadlessDefaultFrames = 600;         // a headless run must end by itself
// A headless autoplay run ends with its goal; this only stops a bot that got stuck (30 game minutes).
constexpr int kHeadlessAutoPlayMaxFrames = static_cast<int>(30 * 60 / kAutoPlayFrameSeconds);
constexpr const char* kFirstScene = "Title";
constexpr const char* kAppId = "com.quorvane.game";  // the desktop entry's name (packaging/)
constexpr const char* kWindowIcon = "Common/Icon/AppIcon_64";

// The game's own folder of what it keeps between runs that is no save: the log, the window's size.
std::filesystem::path StateFolder() {
    const std::filesystem::path folder = qv::UserFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? folder : folder / "quorvane";
}

// Opens the window; false (after saying why) when this machine has no display for one.
bool OpenWindow(const ProgramOptions& options, qv::Engine& engine) {
    if (!options.screenshot.empty()) {
        std::string why;
        if (!qv::EnsureVirtualDisplay(why)) qv::Log::Warning("No display for the screenshot: " + why);
    }
    qv::WindowOptions window;
    window.fullscreen = options.fullscreen;
    window.appId = kAppId;
    window.icon = kWindowIcon;
    // A screenshot shows the usual window and leaves the player's own size alone.
    if (options.screenshot.empty() && !StateFolder().empty()) window.stateFile = StateFolder() / "window.json";
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    auto platform = qv::CreateWindowPlatform(engine, window);
    if (!platform) return false;
    engine.SetPlatform(std::move(platform));
    // Draws every frame, even of a scene with nothing to show yet; only a screenshot run keeps a copy of each.
    engine.GetSystem<qv::RenderSystem>().keepFrames = !options.screenshot.empty();
    return true;
}

// The bot plays from the first scene on and prints one line per run; a headless bot goes back to the
// lobby once unless the command line says where to stop, a bot in a window plays on.
UAutoPlay* StartAutoPlay(const ProgramOptions& options, bool headless) {
    UAutoPlay* bot = qv::GameObject::Create("AutoPlay")->AddComponent<UAutoPlay>();
    if (auto goal = FAutoPlayGoal::Parse(options.until)) bot->Goal = *goal;
    else bot->Goal.Kind = headless ? FAutoPlayGoal::eKIND::Lobby : FAutoPlayGoal::eKIND::Forever;
    bot->RunBase.Seed = options.seed.value_or(0);
    bot->OnRunFinished = [](const FAutoPlayRunRecord& record) {
        std::puts(FormatAutoPlaySummary(record).c_str());
        std::fflush(stdout);
    };
    return bot;
}

// Warnings and errors are kept in the state folder as well, for a player who started the game from a
// menu and never saw a terminal.
void KeepLogFile() {
    if (StateFolder().empty()) return;
    std::string error;
    if (!qv::Log::SetFile(StateFolder() / "quorvane.log", error))
        std::fprintf(stderr, "Warnings are not kept in a log file: %s\n", error.c_str());
}

void PrintStatistics(std::uint64_t frames, qv::Engine& engine, double wallSeconds) {
    std::printf("frames: %llu, simulated: %.3f s, wall: %.3f s\n", static_cast<unsigned long long>(frames),
                engine.clock().time, wallSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    KeepLogFile();
    if (options.seed) qv::Random::Seed(*options.seed);
    if (!options.dataDir.empty()) Constant::SetDataFolder(options.dataDir);
    // The game still runs without a writable folder; the player is told that nothing will be kept.
    if (auto folder = FFunc::CheckDataFolder(); !folder)
        std::fprintf(stderr, "Progress cannot be saved: %s\n", folder.error().message.c_str());

    qv::EngineOptions engineOptions;
    engineOptions.dev = options.dev;
    engineOptions.language = options.language.empty() ? qv::SystemLanguage() : options.language;
    qv::Engine engine(engineOptions);
    engine.SetHttpClient(qv::CreatePlatformHttpClient());
    qv::InstallQuitSignalHandlers();

    bool headless = options.headless;
    if (!headless && !OpenWindow(options, engine)) {
        // What ./run does on a machine without a display, in the same words.
        std::puts("No display found: running a headless autoplay game instead.");
        headless = true;
        options.autoplay = true;
    }
    engine.options().headless = headless;
    const auto share = [](int pixels, int of) { return static_cast<float>(pixels) / static_cast<float>(of); };
    engine.screen().safeInsets = {
        share(options.safeLeft, options.windowWidth), share(options.safeBottom, options.windowHeight),
        share(options.safeRight, options.windowWidth), share(options.safeTop, options.windowHeight)};
    if (headless) qv::Log::SetMinimumLevel(qv::LogLevel::Warning);

    if (!engine.scenes().LoadScene(kFirstScene)) return 1;
    if (options.autoplay && headless) std::puts("Autoplay: the bot plays title, lobby, stage and result headless.");
    const UAutoPlay* bot = options.autoplay ? StartAutoPlay(options, headless) : nullptr;

    qv::LoopOptions loop;
    if (headless) {
        const int defaultFrames = bot ? kHeadlessAutoPlayMaxFrames : kHeadlessDefaultFrames;
        loop.maxFrames = static_cast<std::uint64_t>(options.frames.value_or(defaultFrames));
        loop.fixedDelta = bot ? kAutoPlayFrameSeconds : kHeadlessFrameDelta;
    } else if (options.frames) {
        loop.maxFrames = static_cast<std::uint64_t>(*options.frames);
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const std::uint64_t frames = qv::RunMainLoop(engine, loop);
    PrintStatistics(frames, engine,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    // A bot that ran out of frames before its goal only fails when no frame limit was asked for.
    if (bot && headless && !bot->IsDone() && !options.frames) {
        std::fprintf(stderr, "Autoplay did not reach its goal in %llu frames\n",
                     static_cast<unsigned long long>(frames));
        return 1;
    }

    if (!options.screenshot.empty()) {
        if (headless) {
            qv::Log::Error("No screenshot in a headless run: " + options.screenshot);
            return 1;
        }
        if (!engine.GetSystem<qv::RenderSystem>().SaveScreenshot(options.screenshot)) return 1;
    }
    return 0;
}
