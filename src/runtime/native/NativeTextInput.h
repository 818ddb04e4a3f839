// The native text input of the desktop: a line or box editor of our own over a rectangle of stage
// pixels, shaped with HarfBuzz and drawn with Cairo, with caret, selection, clipboard and the events
// change, key-up and focus-out. The platform's part (text input, IME rectangle, clipboard) is virtual.
#pragma once

#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Rectangle.h"
#include "runtime/signal/Signal.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace rt {

class NativeTextInput {
public:
    // Key codes the editor acts on (as KeyboardEvent numbers them).
    static constexpr unsigned kBackspace = 8, kEnter = 13, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                              kDown = 40, kDelete = 46, kA = 65, kC = 67, kV = 86, kX = 88;

    explicit NativeTextInput(bool multiline = false);
    virtual ~NativeTextInput();
    NativeTextInput(const NativeTextInput&) = delete;
    NativeTextInput& operator=(const NativeTextInput&) = delete;

    bool multiline() const { return multiline_; }

    std::uint32_t color() const { return format_.color(); }
    void setColor(std::uint32_t rgb);
    const std::string& fontFamily() const { return format_.font(); }
    void setFontFamily(std::string family);
    // Whole pixels: the fraction is dropped, and sizes above 4096 are 4096. Throws std::logic_error
    // below 0 or for NaN.
    unsigned fontSize() const { return static_cast<unsigned>(format_.size()); }
    void setFontSize(double size);
    // "normal" or "bold"; throws std::logic_error for other words.
    std::string_view fontWeight() const { return format_.bold() ? "bold" : "normal"; }
    void setFontWeight(std::string_view weight);
    // "left", "center" or "right"; throws std::logic_error for other words.
    std::string_view textAlign() const { return format_.horizontalAlign(); }
    void setTextAlign(std::string_view align);
    // Carried for the platforms that have them; the desktop shows no soft keyboard nor clear button.
    const std::string& keyboardType() const { return keyboardType_; }
    void setKeyboardType(std::string type) { keyboardType_ = std::move(type); }
    const std::string& clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(std::string mode) { clearButtonMode_ = std::move(mode); }
    // A read-only editor still selects and copies.
    bool editable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }
    // Code points the user may enter in all (0: no limit). Text set by program is kept whole.
    unsigned maxChars() const { return maxChars_; }
    void setMaxChars(unsigned n) { maxChars_ = n; }

    // Where the editor lies, in stage pixels; its text is laid out in that box.
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(int x, int y, unsigned width, unsigned height);

    std::string text() const;
    // No change event; the caret goes after the last character.
    void setText(std::string_view utf8);
    // In code points.
    std::size_t length() const { return text_.size(); }
    // Selection as code point indices: the anchor stays while the caret (its moving end) moves.
    std::size_t anchorIndex() const { return anchor_; }
    std::size_t caretIndex() const { return caret_; }
    std::size_t selectionBegin() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    std::string selectedText() const;
    // Indices are clamped to the text and moved to the start of the character they fall in.
    void selectRange(std::size_t anchor, std::size_t caret);
    void selectAll();

    // One editor of the process has the keyboard focus: taking it takes it from the other one,
    // which reports focus-out.
    bool hasFocus() const;
    static NativeTextInput* focused();
    void assignFocus();
    // The focus lost by the user's doing: reports focus-out when it had the focus.
    void loseFocus();
    // The focus dropped without a report (the editor is being taken away).
    void dropFocus();

    // Input as the platform delivers it; ignored without the focus.
    void textInput(std::string_view utf8);
    void keyDown(unsigned keyCode, bool shift = false, bool ctrl = false, bool alt = false);
    void keyUp(unsigned keyCode, unsigned charCode = 0, bool shift = false, bool ctrl = false, bool alt = false);
    // At stage pixels. A press on the editor focuses it and places the caret (shift: extends the
    // selection); a press elsewhere takes its focus away. True when the press was on the editor.
    bool mouseDown(double stageX, double stageY, bool shift = false);
    void mouseMove(double stageX, double stageY);
    void mouseUp(double stageX, double stageY);

    // After each edit by the user that changed the text.
    Signal<> onChange;
    // After each key released while focused.
    Signal<const KeyboardEvent&> onKeyUp;
    Signal<> onFocusOut;
    // Gaining (true) or losing (false) the focus, silently dropped included; before onFocusOut.
    Signal<bool> onFocusChange;
    // After each change of what paint() draws.
    Signal<> onRepaint;

    // In stage pixels, scrolling applied.
    Rectangle caretRectangle() const;
    std::vector<Rectangle> selectionRectangles() const;
    // The index nearest to a stage point.
    std::size_t indexAt(double stageX, double stageY) const;
    // The text laid out in the box, in the box's own coordinates (before scrolling).
    const TextLayout& layout() const;

    // Draws selection, text and caret in the viewport's own coordinates (its top-left at 0, 0),
    // clipped to it. Throws std::runtime_error when the system has no font at all.
    void paint(cairo_t* cr) const;
    // Changes whenever what paint() draws may have changed.
    std::uint64_t revision() const { return revision_; }

protected:
    // The platform's part: the text input service while focused, the IME's place (stage pixels),
    // and the clipboard (none in this base).
    virtual void startTextInput() {}
    virtual void stopTextInput() {}
    virtual void setImeRectangle(const Rectangle& stageRect) { (void)stageRect; }
    virtual std::string clipboardText() { return {}; }
    virtual void setClipboardText(const std::string& utf8) { (void)utf8; }

private:
    struct Laid;

    void repaint();
    void changed();
    void moved(bool keepCaretVisible = true);
    void replaceSelection(std::u32string insert);
    void eraseRange(std::size_t begin, std::size_t end);
    void moveCaret(std::size_t index, bool extend);
    std::size_t previousBoundary(std::size_t i) const;
    std::size_t nextBoundary(std::size_t i) const;
    std::size_t snap(std::size_t i) const;
    std::size_t lineOf(std::size_t index) const;
    double caretX(std::size_t line, std::size_t index) const;
    std::size_t indexInLine(std::size_t line, double x) const;
    std::size_t lineAtY(double y) const;
    std::size_t lineEnd(std::size_t line) const;
    void scrollToCaret();
    const Laid& laid() const;

    bool multiline_;
    TextFormat format_;
    std::string keyboardType_ = "default";
    std::string clearButtonMode_ = "never";
    bool editable_ = true;
    unsigned maxChars_ = 0;
    Rectangle viewPort_;
    std::u32string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool dragging_ = false;
    double scrollX_ = 0;
    double scrollY_ = 0;
    std::uint64_t revision_ = 0;
    mutable std::unique_ptr<Laid> laid_;
    mutable bool stale_ = true;
};

} // namespace rt
