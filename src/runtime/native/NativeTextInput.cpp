/*
 * Edits a UTF-32 string between an anchor and a caret, and lays it out into lines on demand.
 * Typing, paste and the editing keys go through replaceSelection() or eraseRange() to changed(),
 * which marks the layout stale, scrolls, repaints and reports. Moves of the caret alone go to
 * moved() and keep the layout. Whatever needs geometry asks laid(), which computes again only when
 * stale, so code that alters text, font or box must set stale_ before it calls moved(). A
 * file-level pointer names the process's focused editor.
 */
#include "runtime/native/NativeTextInput.h"

#include "runtime/text/FontFace.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/ShapeCache.h"
#include "runtime/text/SystemFont.h"
#include "runtime/text/Utf8.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace rt {

namespace {
// Does not own the editor; the destructor clears it when the focused one is destroyed.
NativeTextInput* focusedInput = nullptr;

constexpr char32_t kJoiner = 0x200D;

// Code points that belong to the character before them: combining marks, variation selectors,
// skin-tone modifiers and the joiner.
bool extendsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == kJoiner;
}

// Whether text[i] continues the character that text[i - 1] is part of.
bool joined(const std::u32string& text, std::size_t i) {
    // Both ends of the text are boundaries whatever stands there. A joiner binds both neighbours:
    // in U+1F468 U+200D U+1F469 the indices 1 and 2 are inside the character, so the caret steps
    // over all three at once.
    if (i == 0 || i >= text.size())
        return false;
    return extendsPrevious(text[i]) || text[i - 1] == kJoiner || (text[i - 1] == U'\r' && text[i] == U'\n');
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

// Text as the editor may hold it: line breaks as "\n" (spaces on a single line), other control
// characters but tabs left out.
std::u32string cleaned(std::string_view utf8, bool multiline) {
    std::u32string decoded;
    Utf8::decode(utf8, decoded);
    std::u32string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        char32_t c = decoded[i];
        // The CR of a CR LF pair is dropped and its LF makes the break, so "a\r\nb" gives one
        // break, not two. A lone CR counts as a break itself.
        if (c == U'\r') {
            if (i + 1 < decoded.size() && decoded[i + 1] == U'\n')
                continue;
            c = U'\n';
        }
        if (c == U'\n') {
            out += multiline ? U'\n' : U' ';
            continue;
        }
        if ((c < 0x20 && c != U'\t') || c == 0x7F)
            continue;
        out += c;
    }
    return out;
}

double aligned(double room, TextFormat::Horizontal side) {
    // A room of 100 gives 0, 50 or 100 for left, center and right.
    return side == TextFormat::Horizontal::left ? 0 : side == TextFormat::Horizontal::center ? room / 2 : room;
}
} // namespace

// The result of laid(), kept together because the layout's lines and placements index the glyphs
// of `shaped`; one must not be replaced without the other.
struct NativeTextInput::Laid {
    std::shared_ptr<SystemFont> font;
    std::shared_ptr<const ShapeCache::Shaped> shaped;
    TextLayout layout;
    TextFormat::Horizontal align = TextFormat::Horizontal::left;
    double size = 0;
    double lineHeight = 0;
    // Where the caret of an empty text stands.
    double emptyX = 0, emptyY = 0;
};

NativeTextInput::NativeTextInput(bool multiline)
    : multiline_(multiline), format_("sans-serif", 12, 0x000000, false, "left", "top") {}

NativeTextInput::~NativeTextInput() {
    // Only the pointer is cleared. No signal goes out, and a virtual call here would reach this
    // base's version, so an owner that needs the platform's text input stopped calls dropFocus()
    // first.
    if (focusedInput == this)
        focusedInput = nullptr;
}

void NativeTextInput::setColor(std::uint32_t rgb) {
    // Colour affects neither shaping nor line breaks, so the layout stays valid and a repaint is
    // enough.
    format_.setColor(rgb);
    repaint();
}

