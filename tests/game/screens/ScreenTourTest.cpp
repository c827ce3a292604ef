#include "tests/game/screens/ScreenTour.h"

#include <cstdlib>

namespace {

TEST_P(ScreenTourTest, TitleAndLobby) { WalkTitleAndLobby(); }
TEST_P(ScreenTourTest, Stage) { WalkStage(); }
TEST_P(ScreenTourTest, Planets) {
    // Pictures to judge the planets by: the stage test above checks the layout on one of them already.
    if (!std::getenv("QV_LOOKBOOK_DIR")) GTEST_SKIP() << "drawn for the look book only";
    WalkPlanets();
}

// A notch on the left of a phone held in landscape (the usual camera side), and one on top in portrait.
constexpr FTourShape kDesktop{"1280x720", 1280, 720};
constexpr FTourShape kFullHd{"1920x1080", 1920, 1080};
constexpr FTourShape kWidePhone{"2400x1080", 2400, 1080};
constexpr FTourShape kWidePhoneNotch{"2400x1080_notch", 2400, 1080, {0.04f, 0.02f, 0, 0}};
constexpr FTourShape kPortrait{"720x1280", 720, 1280, {0, 0, 0, 0.035f}};

std::string ShapeName(const ::testing::TestParamInfo<ScreenTourTest::ParamType>& info) {
    std::string name = std::get<1>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + (std::get<0>(info.param) == eLANGUAGE::Korea ? "_ko" : "_en");
}

// The suite's run: the desktop shape in both languages, each phone shape in one.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenTourTest,
                         ::testing::Values(std::tuple{eLANGUAGE::Korea, kDesktop},
                                           std::tuple{eLANGUAGE::English, kDesktop},
                                           std::tuple{eLANGUAGE::English, kPortrait},
                                           std::tuple{eLANGUAGE::Korea, kWidePhoneNotch}),
                         ShapeName);
// The look book (scripts/lookbook.sh): every shape in both languages; not part of the suite's run.
INSTANTIATE_TEST_SUITE_P(LookBook, ScreenTourTest,
                         ::testing::Combine(::testing::Values(eLANGUAGE::Korea, eLANGUAGE::English),
                                            ::testing::Values(kDesktop, kFullHd, kWidePhone, kWidePhoneNotch,
                                                              kPortrait)),
                         ShapeName);

}  // namespace
