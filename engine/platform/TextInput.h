#pragma once

namespace qv {

// Whether a text field is being edited, so the platform opens its text input and IME only then
// (letter keys keep working as controls otherwise). The area is in screen pixels, origin bottom left.
class TextInput {
public:
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };
    static void Begin(const Area& area);
    static void End();
    static bool active();
    static const Area& area();
};

}  // namespace qv
