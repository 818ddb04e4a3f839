// Finds the font a text field names: a bitmap font registered with the current scene, else a
// system font (a font registered by file under that name, else the project's file for the family,
// FontChoice). Faces, system fonts and fallback lists are kept for the process.
#pragma once

#include "runtime/text/FontChoice.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct FT_LibraryRec_;
struct hb_buffer_t;

namespace rt {

class BitmapFont;
class BitmapTextFont;
class FontFace;
class SystemFont;
class TextFont;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the process (the loop's thread).
    static FontLibrary& shared();

    // Throws std::runtime_error when the system has no font at all.
    std::shared_ptr<TextFont> find(std::string_view name, bool bold);
    // The same font object for as long as anyone holds it.
    std::shared_ptr<TextFont> bitmapFont(const std::shared_ptr<BitmapFont>& font);
    std::shared_ptr<TextFont> systemFont(std::string_view name, bool bold);

    // Throws FormatError for a file that holds no usable face.
    std::shared_ptr<FontFace> face(const std::filesystem::path& file, unsigned index);
    // The first of the project's fallback faces that has the character, else the first in
    // fontconfig's order for the family; null when none has it.
    std::shared_ptr<FontFace> fallbackFace(const std::string& family, bool bold, char32_t c);

    hb_buffer_t* shapingBuffer() { return buffer_; }

private:
    using NameKey = std::pair<std::string, bool>;
    // The face of one of the project's files; null (said once) when the machine lacks it.
    std::shared_ptr<FontFace> projectFace(const FontChoice::File& file);
    struct Bound {
        std::weak_ptr<BitmapFont> font;
        std::weak_ptr<TextFont> wrapper;
    };

    FT_LibraryRec_* freetype_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::map<std::pair<std::filesystem::path, unsigned>, std::shared_ptr<FontFace>> faces_;
    std::map<NameKey, std::shared_ptr<SystemFont>, std::less<>> systemFonts_;
    // Fontconfig's sorted font sets, one per family and weight.
    std::map<NameKey, void*> fallbackSets_;
    std::unordered_map<const BitmapFont*, Bound> bitmapFonts_;
    std::set<std::filesystem::path> missing_;
};

} // namespace rt
