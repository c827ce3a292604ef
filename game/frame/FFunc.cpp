/*
 * Saves and loads versioned records in the data folder, and finds ground points by casting rays
 * straight down. A save passes a name check, serialization, the folder lock and an atomic write; a
 * load reads the version stamp first and the record only when the stamp matches. The ground
 * finders and Raycast share one caster, so replacing it redirects them all. Small helpers for
 * chance rolls, near-zero tests and layers use neither the files nor the caster.
 */
#include "game/frame/FFunc.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/persist/FolderLock.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "game/frame/Constant.h"
#include "game/frame/IRayCaster.h"
#include "game/frame/PhysicsLayer.h"

namespace {

// Both random finders try this many points before they use their fallback.
constexpr int kRandomPointAttempts = 21;
constexpr float kRayStartHeight = 50.0f;
// Twice the start height: a random ray starting at y = 50 ends at y = -50, so ground outside that
// band is not found.
constexpr float kRayLength = 100.0f;
constexpr float kPlayerGroundLift = 0.1f;
const qv::Vec3 kDown{0, -1, 0};

// Save files are plain names inside the data folder; anything else could land elsewhere.
bool IsPlainFileName(const std::string& name) {
    // A NUL inside the name would end it early once it became a C string, so the file opened would
    // not be the name checked.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// "1.1.0": three groups of at most four digits.
bool IsVersionStamp(const std::string& stamp) {
    // Counts the dots passed, so three groups end at 2. "1..0" fails at its second dot because no
    // digit precedes it, and "1.1." fails at the end for the same reason.
    int groups = 0;
    std::size_t digits = 0;
    for (const char c : stamp) {
        if (c >= '0' && c <= '9') {
            if (++digits > 4) return false;
        } else if (c == '.' && digits > 0 && groups < 2) {
            ++groups;
            digits = 0;
        } else {
            return false;
        }
    }
    return groups == 2 && digits > 0;
}

std::string PointText(const qv::Vec3& p) {
    char text[96];
    // snprintf stops at the buffer's end, so huge coordinates give a shortened text instead of an
    // overrun.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

void FFunc::SetRayCaster(std::shared_ptr<const IRayCaster> caster) { _rayCaster = std::move(caster); }

bool FFunc::Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance, std::uint32_t mask,
                    FRayHit& hit) {
    return _rayCaster && _rayCaster->Raycast(origin, direction, maxDistance, mask, hit);
}

std::string FFunc::LocalPath(const std::string& name) { return Constant::GetRelativeAssetPath() + "/" + name; }

qv::Result<void> FFunc::CheckDataFolder(qv::FileIo& io) {
    const std::filesystem::path folder = Constant::GetRelativeAssetPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return qv::Error{"The save folder " + folder.string() + " cannot be created: " + ec.message()};
    const std::filesystem::path probe = folder / ".write-check";
    const std::uint8_t byte = 0;
    // Uses the same atomic write as a real save, so whatever would stop a save there shows up
    // here.
    auto written = qv::WriteFileAtomic(probe, std::span(&byte, 1), io);
    if (!written)
        return qv::Error{"The save folder " + folder.string() + " cannot be written: " + written.error().message};
    // The removal's error is ignored, since the write has already answered the question.
    std::filesystem::remove(probe, ec);
    if (auto locked = qv::LockFolder(folder); !locked)
        return qv::Error{"The save folder cannot be used: " + locked.error().message};
    return {};
}

FLoadLocalResult FFunc::_Damaged(const std::string& name, const std::string& problem) {
    return {FLoadLocalResult::eSTATUS::Damaged, LocalPath(name) + ": " + problem};
}

qv::Result<void> FFunc::SaveLocalValue(const std::string& name, const qv::nrbf::Value& record,
                                       const std::string& version, qv::FileIo& io) {
    if (!IsPlainFileName(name)) return qv::Error{"not a save file name: \"" + name + "\""};
    // The stamp must come first and the record second, because LoadLocalValue reads them by
    // position. Serializing before the folder is touched means a record that cannot be written
    // leaves the disk as it was.
    auto bytes = qv::nrbf::Write({qv::nrbf::Value(version), record});
    if (!bytes) return qv::Error{LocalPath(name) + ": " + bytes.error().message};
    const std::filesystem::path folder = Constant::GetRelativeAssetPath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return qv::Error{folder.string() + ": " + ec.message()};
    // Two games saving into one folder would undo each other's progress.
    if (auto locked = qv::LockFolder(folder); !locked) return locked.error();
    return qv::WriteFileAtomic(LocalPath(name), *bytes, io);
}

FLoadLocalResult FFunc::LoadLocalValue(const std::string& name, const std::string& version, qv::nrbf::Value& record) {
    if (!IsPlainFileName(name)) return {FLoadLocalResult::eSTATUS::Damaged, "not a save file name: \"" + name + "\""};
    const std::string path = LocalPath(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {FLoadLocalResult::eSTATUS::Missing, {}};
    auto bytes = qv::ReadWholeFile(path);
    if (!bytes) return _Damaged(name, bytes.error().message);

    // Only the stamp is read here, so a record laid out by another version can be reported as
    // VersionMismatch even if it would not parse.
    auto head = qv::nrbf::Read(*bytes, 1);
    if (!head) return _Damaged(name, head.error().message);
    auto stamp = head->roots.front().AsString();
    if (!stamp) return _Damaged(name, "the version stamp is not a text");
    if (*stamp != version) {
        // Only a stamp that reads as a version is another version; anything else is damage.
        if (!IsVersionStamp(*stamp)) return _Damaged(name, "the version stamp is not a version");
        qv::Log::Info(name + " 버젼이 맞지 않습니다.");
        return {FLoadLocalResult::eSTATUS::VersionMismatch, *stamp};
    }
    // This read starts again from the beginning, so the stamp is root 0 and the record root 1.
    // `record` is assigned only after it succeeds, which leaves the caller's value alone on
    // failure.
    auto both = qv::nrbf::Read(*bytes, 2);
    if (!both) return _Damaged(name, both.error().message);
    record = both->roots[1];
    return {FLoadLocalResult::eSTATUS::Loaded, {}};
}

bool FFunc::IsInPercente(float rate) {
    // A rate of 0.25 gives 250, so rolls 0 to 249 win. Rates below 0.001 truncate to 0 and never
    // win; 1 or more always wins.
    const int threshold = static_cast<int>(rate * 1000.0f);
    return qv::Random::Range(0, 1000) < threshold;
}

// Compares the squared length, so the constant bounds the square of the distance, not the distance
// itself.
bool FFunc::IsZero(const qv::Vec3& v) { return glm::dot(v, v) < Constant::FLOAT_SMALL_NUMBER; }

bool FFunc::IsZero(const qv::Vec2& v) { return glm::dot(v, v) < Constant::FLOAT_SMALL_NUMBER; }

void FFunc::SetLayer(qv::GameObject* obj, int layer) {
    if (!obj) return;
    obj->SetLayer(layer);
    // Recurses through the whole subtree, overwriting any layer a child had of its own.
    for (qv::Transform* child : obj->transform().children()) SetLayer(&child->gameObject(), layer);
}

namespace {
// A missing caster counts as a miss, which sends the finders to their fallbacks.
bool CastDown(const std::shared_ptr<const IRayCaster>& caster, const qv::Vec3& start, std::uint32_t mask,
              FRayHit& hit) {
    return caster && caster->Raycast(start, kDown, kRayLength, mask, hit);
}
// x and z are drawn separately, so the points fill a square: with radius 5 a corner lies about
// 7.07 from the origin. The origin's height is ignored.
qv::Vec3 RandomStart(const qv::Vec3& origin, float radius) {
    return {origin.x + qv::Random::Range(-radius, radius), kRayStartHeight,
            origin.z + qv::Random::Range(-radius, radius)};
}
}  // namespace

qv::Vec3 FFunc::GetGroundPosition(const qv::Vec3& pos, bool isPlayer) {
    // Starts relative to `pos`, unlike the random finders, so the ray covers 50 above to 50 below
    // it at any height.
    const qv::Vec3 start{pos.x, pos.y + kRayStartHeight, pos.z};
    FRayHit hit;
    if (CastDown(_rayCaster, start, PhysicsLayer::Mask_Ground, hit) && hit.layer == PhysicsLayer::Ground) {
        if (isPlayer) hit.point.y += kPlayerGroundLift;
        return hit.point;
    }
    assert_cs::set(false, "땅위치 못참음 : " + PointText(start));
    return {0, 0, 0};
}

qv::Vec3 FFunc::GetRandomRaycast(const qv::Vec3& origin, float radius, std::uint32_t layermask) {
    for (int attempt = 0; attempt < kRandomPointAttempts; ++attempt) {
        FRayHit hit;
        // The ray is not limited to `layermask`; the layer is checked on what it hit. Ground under
        // an obstacle of another layer is thus rejected and a new point is tried, rather than
        // found through the obstacle.
        if (CastDown(_rayCaster, RandomStart(origin, radius), PhysicsLayer::Mask_AllButTransparentWall, hit) &&
            (layermask & PhysicsLayer::Bit(hit.layer)) != 0)
            return hit.point;
    }
    qv::Log::Info("====== 위치 못찾음 ==============");
    return origin;
}

qv::Vec3 FFunc::GetRandomGround(const qv::Vec3& origin, float radius) {
    // Without a caster the mask does not matter: each attempt misses and the fallback reports the
    // failure.
    const std::uint32_t mask = _rayCaster ? _rayCaster->DefaultRaycastMask() : 0;
    for (int attempt = 0; attempt < kRandomPointAttempts; ++attempt) {
        FRayHit hit;
        if (CastDown(_rayCaster, RandomStart(origin, radius), mask, hit) && hit.layer == PhysicsLayer::Ground)
            return hit.point;
    }
    // This last cast starts from the origin's own height and can still end in the reported zero
    // position.
    return GetGroundPosition(origin, false);
}
