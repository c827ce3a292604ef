// The soak run: many autoplay stages in a row in one process, on one set of saves. Every stage must
// reach its result with no assertion report, and the heap must stay flat: what one stage leaves behind,
// fifty leave fifty times. Under the sanitizer build LeakSanitizer checks the process at its end too.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/autoplay/FAutoPlayRun.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_SOAK_ASAN 1
#endif
#ifdef QV_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Bytes of the heap in use now (not what the allocator keeps for later).
std::size_t HeapInUse() {
#ifdef QV_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int SoakStages() {
    const char* env = std::getenv("QV_SOAK_STAGES");
    const int stages = env ? std::atoi(env) : 50;
    return stages > 0 ? stages : 50;
}

TEST(SoakTest, FiftyAutoplayStagesInARowReportNothingAndKeepTheHeapFlat) {
    const int stages = SoakStages();
    const std::filesystem::path saves = std::filesystem::path(testing::TempDir()) / "qv_soak_saves";
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);

    std::vector<std::size_t> heap;
    int cleared = 0;
    for (int stage = 0; stage < stages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        FAutoPlaySetup setup;
        setup.Seed = 1000 + static_cast<std::uint64_t>(stage);
        setup.DataFolder = saves;
        // Every other run with a character raised past the table's ten levels.
        if (stage % 2 == 1) setup.StatLevel = 20;
        qv::LogCapture log;
        const FAutoPlayRunRecord record = RunAutoPlayStage(setup);
        ASSERT_TRUE(record.Failure.empty()) << record.Failure;
        std::vector<std::string> asserts;
        for (const std::string& line : log.Errors())
            if (line.rfind("Assert", 0) == 0 || line.rfind("Default ", 0) == 0) asserts.push_back(line);
        ASSERT_TRUE(asserts.empty()) << testing::PrintToString(asserts);
        std::printf("soak %d: %s\n", stage + 1, FormatAutoPlaySummary(record).c_str());
        cleared += record.Cleared ? 1 : 0;
        heap.push_back(HeapInUse());
    }
    // The first stages fill the caches that live as long as the process (templates, glyphs, clips).
    const std::size_t warm = std::min<std::size_t>(5, heap.size() - 1);
    const std::size_t base = *std::max_element(heap.begin(), heap.begin() + static_cast<long>(warm) + 1);
    const std::size_t last = heap.back();
    std::printf("soak: %d stages (%d cleared), heap after stage %zu: %.1f MB, after the last: %.1f MB\n", stages,
                cleared, warm + 1, base / 1048576.0, last / 1048576.0);
    // A leak of a few kilobytes a stage would pass this; a stage's scene or stage objects would not.
    EXPECT_LT(last, base + 4 * 1048576) << "the heap grows from stage to stage";
    std::filesystem::remove_all(saves);
}

}  // namespace
