/*
 * Resolves font names to text fonts and finds faces for characters a font lacks. A name is looked
 * up among the current scene's bitmap fonts, then the registered fonts, then the project's files,
 * and last in fontconfig. Font files are opened through one cache, so fonts and fallbacks that use
 * the same file and index share a FontFace. System fonts and faces are kept for the library's
 * lifetime, whereas bitmap wrappers are held weakly.
 */
#include "runtime/text/FontLibrary.h"

#include "runtime/display/BitmapFont.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/display/FormatError.h"
#include "runtime/display/Scene.h"
#include "runtime/text/BitmapTextFont.h"
#include "runtime/text/FontChoice.h"
#include "runtime/text/FontFace.h"
#include "runtime/text/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <iostream>
#include <stdexcept>

namespace rt {

namespace {
// A pattern for a family at a weight, filled in by fontconfig's defaults.
FcPattern* familyPattern(const std::string& family, bool bold) {
    // The caller owns the pattern and must destroy it. Both substitutions have to run before
    // fontconfig matches or sorts with it.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool usable(FcPattern* font) {
    // A property the pattern lacks leaves its initial value, so such a font counts as scalable and
    // without colour. Colour fonts are passed over because the glyphs are drawn from grey
    // coverage.
    FcBool scalable = FcTrue, color = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_COLOR, 0, &color);
    return scalable && !color;
}
} // namespace

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FontLibrary: FreeType cannot start");
    freetype_ = library;
    buffer_ = hb_buffer_create();
    FcInit();
}

// Order matters: fonts and faces go before FT_Done_FreeType, as a face's destructor calls into
// FreeType, and the font sets go before FcFini.
FontLibrary::~FontLibrary() {
    bitmapFonts_.clear();
    for (auto& [key, set] : fallbackSets_)
        if (set)
            FcFontSetDestroy(static_cast<FcFontSet*>(set));
    systemFonts_.clear();
    faces_.clear();
    hb_buffer_destroy(buffer_);
    FT_Done_FreeType(freetype_);
    // Gives back what fontconfig keeps for the process (it starts afresh if used again).
    FcFini();
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

std::shared_ptr<TextFont> FontLibrary::find(std::string_view name, bool bold) {
    // A bitmap font of the current scene wins over any other font of that name, and the bold flag
    // plays no part in it.
    if (Scene* scene = Scene::current())
        if (auto font = scene->getBitmapFont(name))
            return bitmapFont(font);
    return systemFont(name, bold);
}

std::shared_ptr<TextFont> FontLibrary::bitmapFont(const std::shared_ptr<BitmapFont>& font) {
    if (!font)
        throw std::logic_error("FontLibrary.bitmapFont: the font is null");
    // The key is a bare address, which a new font can reuse after the old one is freed. The weak
    // pointer is therefore compared with the font before the cached wrapper is trusted.
    Bound& bound = bitmapFonts_[font.get()];
    if (bound.font.lock() == font)
        if (auto wrapper = bound.wrapper.lock())
            return wrapper;
    auto wrapper = std::make_shared<BitmapTextFont>(font);
    bound = Bound{font, wrapper};
    // Drop entries of fonts that are gone, so that the map does not grow without bound.
    if (bitmapFonts_.size() > 64)
        std::erase_if(bitmapFonts_, [](const auto& e) { return e.second.font.expired(); });
    return wrapper;
}

std::shared_ptr<TextFont> FontLibrary::systemFont(std::string_view name, bool bold) {
    // Keyed by the name as asked, so "Arial" and "Roboto" get a SystemFont each while sharing the
    // default family's face.
    if (auto it = systemFonts_.find(NameKey(name, bold)); it != systemFonts_.end())
        return it->second;
    std::shared_ptr<FontFace> chosen;
    // A registered font is taken whatever the weight. If its file cannot be opened, the
    // FormatError reaches the caller; only a project file falls through to fontconfig.
    if (auto registered = FontRegistry::find(name))
        chosen = face(registered->file, registered->faceIndex);
    else
        chosen = projectFace(FontChoice::file(name, bold));
    if (!chosen) {
        // The project's file is not on this machine: fontconfig's pick for its family stands in.
        FcPattern* pattern = familyPattern(std::string(FontChoice::family(name)), bold);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file string belongs to the match, so it is copied into a path before the match
            // is destroyed.
            const std::filesystem::path path(reinterpret_cast<const char*>(file));
            FcPatternDestroy(match);
            chosen = face(path, static_cast<unsigned>(index));
        } else {
            if (match)
                FcPatternDestroy(match);
            throw std::runtime_error("FontLibrary: no system font for \"" + std::string(name) + "\"");
        }
    }
    auto font = std::make_shared<SystemFont>(*this, std::string(name), bold, std::move(chosen));
    systemFonts_.emplace(NameKey(name, bold), font);
    return font;
}

// Returns null rather than throwing, so callers can move on to the next choice. A file that failed
// is remembered by path: it is neither tried again nor reported twice, even if it appears later.
std::shared_ptr<FontFace> FontLibrary::projectFace(const FontChoice::File& file) {
    if (missing_.contains(file.path))
        return nullptr;
    // With an error code the check returns false on a system error instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(file.path, error)) {
        try {
            return face(file.path, file.index);
        } catch (const FormatError&) {
            // Unreadable: treated as absent.
        }
    }
    missing_.insert(file.path);
    std::cerr << "fonts: " << file.path.string() << " is missing or unreadable (bash scripts/setup installs it)\n";
    return nullptr;
}

std::shared_ptr<FontFace> FontLibrary::face(const std::filesystem::path& file, unsigned index) {
    auto key = std::make_pair(file, index);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second;
    // The constructor may throw FormatError; nothing has been cached by then.
    auto face = std::make_shared<FontFace>(freetype_, file, index);
    faces_.emplace(std::move(key), face);
    return face;
}

// Tries the project's fallback faces in order, then fontconfig's sorted list, and returns null
// when none has the character. Files are opened only as the search reaches them.
std::shared_ptr<FontFace> FontLibrary::fallbackFace(const std::string& family, bool bold, char32_t c) {
    for (const FontChoice::File& file : FontChoice::fallbacks(bold))
        if (auto found = projectFace(file); found && found->hasCharacter(c))
            return found;
    // Asked for the family the name stands for, so that the machine's aliases of the name (other
    // fonts registered as "Arial") do not come first.
    auto [it, added] = fallbackSets_.try_emplace(NameKey(FontChoice::family(family), bold), nullptr);
    // Sorting runs once per family and weight. A null result stays in the map too, so a failed
    // sort is not repeated. FcTrue trims fonts that add no characters beyond those before them.
    if (added) {
        FcPattern* pattern = familyPattern(std::string(FontChoice::family(family)), bold);
        FcResult result = FcResultNoMatch;
        it->second = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    auto* set = static_cast<FcFontSet*>(it->second);
    if (!set)
        return nullptr;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcCharSet* chars = nullptr;
        // The character set in the pattern rules a font out without opening its file.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, c))
            continue;
        if (!usable(font))
            continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        try {
            auto found = face(reinterpret_cast<const char*>(file), static_cast<unsigned>(index));
            // The opened face has the last word, since it must map the character itself whatever
            // the list says.
            if (found->hasCharacter(c))
                return found;
        } catch (const FormatError&) {
            // An unreadable file in the list: try the next one.
        }
    }
    return nullptr;
}

} // namespace rt
