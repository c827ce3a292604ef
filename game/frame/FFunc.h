#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/NrbfValue.h"
#include "engine/persist/Result.h"
#include "game/frame/FPhysicsRayCaster.h"
#include "game/frame/assert_cs.h"

namespace qv {
class GameObject;
}
class IRayCaster;
struct FRayHit;

// A record kept in a local save file: it turns itself into the object graph of the save format
// and back, checking its class and members. It reads back from the stored value, or from the
// stored object when its root must be a class record.
template <class T>
concept FLocalRecord = requires(const T& record) {
    { record.ToNrbf() } -> std::convertible_to<qv::nrbf::Value>;
}
&&(
    requires(const qv::nrbf::Value& value) {
        { T::FromNrbf(value) } -> std::same_as<qv::Result<T>>;
    } ||
    requires(const qv::nrbf::Object& object) {
        { T::FromNrbf(object) } -> std::same_as<qv::Result<T>>;
    });

// How loading a local record went. Converts to true only when the record was loaded.
struct FLoadLocalResult {
    enum class eSTATUS { Loaded, Missing, VersionMismatch, Damaged };

    eSTATUS status = eSTATUS::Missing;
    std::string error;  // for Damaged: what is wrong, with the file's path; for VersionMismatch: the stamp

    bool IsLoaded() const { return status == eSTATUS::Loaded; }
    // The file is there but cannot be read: callers must not overwrite it silently.
    bool IsDamaged() const { return status == eSTATUS::Damaged; }
    explicit operator bool() const { return IsLoaded(); }
};

// Shared game helpers: versioned local records, the per-mille roll, ground finding, layers.
class FFunc {
public:
    // Writes GetRelativeAssetPath() + "/" + name: the version string, then the record, as two
    // serialization streams. The old file stays intact if the write fails midway.
    template <FLocalRecord T>
    static qv::Result<void> SaveLocal(const std::string& name, const T& obj, const std::string& version,
                                      qv::FileIo& io = qv::FileIo::System()) {
        return SaveLocalValue(name, obj.ToNrbf(), version, io);
    }
    // Loads the record when the file exists and carries `version`; `obj` is left alone otherwise.
    template <FLocalRecord T>
    static FLoadLocalResult LoadLocal(const std::string& name, T& obj, const std::string& version) {
        qv::nrbf::Value value;
        FLoadLocalResult result = LoadLocalValue(name, version, value);
        if (!result) return result;
        qv::Result<T> record = _FromValue<T>(value);
        if (!record) return _Damaged(name, record.error().message);
        obj = std::move(record.value());
        return result;
    }
    static qv::Result<void> SaveLocalValue(const std::string& name, const qv::nrbf::Value& record,
                                           const std::string& version, qv::FileIo& io = qv::FileIo::System());
    static FLoadLocalResult LoadLocalValue(const std::string& name, const std::string& version,
                                           qv::nrbf::Value& record);
    static std::string LocalPath(const std::string& name);
    // Whether save files can be written into the data folder: creates it when missing, then writes and
    // removes a probe file. The error names the folder and the reason, for the player and the log.
    static qv::Result<void> CheckDataFolder(qv::FileIo& io = qv::FileIo::System());

    // A per-mille roll: true for `rate` * 1000 (truncated) of the 1000 values 0..999.
    static bool IsInPercente(float rate);
    static bool IsZero(const qv::Vec3& v);
    static bool IsZero(const qv::Vec2& v);
    // Sets the layer of `obj` and of everything under it.
    static void SetLayer(qv::GameObject* obj, int layer);

    // A random ground or water point (by `layermask`) within `radius` around `origin`, or `origin`.
    static qv::Vec3 GetRandomRaycast(const qv::Vec3& origin, float radius, std::uint32_t layermask);
    // The ground under `pos` (0.1 higher for the player), or zero after a report.
    static qv::Vec3 GetGroundPosition(const qv::Vec3& pos, bool isPlayer);
    // A random ground point within `radius` around `origin`, or the ground under `origin`.
    static qv::Vec3 GetRandomGround(const qv::Vec3& origin, float radius);

    // The element at `index`, the last one past the end.
    template <class T>
    static T GetListValue(const std::vector<T>& list, int index) {
        assert_cs::set(!list.empty(), "GetListValue : empty list");
        if (list.empty()) return T{};
        if (index < 0) return list.front();
        return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : list.back();
    }

    // The ray casts of the ground finders: the collision world unless a test puts a double in; none misses.
    static void SetRayCaster(std::shared_ptr<const IRayCaster> caster);
    // One ray cast through the same caster.
    static bool Raycast(const qv::Vec3& origin, const qv::Vec3& direction, float maxDistance, std::uint32_t mask,
                        FRayHit& hit);

private:
    template <FLocalRecord T>
    static qv::Result<T> _FromValue(const qv::nrbf::Value& value) {
        if constexpr (requires { T::FromNrbf(value); }) {
            return T::FromNrbf(value);
        } else {
            qv::Result<qv::nrbf::ObjectRef> object = value.AsObject();
            if (!object) return object.error();
            if (!object.value()) return qv::Error{"the record is none"};
            return T::FromNrbf(*object.value());
        }
    }
    static FLoadLocalResult _Damaged(const std::string& name, const std::string& problem);
    static inline std::shared_ptr<const IRayCaster> _rayCaster = std::make_shared<FPhysicsRayCaster>();
};
