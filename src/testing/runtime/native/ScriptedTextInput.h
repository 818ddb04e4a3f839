// Test double of the native text input: the editor itself, driven by a script that types text,
// presses keys, clicks and drags, with a clipboard of its own and a record of the platform calls.
#pragma once

#include "runtime/native/NativeTextInput.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ScriptedTextInput : public NativeTextInput {
public:
    explicit ScriptedTextInput(bool multiline = false) : NativeTextInput(multiline) {}
    ~ScriptedTextInput() override;

    // Each code point as one keystroke: key down, text input, key up (the key code of a letter or
    // digit is its upper-case character, 0 for others).
    void type(std::string_view utf8);
    // Key down then key up.
    void press(unsigned keyCode, bool shift = false, bool ctrl = false);
    // The text goes on the clipboard, then ctrl+V is pressed.
    void paste(std::string_view utf8);
    // Presses at a stage point and releases there; a drag releases at the second point.
    void click(double stageX, double stageY, bool shift = false);
    void drag(double fromX, double fromY, double toX, double toY);

    const std::string& clipboard() const { return clipboard_; }
    void setClipboard(std::string utf8) { clipboard_ = std::move(utf8); }
    // "startTextInput", "stopTextInput" and "imeRectangle x y width height", in order.
    const std::vector<std::string>& calls() const { return calls_; }

protected:
    void startTextInput() override;
    void stopTextInput() override;
    void setImeRectangle(const Rectangle& stageRect) override;
    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(const std::string& utf8) override { clipboard_ = utf8; }

private:
    std::string clipboard_;
    std::vector<std::string> calls_;
};

} // namespace rt
