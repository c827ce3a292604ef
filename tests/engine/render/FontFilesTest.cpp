/*
 * Checks the lookup of a font file by family and weight, with a given path as the fallback; it
 * needs the NanumGothic and DejaVu fonts installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/FontFiles.h"

namespace {

using qv::FindFontFile;
using qv::FontRequest;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(FontFilesTest, TheAskedFamilyAndWeightOrTheKnownPath) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_EQ(FileName(FindFontFile({"NanumGothic", false, "/nowhere/a.ttf"})), "NanumGothic.ttf");
    // The family matches whatever its letter case, and the flag selects the bold file.
    EXPECT_EQ(FileName(FindFontFile({"nanumgothic", true, "/nowhere/a.ttf"})), "NanumGothicBold.ttf");
    EXPECT_EQ(FindFontFile({"No Such Family", false, dejavu.c_str()}), dejavu)
        << "fontconfig's nearest other face does not stand in for a missing one";
    // With neither family nor path found, the result is an empty string.
    EXPECT_EQ(FindFontFile({"No Such Family", false, "/nowhere/a.ttf"}), "");
}

}  // namespace
