// A classic text field: plain text or the small HTML subset (see HtmlText), drawn with the system's
// fonts (FontRegistry's first) through Cairo and FreeType; word wrap (a word wider than the box
// broken between characters), a text shown cut with an ellipsis past TextLayout::kMaxChars code
// points, alignment, auto size, the text's measured width and height, and links: a click on an
// https link opens it in the system browser, one on "event:…" dispatches TextEvent::LINK with the
// rest; other addresses do nothing.
#pragma once

#include "runtime/classic/DisplayObject.h"
#include "runtime/classic/HtmlText.h"
#include "runtime/classic/TextFormat.h"

#include <string>
#include <vector>

namespace rt::classic {

class TextField : public DisplayObject {
public:
    enum class AutoSize { none, left, center, right };

    // Defaults of a field: "Arial" (drawn with the project's default font file), 12 pixels, black, left.
    static TextFormat defaultFormat();

    TextField();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The HTML last set (or the escaped text when set as text).
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string html);

    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& format);
    // Lays the format over all the text now in the field.
    void setTextFormat(const TextFormat& format);

    // The field's box; with auto size the box follows the text.
    double fieldWidth() const { return width_; }
    double fieldHeight() const { return height_; }
    void setWidth(double width);
    void setHeight(double height);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    void setBackground(bool on, std::uint32_t color = 0xFFFFFF);
    void setBorder(bool on, std::uint32_t color = 0);

    // The laid-out text's size in pixels, without the 2-pixel gutters.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    std::size_t numLines() const { return lines_.size(); }
    // The link address at a local point, or empty.
    std::string linkAt(double localX, double localY) const;

    Rectangle contentBounds() const override;

protected:
    void draw(cairo_t* cr) const override;
    bool hitsContent(double x, double y) const override;

private:
    struct Chunk {
        std::string text;
        TextFormat format;
        double x = 0, width = 0;
    };
    struct Line {
        std::vector<Chunk> chunks;
        double y = 0, width = 0, ascent = 0, height = 0;
    };
    void changed();
    void layout();
    void clicked(double localX, double localY);

    std::string text_;
    std::string html_;
    std::vector<HtmlText::Span> spans_;
    TextFormat format_;
    double width_ = 100, height_ = 100;
    AutoSize autoSize_ = AutoSize::none;
    bool wordWrap_ = false, multiline_ = false, selectable_ = true;
    bool background_ = false, border_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0;
    std::vector<Line> lines_;
    double textWidth_ = 0, textHeight_ = 0;
};

} // namespace rt::classic
