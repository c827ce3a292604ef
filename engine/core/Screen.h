#pragma once

namespace qv {

// The screen (or window) the game draws to; the platform keeps it current.
struct Screen {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    int targetFrameRate = 60;
    float dpi = 96.0f;
    // The edges a phone's notch, rounded corners or system bars cover, as fractions of the screen's width
    // (left, right) and height (bottom, top); the UI keeps its controls out of them.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    } safeInsets;
    // A request by the game; the platform applies it to the window.
    bool resolutionRequested = false;

    void SetResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
        resolutionRequested = true;
    }
};

}  // namespace qv