void NativeTextInput::setFontFamily(std::string family) {
    format_.setFont(std::move(family));
    stale_ = true;
    // With false, an editor without the focus keeps its scroll position; a focused one still
    // brings its caret into view.
    moved(false);
}

void NativeTextInput::setFontSize(double size) {
    // Written as a negation because each comparison with NaN is false: `size < 0` would let NaN
    // through.
    if (!(size >= 0))
        throw std::logic_error("NativeTextInput.setFontSize: the size must be 0 or more");
    format_.setSize(std::floor(std::min(size, 4096.0)));
    stale_ = true;
    moved(false);
}

void NativeTextInput::setFontWeight(std::string_view weight) {
    if (weight != "normal" && weight != "bold")
        throw std::logic_error("NativeTextInput.setFontWeight: \"" + std::string(weight) +
                               "\" is neither \"normal\" nor \"bold\"");
    format_.setBold(weight == "bold");
    stale_ = true;
    moved(false);
}

void NativeTextInput::setTextAlign(std::string_view align) {
    format_.setHorizontalAlign(align);
    stale_ = true;
    moved(false);
}

void NativeTextInput::setViewPort(int x, int y, unsigned width, unsigned height) {
    viewPort_ = Rectangle{double(x), double(y), double(width), double(height)};
    stale_ = true;
    moved(false);
}

std::string NativeTextInput::text() const {
    return encode(text_);
}

void NativeTextInput::setText(std::string_view utf8) {
    text_ = cleaned(utf8, multiline_);
    // The old indices may lie past the end of the new text, so both are reset before moved() uses
    // them.
    anchor_ = caret_ = text_.size();
    stale_ = true;
    moved();
}

std::string NativeTextInput::selectedText() const {
    // Relies on both indices staying within the text, since substr throws when the start lies past
    // the end. That is why each edit resets anchor and caret.
    return encode(std::u32string_view(text_).substr(selectionBegin(), selectionEnd() - selectionBegin()));
}

void NativeTextInput::selectRange(std::size_t anchor, std::size_t caret) {
    anchor_ = snap(anchor);
    caret_ = snap(caret);
    moved();
}

void NativeTextInput::selectAll() {
    selectRange(0, text_.size());
}

bool NativeTextInput::hasFocus() const {
    return focusedInput == this;
}

NativeTextInput* NativeTextInput::focused() {
    return focusedInput;
}

void NativeTextInput::assignFocus() {
    if (focusedInput == this)
        return;
    if (focusedInput)
        focusedInput->loseFocus();
    // A focus-out listener may have focused another editor meanwhile; this one takes it anyway.
    if (focusedInput)
        focusedInput->dropFocus();
    // Set before moved(), which scrolls to the caret and passes on the IME rectangle only for the
    // focused editor. The signal comes last, so listeners find the focus fully taken.
    focusedInput = this;
    startTextInput();
    moved(false);
    onFocusChange.dispatch(true);
}

void NativeTextInput::loseFocus() {
    if (focusedInput != this)
        return;
    dropFocus();
    onFocusOut.dispatch();
}

void NativeTextInput::dropFocus() {
    if (focusedInput != this)
        return;
    // Cleared before the signal, so listeners see hasFocus() false and a nested call returns at
    // once. Ending the drag keeps later mouse moves from changing the selection.
    focusedInput = nullptr;
    dragging_ = false;
    stopTextInput();
    repaint();
    onFocusChange.dispatch(false);
}

void NativeTextInput::textInput(std::string_view utf8) {
    if (!hasFocus())
        return;
    replaceSelection(cleaned(utf8, multiline_));
}

