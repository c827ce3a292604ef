/*
 * Keeps achievement progress and leaderboard scores in memory and mirrors them to one JSON file.
 * The constructor loads that file, lookups read the maps, and each report changes a map and then
 * writes the whole file again. A file that cannot be read or has the wrong shape is renamed aside
 * and the store starts empty. If the rename fails, _Writable turns false and later saves are
 * refused, so the old file is not overwritten.
 */
#include "game/services/FLocalServiceStore.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"

namespace {

using json = nlohmann::json;

// The file's shape, checked before anything is taken from it.
std::string ProblemOf(const json& root) {
    // An empty result means the shape is right. _Load relies on this: its lookups and number
    // conversions make no checks of their own.
    if (!root.is_object()) return "not a JSON object";
    const auto achievements = root.find("achievements");
    if (achievements == root.end() || !achievements->is_object()) return "\"achievements\" is not an object";
    for (const auto& [id, progress] : achievements->items())
        if (!progress.is_number()) return "an achievement's progress is not a number";
    const auto leaderboards = root.find("leaderboards");
    if (leaderboards == root.end() || !leaderboards->is_object()) return "\"leaderboards\" is not an object";
    for (const auto& [id, scores] : leaderboards->items()) {
        if (!scores.is_array()) return "a leaderboard's scores are not a list";
        for (const json& score : scores)
            if (!score.is_number_integer()) return "a leaderboard score is not an integer";
    }
    return {};
}

}  // namespace

FLocalServiceStore::FLocalServiceStore(std::filesystem::path folder) : _Folder(std::move(folder)) { _Load(); }

double FLocalServiceStore::Progress(const std::string& achievementId) const {
    const auto it = _Progress.find(achievementId);
    return it == _Progress.end() ? 0.0 : it->second;
}

qv::Result<void> FLocalServiceStore::ReportProgress(const std::string& achievementId, double progress) {
    double& kept = _Progress[achievementId];
    // Progress never falls: with 40 kept, a report of 25 leaves 40 and one of 150 is held to 100.
    // A new id starts from 0.
    kept = std::max(kept, std::clamp(progress, 0.0, 100.0));
    return _Save();
}

const std::vector<std::int64_t>& FLocalServiceStore::Scores(const std::string& leaderboardId) const {
    // Gives the returned reference something lasting to point at for an unknown id, without adding
    // an entry to the map.
    static const std::vector<std::int64_t> none;
    const auto it = _Scores.find(leaderboardId);
    return it == _Scores.end() ? none : it->second;
}

qv::Result<void> FLocalServiceStore::ReportScore(const std::string& leaderboardId, std::int64_t score) {
    std::vector<std::int64_t>& scores = _Scores[leaderboardId];
    // The list runs from high to low and a new score goes behind its equals: 200 put into 300,
    // 200, 100 lands third. Cutting the end then drops the lowest.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    if (scores.size() > KeptScores) scores.resize(KeptScores);
    return _Save();
}

void FLocalServiceStore::_Load() {
    std::error_code ec;
    if (!std::filesystem::exists(Path(), ec)) return;
    auto bytes = qv::ReadWholeFile(Path());
    if (!bytes) {
        _KeepDamaged(bytes.error().message);
        return;
    }
    // With exceptions turned off, bad text yields a discarded value, tested next, instead of a
    // throw.
    const json root = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (root.is_discarded()) {
        _KeepDamaged("not JSON");
        return;
    }
    if (const std::string problem = ProblemOf(root); !problem.empty()) {
        _KeepDamaged(problem);
        return;
    }
    // The maps are filled only after the whole file has passed, so a damaged one leaves nothing
    // half loaded.
    for (const auto& [id, progress] : root["achievements"].items()) _Progress[id] = progress.get<double>();
    for (const auto& [id, scores] : root["leaderboards"].items()) {
        std::vector<std::int64_t>& kept = _Scores[id];
        for (const json& score : scores) kept.push_back(score.get<std::int64_t>());
        // The file's order is not relied on: the binary search in ReportScore needs the list from
        // high to low.
        std::sort(kept.begin(), kept.end(), std::greater<>());
        if (kept.size() > KeptScores) kept.resize(KeptScores);
    }
}

qv::Result<void> FLocalServiceStore::_Save() const {
    if (!_Writable) return qv::Error{"the damaged " + Path().string() + " is in the way"};
    // Both objects are written even when empty, because ProblemOf rejects a file that lacks either
    // one.
    json root = {{"achievements", json::object()}, {"leaderboards", json::object()}};
    for (const auto& [id, progress] : _Progress) root["achievements"][id] = progress;
    for (const auto& [id, scores] : _Scores) root["leaderboards"][id] = scores;
    const std::string text = root.dump(2) + "\n";
    std::error_code ec;
    // A failure here is not tested by itself; the write below then reports it. The maps keep the
    // new values even if the save fails.
    std::filesystem::create_directories(_Folder, ec);
    auto written =
        qv::WriteFileAtomic(Path(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written) qv::Log::Error("Local game service: " + Path().string() + " not saved: " + written.error().message);
    return written;
}

void FLocalServiceStore::_KeepDamaged(const std::string& problem) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path kept = Path();
    // The seconds since the epoch are added to the full file name, so files set aside at different
    // times keep separate names.
    kept += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(Path(), kept, ec);
    // After a successful rename the path is free and saving may go on.
    _Writable = !ec;
    qv::Log::Error(
        "Local game service: " + Path().string() + " cannot be read (" + problem + "); " +
        (ec ? std::string("it could not be kept aside and is left as it is") : "kept as " + kept.filename().string()) +
        "; starting with no achievements or scores");
}
