/*
 * Keeps one process-wide record of the text field being edited; Begin replaces the area, while End
 * clears just the flag and leaves the area readable.
 */
#include "engine/platform/TextInput.h"

namespace qv {

namespace {
struct State {
    bool active = false;
    TextInput::Area area;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

void TextInput::Begin(const Area& area) {
    Current().active = true;
    Current().area = area;
}
void TextInput::End() { Current().active = false; }
bool TextInput::active() { return Current().active; }
const TextInput::Area& TextInput::area() { return Current().area; }

}  // namespace qv