void NativeTextInput::keyDown(unsigned keyCode, bool shift, bool ctrl, bool alt) {
    if (!hasFocus())
        return;
    const std::size_t begin = selectionBegin(), end = selectionEnd();
    // Ctrl together with Alt skips the shortcuts, as AltGr can arrive as that pair on Windows.
    // Other keys held with Ctrl go on to the second switch and act as they do without it.
    if (ctrl && !alt) {
        switch (keyCode) {
        case kA:
            selectAll();
            return;
        case kC:
            if (begin < end)
                setClipboardText(selectedText());
            return;
        case kX:
            // The copy comes first, while the selection still exists. In a read-only editor
            // eraseRange() does nothing, so cut acts as copy.
            if (begin < end) {
                setClipboardText(selectedText());
                eraseRange(begin, end);
            }
            return;
        case kV: {
            // replaceSelection() would refuse as well; returning here also leaves the clipboard
            // unread.
            if (!editable_)
                return;
            replaceSelection(cleaned(clipboardText(), multiline_));
            return;
        }
        default:
            break;
        }
    }
    switch (keyCode) {
    case kBackspace:
        // A selection goes as a whole, otherwise the whole character before the caret: with "e"
        // and U+0301 before it, both code points go in one press.
        if (begin < end)
            eraseRange(begin, end);
        else if (caret_ > 0)
            eraseRange(previousBoundary(caret_), caret_);
        return;
    case kDelete:
        if (begin < end)
            eraseRange(begin, end);
        else if (caret_ < text_.size())
            eraseRange(caret_, nextBoundary(caret_));
        return;
    case kLeft:
        // Without Shift a selection collapses to its near end instead of moving on: with 2 to 5
        // selected, Left goes to 2 and Right to 5. With Shift and the caret at 5, Left goes to 4
        // and the anchor stays.
        moveCaret(begin < end && !shift ? begin : previousBoundary(caret_), shift);
        return;
    case kRight:
        moveCaret(begin < end && !shift ? end : nextBoundary(caret_), shift);
        return;
    case kHome: {
        // Lines are those of the layout, so in wrapped text Home and End stop at the wrap and not
        // at the paragraph's ends. An empty text may have no lines, hence the test before
        // indexing.
        const auto& lines = layout().lines();
        moveCaret(multiline_ && !lines.empty() ? lines[lineOf(caret_)].firstChar : 0, shift);
        return;
    }
    case kEnd:
        moveCaret(multiline_ ? lineEnd(lineOf(caret_)) : text_.size(), shift);
        return;
    case kUp:
    case kDown: {
        const auto& lines = layout().lines();
        // Up and Down look for the index nearest to the caret's present x on the neighbouring
        // line. The x is taken afresh at each press, so after a short line the caret goes on from
        // that line's end. Beyond the first or last line it goes to the start or end of the text.
        const std::size_t line = lineOf(caret_);
        if (!multiline_ || lines.empty()) {
            moveCaret(keyCode == kUp ? 0 : text_.size(), shift);
        } else if (keyCode == kUp) {
            moveCaret(line == 0 ? 0 : indexInLine(line - 1, caretX(line, caret_)), shift);
        } else {
            moveCaret(line + 1 >= lines.size() ? text_.size() : indexInLine(line + 1, caretX(line, caret_)), shift);
        }
        return;
    }
    case kEnter:
        if (multiline_)
            replaceSelection(U"\n");
        return;
    default:
        return;
    }
}

void NativeTextInput::keyUp(unsigned keyCode, unsigned charCode, bool shift, bool ctrl, bool alt) {
    if (!hasFocus())
        return;
    // The event takes alt, ctrl, shift, the reverse of this method's order; all three are bool, so
    // the compiler would not notice a swap.
    const KeyboardEvent event(KeyboardEvent::KEY_UP, keyCode, charCode, alt, ctrl, shift);
    onKeyUp.dispatch(event);
}

bool NativeTextInput::mouseDown(double stageX, double stageY, bool shift) {
    if (!viewPort_.contains(stageX, stageY)) {
        loseFocus();
        return false;
    }
    // Must come before indexAt(): taking the focus may scroll to the old caret, and the index
    // under the pointer depends on the scroll offset.
    assignFocus();
    const std::size_t index = indexAt(stageX, stageY);
    if (!shift)
        anchor_ = index;
    caret_ = index;
    dragging_ = true;
    moved();
    return true;
}

