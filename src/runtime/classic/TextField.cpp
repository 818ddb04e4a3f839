/*
 * Lays out formatted text in a box, draws it with Cairo and answers clicks on links. setText() and
 * setHtmlText() turn their input into spans of one format each; layout() cuts the spans into
 * chunks of spaces or non-spaces and puts these on lines_, which draw() and linkAt() only read.
 * Measuring and drawing both go through useFont(), so widths match what is shown. A setter that
 * affects the layout has to end in changed(), which lays out before it asks for a redraw;
 * background and border need only invalidate().
 */
#include "runtime/classic/TextField.h"

#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/classic/TextEvent.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/text/FontChoice.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextLayout.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace rt::classic {

namespace {

constexpr double kGutter = 2;

// The render pattern of one face, prepared as fontconfig prepares the faces it matches (so that the
// machine's rendering settings still apply), for the family the name stands for.
FcPattern* preparedFace(const std::string& family, const FontChoice::File& file, bool bold, bool italic) {
    int count = 0;
    // Null when fontconfig cannot read the file as a font; faceFor() then falls back to matching
    // by family.
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.path.c_str()), file.index, nullptr, &count);
    if (!font)
        return nullptr;
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    // This is a new pattern, so both inputs are released and the caller owns the result.
    FcPattern* prepared = FcFontRenderPrepare(nullptr, request, font);
    FcPatternDestroy(request);
    FcPatternDestroy(font);
    return prepared;
}

cairo_font_face_t* faceFor(const std::string& name, bool bold, bool italic) {
    // The font library owns fontconfig's set-up and its release at exit.
    FontLibrary::shared();
    // Each name and style is resolved once and its face kept for later calls, so callers must not
    // destroy it.
    static std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*> faces;
    const auto key = std::make_tuple(name, bold, italic);
    if (const auto it = faces.find(key); it != faces.end())
        return it->second;
    FcPattern* pattern = nullptr;
    if (const auto font = FontRegistry::find(name)) {
        // A registered font is named by file and index alone, so bold and italic do not alter it.
        pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(font->file.c_str()));
        FcPatternAddInteger(pattern, FC_INDEX, int(font->faceIndex));
    } else {
        const std::string family(FontChoice::family(name));
        pattern = preparedFace(family, FontChoice::file(name, bold, italic), bold, italic);
        if (!pattern) {
            // The project's file is not on this machine: fontconfig's pick for its family stands in.
            pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcPatternDestroy(pattern);
                pattern = match;
            }
        }
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    faces.emplace(key, face);
    return face;
}

