/*
 * Scripted typing, key presses and mouse gestures are turned into the key, text and mouse calls of
 * NativeTextInput. In the other direction, the platform hooks overridden here only log a string to
 * calls_.
 */
#include "testing/runtime/native/ScriptedTextInput.h"

#include "runtime/text/Utf8.h"

#include <cmath>

namespace rt {

namespace {
// Both cases of a letter share one code: 'a' and 'A' give 65, and the caller passes shift
// separately.
unsigned keyCodeOf(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return static_cast<unsigned>(c - U'a' + U'A');
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ')
        return static_cast<unsigned>(c);
    return 0;
}

// Rounds to the nearest whole number, halves away from zero, so 10.5 is logged as "11".
std::string whole(double v) {
    return std::to_string(std::lround(v));
}
} // namespace

// Focus is dropped here, while calls_ and the overrides of this class still exist; from the base
// destructor, virtual calls would no longer reach them.
ScriptedTextInput::~ScriptedTextInput() {
    dropFocus();
}

void ScriptedTextInput::type(std::string_view utf8) {
    std::u32string decoded;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = i + 1;
        // Bytes of the form 10xxxxxx continue a code point and are joined to its first byte, so
        // "é" (C3 A9) is one keystroke.
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        const std::string_view one = utf8.substr(i, next - i);
        i = next;
        Utf8::decode(one, decoded);
        const char32_t c = decoded.empty() ? 0 : decoded.front();
        const unsigned key = keyCodeOf(c);
        const bool shift = c >= U'A' && c <= U'Z';
        keyDown(key, shift);
        textInput(one);
        keyUp(key, static_cast<unsigned>(c), shift);
    }
}

void ScriptedTextInput::press(unsigned keyCode, bool shift, bool ctrl) {
    keyDown(keyCode, shift, ctrl);
    keyUp(keyCode, 0, shift, ctrl);
}

void ScriptedTextInput::paste(std::string_view utf8) {
    clipboard_ = std::string(utf8);
    press(kV, false, true);
}

void ScriptedTextInput::click(double stageX, double stageY, bool shift) {
    mouseDown(stageX, stageY, shift);
    mouseUp(stageX, stageY);
}

void ScriptedTextInput::drag(double fromX, double fromY, double toX, double toY) {
    mouseDown(fromX, fromY);
    // One move to the midpoint comes between press and release: a drag from 0 to 100 moves to 50,
    // and 100 arrives with mouseUp.
    mouseMove((fromX + toX) / 2, (fromY + toY) / 2);
    mouseUp(toX, toY);
}

void ScriptedTextInput::startTextInput() {
    calls_.emplace_back("startTextInput");
}

void ScriptedTextInput::stopTextInput() {
    calls_.emplace_back("stopTextInput");
}

void ScriptedTextInput::setImeRectangle(const Rectangle& r) {
    calls_.push_back("imeRectangle " + whole(r.x) + " " + whole(r.y) + " " + whole(r.width) + " " + whole(r.height));
}

} // namespace rt