void NativeTextInput::mouseMove(double stageX, double stageY) {
    if (!dragging_)
        return;
    // The point may lie outside the box: the row is clamped to the text's lines, and moved()
    // scrolls the new caret into view, so dragging past an edge scrolls the text.
    const std::size_t index = indexAt(stageX, stageY);
    if (index == caret_)
        return;
    caret_ = index;
    moved();
}

void NativeTextInput::mouseUp(double stageX, double stageY) {
    // The release counts as a last move, so the selection ends where the button was let go even if
    // no move event came before.
    mouseMove(stageX, stageY);
    dragging_ = false;
}

void NativeTextInput::repaint() {
    // Raised before the signal, so a listener that compares revisions already sees the new one.
    ++revision_;
    onRepaint.dispatch();
}

void NativeTextInput::changed() {
    // Has to precede moved(), which measures the caret in the layout; onChange goes last, when
    // text, caret and scroll agree.
    stale_ = true;
    moved();
    onChange.dispatch();
}

void NativeTextInput::moved(bool keepCaretVisible) {
    // Scrolling comes first because both the repaint and the IME rectangle depend on the offset.
    // The focus is asked for again after repaint(), whose listeners may have changed it.
    if (keepCaretVisible || hasFocus())
        scrollToCaret();
    repaint();
    if (hasFocus())
        setImeRectangle(caretRectangle());
}

void NativeTextInput::replaceSelection(std::u32string insert) {
    if (!editable_)
        return;
    const std::size_t begin = selectionBegin(), end = selectionEnd();
    if (maxChars_ > 0) {
        const std::size_t kept = text_.size() - (end - begin);
        // With a limit of 10, 8 code points and 3 of them selected, 5 are kept and 5 may come in.
        // Text set by program may exceed the limit already; the comparison then gives 0 where the
        // unsigned subtraction would wrap round.
        const std::size_t room = kept >= maxChars_ ? 0 : maxChars_ - kept;
        if (insert.size() > room)
            insert.resize(room);
    }
    // An empty insert with a selection still goes on and deletes the selection; only when nothing
    // would change is there no change event.
    if (insert.empty() && begin == end)
        return;
    text_.replace(begin, end - begin, insert);
    anchor_ = caret_ = begin + insert.size();
    changed();
}

void NativeTextInput::eraseRange(std::size_t begin, std::size_t end) {
    // Backspace, Delete and cut rely on this test for read-only editors.
    if (!editable_ || begin >= end)
        return;
    text_.erase(begin, end - begin);
    anchor_ = caret_ = begin;
    changed();
}

void NativeTextInput::moveCaret(std::size_t index, bool extend) {
    caret_ = snap(index);
    if (!extend)
        anchor_ = caret_;
    moved();
}

std::size_t NativeTextInput::previousBoundary(std::size_t i) const {
    if (i == 0)
        return 0;
    // Steps back at least once, then on to the start of the character. In "a", "e", U+0301 index 3
    // leads to 1, and nextBoundary(1) leads back to 3.
    --i;
    while (i > 0 && joined(text_, i))
        --i;
    return i;
}

std::size_t NativeTextInput::nextBoundary(std::size_t i) const {
    if (i >= text_.size())
        return text_.size();
    ++i;
    while (i < text_.size() && joined(text_, i))
        ++i;
    return i;
}

std::size_t NativeTextInput::snap(std::size_t i) const {
    // Unlike previousBoundary(), leaves an index that is already a boundary alone: in "a", "e",
    // U+0301 index 2 becomes 1, 1 stays 1, and 9 becomes 3.
    i = std::min(i, text_.size());
    while (i > 0 && joined(text_, i))
        --i;
    return i;
}

