#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Screen.h"
#include "game/tables/LanguageEnum.h"
#include "tests/support/GlTest.h"

// A screen the tour is drawn on: its name in file names, its size, and the edges a phone keeps free.
struct FTourShape {
    const char* name;
    int width, height;
    qv::Screen::Insets insets{};
};

// Walks every screen and popup of the game on a real window of one shape in one language, keeping a
// picture of each and checking the layout a player relies on: every text fits its box, nothing that
// can be read or pressed lies off the screen, the HUD's fixed elements do not overlap. With
// QV_LOOKBOOK_DIR set the pictures go to DIR/<shape>/<language>/ (scripts/lookbook.sh).
class ScreenTourTest : public qv::test::GlTest,
                       public ::testing::WithParamInterface<std::tuple<eLANGUAGE, FTourShape>> {
protected:
    ScreenTourTest();
    ~ScreenTourTest() override;
    void SetUp() override;

    eLANGUAGE Language() const { return std::get<0>(GetParam()); }
    const FTourShape& Shape() const { return std::get<1>(GetParam()); }

    // Lets the popups finish opening, keeps the picture and checks its layout.
    void Shot(const std::string& name);
    void WalkTitleAndLobby();
    void WalkStage();
    // The stage's first wave on every planet, at the default frame quality and at the highest one.
    void WalkPlanets();

private:
    void CloseAll();
    void Keep(const qv::PixelImage& image, const std::string& name) const;

    std::filesystem::path folder_;
};

// From the title into the lobby as a guest who has seen the first-run guide (steps the engine until the
// lobby is in and its fade is over).
void EnterLobbyAsGuest(qv::Engine& engine);

// Every element on screen that can be read or pressed but lies partly outside the screen, as "path (x,y w×h)".
std::vector<std::string> ElementsOffScreen();
// Each pair of the stage HUD's fixed elements whose rectangles overlap on screen.
std::vector<std::string> HudOverlaps();

inline void PrintTo(const FTourShape& shape, std::ostream* os) { *os << shape.name; }
