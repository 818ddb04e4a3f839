/*
 * Numbers fonts from one process-wide counter and checks a text against a font character by
 * character.
 */
#include "runtime/text/TextFont.h"

#include "runtime/text/Utf8.h"

namespace rt {

namespace {
std::uint64_t nextFontId = 1;
}

TextFont::TextFont() : id_(nextFontId++) {}

bool TextFont::hasAllCharacters(std::string_view utf8) const {
    // Kept per thread, so repeated checks can reuse its memory.
    thread_local std::u32string codepoints;
    Utf8::decode(utf8, codepoints);
    for (char32_t c : codepoints) {
        if (c == U'\n' || c == U'\r' || c == U'\t')
            continue;
        if (!hasCharacter(c))
            return false;
    }
    return true;
}

} // namespace rt