// The cache behind the const methods. The same Laid object is refilled each time, so a reference
// held across an edit shows the new layout. stale_ is cleared last: if a step throws, the next
// call starts again.
const NativeTextInput::Laid& NativeTextInput::laid() const {
    if (laid_ && !stale_)
        return *laid_;
    if (!laid_)
        laid_ = std::make_unique<Laid>();
    Laid& l = *laid_;
    auto font = std::dynamic_pointer_cast<SystemFont>(FontLibrary::shared().systemFont(format_.font(), format_.bold()));
    if (!font)
        throw std::runtime_error("NativeTextInput: \"" + format_.font() + "\" is not a system font");
    l.font = std::move(font);
    // Shaping gets UTF-8, yet a glyph's cluster is compared with caret indices throughout, so
    // clusters must count code points, not bytes.
    l.shaped = ShapeCache::shared().get(*l.font, text(), format_.kerning());
    // Works on a copy, since the alignments forced below must not show in format_, which
    // textAlign() reports.
    TextFormat format = format_;
    format.setVerticalAlign(multiline_ ? "top" : "center");
    const TextLayout::Box box{viewPort_.width, viewPort_.height, multiline_, false, TextLayout::AutoSize::none};
    l.layout.layOut(*l.shaped, *l.font, format, box);
    // A line longer than the box starts at its left and scrolls, whatever the alignment.
    if (!multiline_ && format.horizontal() != TextFormat::Horizontal::left &&
        l.layout.textBounds().width > viewPort_.width) {
        // The text's width is known only after a first layout, hence the second pass.
        format.setHorizontalAlign("left");
        l.layout.layOut(*l.shaped, *l.font, format, box);
    }
    l.align = format.horizontal();
    l.size = l.layout.fontSize();
    l.lineHeight = l.font->lineHeight() * l.size;
    // In a box 200 wide and 40 high with a line height of 16, a centered empty line has its caret
    // at 100, 12.
    l.emptyX = aligned(viewPort_.width, l.align);
    l.emptyY = multiline_ ? 0 : (viewPort_.height - l.lineHeight) / 2;
    stale_ = false;
    return l;
}

const TextLayout& NativeTextInput::layout() const {
    return laid().layout;
}

std::size_t NativeTextInput::lineOf(std::size_t index) const {
    const auto& lines = layout().lines();
    std::size_t line = 0;
    for (std::size_t i = 1; i < lines.size() && lines[i].firstChar <= index; ++i)
        line = i;
    return line;
}

double NativeTextInput::caretX(std::size_t line, std::size_t index) const {
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    if (lines.empty())
        return l.emptyX;
    const auto& glyphs = l.shaped->glyphs;
    const std::size_t end = line + 1 < lines.size() ? lines[line + 1].firstGlyph : glyphs.size();
    const double spacing = format_.letterSpacing();
    double pen = lines[line].x;
    // Adds up the glyphs whose cluster lies before the index, stopping at the first that does not.
    // With size 20, advances of 0.5 and spacing 1, two glyphs move the pen by 22. An index inside
    // a ligature gets the x after the whole glyph.
    for (std::size_t g = lines[line].firstGlyph; g < end && glyphs[g].cluster < index; ++g)
        pen += glyphs[g].advance * l.size + spacing;
    return pen;
}

std::size_t NativeTextInput::lineEnd(std::size_t line) const {
    const auto& lines = layout().lines();
    if (lines.empty())
        return 0;
    const TextLayout::Line& here = lines[line];
    // A wrapped line ends before the character that the next line starts with.
    const bool wrapped = line + 1 < lines.size() && lines[line + 1].firstChar == here.endChar;
    return wrapped && here.endChar > here.firstChar ? previousBoundary(here.endChar) : here.endChar;
}

std::size_t NativeTextInput::indexInLine(std::size_t line, double x) const {
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    if (lines.empty())
        return 0;
    const auto& glyphs = l.shaped->glyphs;
    const std::size_t end = line + 1 < lines.size() ? lines[line + 1].firstGlyph : glyphs.size();
    const std::size_t last = lineEnd(line);
    const double spacing = format_.letterSpacing();
    double pen = lines[line].x;
    for (std::size_t g = lines[line].firstGlyph; g < end; ++g) {
        const double advance = glyphs[g].advance * l.size;
        // Stops at the line's last caret position, so a point to the right of a wrapped line does
        // not yield an index on the next one.
        if (glyphs[g].cluster >= last)
            break;
        // The left half of a glyph gives the index before it, the right half goes on to the next:
        // with advances of 10 and no spacing, x = 4 gives the first glyph and x = 6 the second.
        if (x < pen + advance / 2)
            return snap(std::max<std::size_t>(glyphs[g].cluster, lines[line].firstChar));
        pen += advance + spacing;
    }
    return last;
}