// Unhinted, so that widths scale with the size and do not depend on the screen.
void useFont(cairo_t* cr, const TextFormat& f) {
    cairo_set_font_face(cr, faceFor(f.font.value_or("Arial"), f.bold.value_or(false), f.italic.value_or(false)));
    cairo_set_font_size(cr, f.size.value_or(12));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

cairo_t* measurer() {
    // One small context serves all measuring and lives on. Its font is shared state, so useFont()
    // has to come before measuring in another format.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

double textAdvance(const std::string& text, const TextFormat& f) {
    cairo_t* cr = measurer();
    useFont(cr, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// The end of the UTF-8 code point that starts at i.
std::size_t nextCodePoint(const std::string& s, std::size_t i) {
    // The first byte is passed unseen, so each call moves on by at least one. For the bytes C3 A9,
    // A9 masked with C0 is 80, a continuation byte, and the result is i + 2.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The spans cut after the longest text shown (TextLayout::kMaxChars code points in all), the last
// one ending in an ellipsis.
void capSpans(std::vector<HtmlText::Span>& spans) {
    std::size_t left = TextLayout::kMaxChars;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        std::string& text = spans[k].text;
        std::size_t chars = 0;
        for (std::size_t i = 0; i < text.size(); i = nextCodePoint(text, i))
            ++chars;
        if (chars <= left) {
            left -= chars;
            continue;
        }
        std::size_t cut = 0;
        // The ellipsis takes the last place: with 5 left and 9 characters, 4 are kept. The test
        // adds to n because subtracting from a left of 0 would wrap round; the span then becomes
        // the ellipsis alone.
        for (std::size_t n = 0; n + 1 < left; ++n)
            cut = nextCodePoint(text, cut);
        text.resize(cut);
        text += "\u2026";
        spans.resize(k + 1);
        return;
    }
}

void metrics(const TextFormat& f, double& ascent, double& height) {
    cairo_t* cr = measurer();
    useFont(cr, f);
    cairo_font_extents_t e;
    cairo_font_extents(cr, &e);
    ascent = e.ascent;
    // Leading is part of the line height: ascent 11, descent 3 and leading 2 give 16.
    height = e.ascent + e.descent + f.leading.value_or(0);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

void rgb(cairo_t* cr, std::uint32_t c, double alpha = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
}

} // namespace

TextFormat TextField::defaultFormat() {
    TextFormat f;
    f.font = "Arial";
    f.size = 12;
    f.color = 0;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.align = TextFormat::Align::left;
    f.leading = 0;
    return f;
}

TextField::TextField() : format_(defaultFormat()) {
    addEventListener(MouseEvent::CLICK, [this](Event& e) {
        const Point p = e.as<MouseEvent>().local();
        clicked(p.x, p.y);
    });
    // Even an empty field has one line, from which an auto-sized box takes its height.
    layout();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    html_ = HtmlText::escape(text_);
    spans_.clear();
    if (!text_.empty())
        spans_.push_back({text_, format_});
    // Only the spans are cut; text_ and html_ keep the whole text.
    capSpans(spans_);
    changed();
}

void TextField::setHtmlText(std::string html) {
    html_ = std::move(html);
    spans_ = HtmlText::parse(html_, format_);
    // Taken before the cut, so that text_ is not shortened with the spans.
    text_ = HtmlText::plain(spans_);
    capSpans(spans_);
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // No new layout here: spans already made keep their format, and the next setText() or
    // setHtmlText() uses this one.
    format_ = format.over(defaultFormat());
}

void TextField::setTextFormat(const TextFormat& format) {
    // format_ stays as it was, so the next setText() goes back to it.
    for (auto& span : spans_)
        span.format = format.over(span.format);
    changed();
}

void TextField::setWidth(double width) {
    width_ = std::max(0.0, width);
    changed();
}

void TextField::setHeight(double height) {
    height_ = std::max(0.0, height);
    changed();
}

void TextField::setAutoSize(AutoSize mode) {
    // Going back to none keeps the last fitted size, as layout() writes over width_ and height_.
    autoSize_ = mode;
    changed();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    changed();
}

void TextField::setMultiline(bool on) {
    multiline_ = on;
    changed();
}

void TextField::setBackground(bool on, std::uint32_t color) {
    background_ = on;
    backgroundColor_ = color;
    invalidate();
}

void TextField::setBorder(bool on, std::uint32_t color) {
    border_ = on;
    borderColor_ = color;
    invalidate();
}

void TextField::changed() {
    layout();
    invalidate();
}

// Fills lines with chunks whose x counts from the line's start, then stacks the lines and fits the
// box, then shifts the chunks by alignment. Alignment has to come last, since it needs the final
// width_.
void TextField::layout() {
    lines_.clear();
    // A width of 100 leaves 96 for text. A width below 4 makes this negative, and wrapped words
    // then go one character to a line.
    const double avail = width_ - 2 * kGutter;
    const bool wrap = wordWrap_;
    Line line;
    const auto finish = [&](const TextFormat& f) {
        // Spaces at a line's end take no room.
        while (!line.chunks.empty() &&
               std::all_of(line.chunks.back().text.begin(), line.chunks.back().text.end(), isSpace)) {
            line.width -= line.chunks.back().width;
            line.chunks.pop_back();
        }
        // Starts from the given format, so an empty line has a height too; larger chunks then
        // raise it.
        double ascent = 0, height = 0;
        metrics(f, ascent, height);
        line.ascent = ascent;
        line.height = height;
        for (const Chunk& p : line.chunks) {
            metrics(p.format, ascent, height);
            line.ascent = std::max(line.ascent, ascent);
            line.height = std::max(line.height, height);
        }
        lines_.push_back(std::move(line));
        // The moved-from line keeps its numbers, so the next one has to start afresh.
        line = Line{};
    };
    TextFormat last = format_;
    for (const auto& span : spans_) {
        last = span.format;
        const std::string& s = span.text;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '\n' || s[i] == '\r') {
                finish(span.format);
                i += s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
                continue;
            }
            const bool space = isSpace(s[i]);
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && s[j] != '\r' && isSpace(s[j]) == space)
                ++j;
            Chunk chunk{s.substr(i, j - i), span.format};
            chunk.width = textAdvance(chunk.text, span.format);
            i = j;
            // With wrapping on, spaces at the start of any line but the first are dropped.
            if (space && line.chunks.empty() && !lines_.empty() && wrap)
                continue;
            if (!space && wrap && !line.chunks.empty() && line.width + chunk.width > avail) {
                finish(span.format);
            }
            if (!space && wrap && chunk.width > avail) {
                // A word wider than the box is broken between characters: each line takes as many
                // as fit, at least one.
                cairo_t* cr = measurer();
                // The line is empty here, since a word this wide has just ended any line begun.
                // finish() measures on the same context, but all pieces carry this format, so the
                // font set here holds through the loop.
                useFont(cr, span.format);
                const std::string word = std::move(chunk.text);
                std::size_t at = 0;
                while (at < word.size()) {
                    std::size_t end = at;
                    double width = 0;
                    while (end < word.size()) {
                        const std::size_t next = nextCodePoint(word, end);
                        const std::string one = word.substr(end, next - end);
                        cairo_text_extents_t e;
                        cairo_text_extents(cr, one.c_str(), &e);
                        // With room for 25 and characters 10 wide, the third would reach 30, so
                        // two go on each line. Testing end > at lets the first through at any
                        // width.
                        if (end > at && width + e.x_advance > avail)
                            break;
                        width += e.x_advance;
                        end = next;
                    }
                    Chunk piece{word.substr(at, end - at), span.format};
                    piece.width = width;
                    piece.x = line.width;
                    line.width += width;
                    line.chunks.push_back(std::move(piece));
                    at = end;
                    // The last piece leaves its line open, so that following text can continue on
                    // it.
                    if (at < word.size())
                        finish(span.format);
                }
                continue;
            }
            chunk.x = line.width;
            line.width += chunk.width;
            line.chunks.push_back(std::move(chunk));
        }
    }
    // Text ending in a newline gets an empty last line, so "a\n" makes two. With no text at all
    // one line is still made.
    if (!line.chunks.empty() || lines_.empty() ||
        (!spans_.empty() && !spans_.back().text.empty() && spans_.back().text.back() == '\n'))
        finish(last);
    if (spans_.empty()) {
        lines_.front().width = 0;
    }
    textWidth_ = 0;
    textHeight_ = 0;
    for (Line& l : lines_) {
        l.y = kGutter + textHeight_;
        textHeight_ += l.height;
        textWidth_ = std::max(textWidth_, l.width);
    }
    if (spans_.empty())
        textHeight_ = 0;
    if (autoSize_ != AutoSize::none) {
        const double oldWidth = width_;
        // With word wrap the lines were broken to fit width_, so only the height follows the text.
        if (!wordWrap_)
            width_ = textWidth_ + 2 * kGutter;
        height_ = (spans_.empty() ? lines_.front().height : textHeight_) + 2 * kGutter;
        // Keeps the middle or the right edge in place: when 100 shrinks to 60, x grows by 20 or by
        // 40.
        if (autoSize_ == AutoSize::center)
            setX(x() + (oldWidth - width_) / 2);
        else if (autoSize_ == AutoSize::right)
            setX(x() + oldWidth - width_);
    }
    const double inner = width_ - 2 * kGutter;
    for (Line& l : lines_) {
        // The first chunk decides for its whole line. A centred line of 50 in an inner width of 96
        // shifts by 23 and starts at x 25; a line wider than the box starts at the left gutter.
        const TextFormat::Align align =
            (l.chunks.empty() ? format_ : l.chunks.front().format).align.value_or(TextFormat::Align::left);
        const double shift = align == TextFormat::Align::center  ? (inner - l.width) / 2
                             : align == TextFormat::Align::right ? inner - l.width
                                                                 : 0;
        for (Chunk& p : l.chunks)
            p.x += kGutter + std::max(0.0, shift);
    }
}

Rectangle TextField::contentBounds() const {
    return {0, 0, width_, height_};
}

bool TextField::hitsContent(double x, double y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

std::string TextField::linkAt(double localX, double localY) const {
    for (const Line& l : lines_) {
        if (localY < l.y || localY >= l.y + l.height)
            continue;
        // The answer is empty both where no chunk lies and where the chunk has no link.
        for (const Chunk& p : l.chunks)
            if (localX >= p.x && localX < p.x + p.width)
                return p.format.url.value_or("");
    }
    return {};
}

void TextField::clicked(double localX, double localY) {
    const std::string url = linkAt(localX, localY);
    if (url.empty())
        return;
    // For "event:go" the listener gets "go", and no browser is involved.
    if (url.rfind("event:", 0) == 0) {
        TextEvent link(TextEvent::LINK, url.substr(6));
        dispatchEvent(link);
        return;
    }
    // Only https addresses reach the browser; SystemBrowser refuses the rest.
    SystemBrowser::open(url);
}

void TextField::draw(cairo_t* cr) const {
    cairo_save(cr);
    if (background_) {
        cairo_rectangle(cr, 0, 0, width_, height_);
        rgb(cr, backgroundColor_);
        cairo_fill(cr);
    }
    if (border_) {
        // Half a unit in, a stroke 1 wide fills whole pixels when unscaled: at width 100 it covers
        // 0 to 1 and 99 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, width_ - 1), std::max(0.0, height_ - 1));
        cairo_set_line_width(cr, 1);
        rgb(cr, borderColor_);
        cairo_stroke(cr);
    }
    // From here on the clip cuts off text that overruns the box.
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    for (const Line& l : lines_) {
        const double baseline = l.y + l.ascent;
        for (const Chunk& p : l.chunks) {
            useFont(cr, p.format);
            rgb(cr, p.format.color.value_or(0));
            cairo_move_to(cr, p.x, baseline);
            cairo_show_text(cr, p.text.c_str());
            if (p.format.underline.value_or(false)) {
                const double size = p.format.size.value_or(12);
                // Size 32 gives a thickness of 2; size 12 would give 0.75 and is raised to 1.
                const double thickness = std::max(1.0, size / 16);
                cairo_rectangle(cr, p.x, baseline + size / 10, p.width, thickness);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

} // namespace rt::classic
