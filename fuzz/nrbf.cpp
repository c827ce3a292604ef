// The save-file reader on any bytes: up to two streams (a save file's version string and its record),
// the account records decoded from whatever object comes out, and the writer's promise that what it
// writes from a decoded graph reads back.
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "fuzz/FuzzSupport.h"
#include "game/account/FAccountData.h"
#include "game/account/FExtraData01.h"
#include "game/account/FGlobalData.h"

namespace {

void DecodeRecords(const qv::nrbf::Value& root) {
    auto object = root.AsObject();
    if (!object || !*object) return;
    (void)FAccountData::FromNrbf(**object);
    (void)FGlobalData::FromNrbf(**object);
    (void)FExtraData01::FromNrbf(**object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    const std::span<const std::uint8_t> bytes(data, size);
    for (std::size_t streams : {std::size_t{1}, std::size_t{2}}) {
        auto decoded = qv::nrbf::Read(bytes, streams);
        if (!decoded) continue;
        qv::fuzz::Require(decoded->roots.size() == streams && decoded->end <= size);
        for (const qv::nrbf::Value& root : decoded->roots) DecodeRecords(root);

        auto written = qv::nrbf::Write(decoded->roots);
        if (!written) continue;  // the reader takes more shapes than the writer makes
        auto again = qv::nrbf::Read(*written, streams);
        qv::fuzz::Require(again.ok() && again->end == written->size());
    }
    return 0;
}