std::size_t NativeTextInput::lineAtY(double y) const {
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    if (lines.size() < 2 || !(l.layout.lineAdvance() > 0))
        return 0;
    // With the first line at 0 and an advance of 16, y = 40 gives row 2. Clamping comes before the
    // cast, because converting a negative double to an unsigned type is undefined.
    const double row = std::floor((y - lines.front().y) / l.layout.lineAdvance());
    return static_cast<std::size_t>(std::clamp(row, 0.0, double(lines.size() - 1)));
}

std::size_t NativeTextInput::indexAt(double stageX, double stageY) const {
    // Stage to text coordinates: the box's corner is taken off and the scroll offset added, the
    // inverse of what caretRectangle() does.
    const double x = stageX - viewPort_.x + scrollX_;
    const double y = stageY - viewPort_.y + scrollY_;
    return indexInLine(lineAtY(y), x);
}

Rectangle NativeTextInput::caretRectangle() const {
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    const std::size_t line = lineOf(caret_);
    const double x = std::floor(caretX(line, caret_));
    const double y = lines.empty() ? l.emptyY : lines[line].y;
    // A twentieth of the font size but at least one pixel: 1 at size 12, 2 at size 48. In an
    // unscrolled box 100 wide, a one-pixel caret at x = 100 is drawn at 99.
    const double width = std::max(1.0, std::floor(l.size / 20));
    // At the right edge the caret stays inside the box.
    const double left = std::min(x, std::max(0.0, viewPort_.width + scrollX_ - width));
    return Rectangle{viewPort_.x + left - scrollX_, viewPort_.y + y - scrollY_, width, l.lineHeight};
}

std::vector<Rectangle> NativeTextInput::selectionRectangles() const {
    std::vector<Rectangle> out;
    const std::size_t begin = selectionBegin(), end = selectionEnd();
    if (begin >= end)
        return out;
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t from = std::max<std::size_t>(begin, lines[i].firstChar);
        const std::size_t to = std::min<std::size_t>(end, lines[i].endChar);
        if (from >= to)
            continue;
        // The line is passed explicitly, as lineOf(to) would name the next line when the selection
        // runs over a wrap.
        const double x0 = caretX(i, from), x1 = caretX(i, to);
        out.push_back(
            Rectangle{viewPort_.x + x0 - scrollX_, viewPort_.y + lines[i].y - scrollY_, x1 - x0, l.lineHeight});
    }
    return out;
}

void NativeTextInput::scrollToCaret() {
    const Laid& l = laid();
    const auto& lines = l.layout.lines();
    const std::size_t line = lineOf(caret_);
    if (!multiline_) {
        const double width = std::max(1.0, std::floor(l.size / 20));
        const double x = caretX(line, caret_);
        const double textRight = l.layout.textBounds().right();
        // In a box 100 wide with a one-pixel caret, room is 99: a caret at 150 scrolls the text by
        // 51 and shows at 99. Moving back to 20 then sets the offset to 20. Between those edges
        // the offset stays.
        const double room = viewPort_.width - width;
        if (textRight <= viewPort_.width)
            scrollX_ = 0;
        else if (x - scrollX_ > room)
            scrollX_ = std::ceil(x - room);
        else if (x - scrollX_ < 0)
            scrollX_ = std::floor(x);
        // After a deletion the offset may be too large for the shorter text; this pulls the text
        // back. The limit includes the caret's width, so a caret after the last glyph still fits.
        scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, std::ceil(textRight + width - viewPort_.width)));
        scrollY_ = 0;
        return;
    }
    const double top = lines.empty() ? 0 : lines[line].y;
    const double bottom = top + l.lineHeight;
    // The bottom is handled before the top, so for a line taller than the box the top wins.
    if (bottom - scrollY_ > viewPort_.height)
        scrollY_ = std::ceil(bottom - viewPort_.height);
    if (top - scrollY_ < 0)
        scrollY_ = std::floor(top);
    const double textBottom = lines.empty() ? 0 : lines.back().y + l.lineHeight;
    scrollY_ = std::clamp(scrollY_, 0.0, std::max(0.0, std::ceil(textBottom - viewPort_.height)));
    scrollX_ = 0;
}

