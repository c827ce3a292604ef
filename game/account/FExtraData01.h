#pragma once
#include <cstdint>
#include <string_view>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"

// Per-device counters of the in-app review prompt.
class FExtraData01 {
public:
    static constexpr std::string_view ClassName = "FExtraData01";

    std::int32_t TryInGameCount = 0;
    // 0, 1, 2 as the prompt advances; -1 for never again.
    std::int32_t OpendInAppReviewDepth = 0;

    void InitFile();

    // The saved members in file order; one list serves reading and writing.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v.Field("TryInGameCount", self.TryInGameCount).Field("OpendInAppReviewDepth", self.OpendInAppReviewDepth);
    }
    qv::nrbf::ObjectRef ToNrbf() const;
    static qv::Result<FExtraData01> FromNrbf(const qv::nrbf::Object& object);

    bool operator==(const FExtraData01&) const = default;
};