void NativeTextInput::paint(cairo_t* cr) const {
    const double width = viewPort_.width, height = viewPort_.height;
    // Comes before laid(), so an editor without an area draws nothing and needs no font.
    if (!(width > 0) || !(height > 0))
        return;
    const Laid& l = laid();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    const bool focused = hasFocus();
    if (focused) {
        cairo_set_source_rgba(cr, 0.2, 0.5, 1.0, 0.45);
        // The rectangles come in stage pixels, so the box's corner is taken off again. They form
        // one path filled once, so overlapping parts of the translucent colour do not add up.
        for (const Rectangle& r : selectionRectangles())
            cairo_rectangle(cr, r.x - viewPort_.x, r.y - viewPort_.y, r.width, r.height);
        cairo_fill(cr);
    }

    const std::uint32_t rgb = format_.color();
    const double red = ((rgb >> 16) & 0xFF) / 255.0, green = ((rgb >> 8) & 0xFF) / 255.0, blue = (rgb & 0xFF) / 255.0;
    cairo_set_source_rgb(cr, red, green, blue);
    const int pixels = static_cast<int>(std::clamp(std::lround(l.size), 1L, long(SystemFont::kMaxPixelsPerEm)));
    FontLibrary& library = FontLibrary::shared();
    // Face 0 means the editor's own font; other glyphs take the fallback face found for the code
    // point at their cluster.
    const auto own = library.face(l.font->face().file(), l.font->face().index());
    std::vector<unsigned char> mask;
    for (const TextLayout::Placement& p : l.layout.placements()) {
        const TextFont::Glyph& glyph = l.shaped->glyphs[p.glyph];
        auto face = glyph.face == 0
                        ? own
                        : library.fallbackFace(l.font->family(), l.font->bold(), l.shaped->codepoints[glyph.cluster]);
        if (!face)
            face = own;
        FontFace::Raster raster;
        if (!face->rasterize(glyph.id, pixels, raster) || raster.width <= 0 || raster.height <= 0)
            continue;
        // Cairo sets its own row length, a multiple of four bytes (8 for a width of 5), while the
        // raster has its own pitch; therefore the rows are copied one by one.
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, raster.width);
        mask.assign(std::size_t(stride) * raster.height, 0);
        for (int row = 0; row < raster.height; ++row)
            std::memcpy(mask.data() + std::size_t(row) * stride, raster.coverage + std::ptrdiff_t(row) * raster.pitch,
                        std::size_t(raster.width));
        // The surface borrows the bytes of `mask`, so it must be destroyed before the next glyph
        // refills them.
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(mask.data(), CAIRO_FORMAT_A8, raster.width, raster.height, stride);
        // The position is rounded before the raster's offsets are applied, so the bitmap falls on
        // whole pixels and is not blurred by resampling.
        const double x = std::round(p.x - scrollX_) + raster.left;
        const double y = std::round(p.baseline - scrollY_) - raster.top;
        cairo_mask_surface(cr, surface, x, y);
        cairo_surface_destroy(surface);
    }

    if (focused) {
        // Drawn last, over the text, and still in the text's colour.
        const Rectangle caret = caretRectangle();
        cairo_rectangle(cr, caret.x - viewPort_.x, caret.y - viewPort_.y, caret.width, caret.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

} // namespace rt
