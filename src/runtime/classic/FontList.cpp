/*
 * Answers which fonts can be used by joining the names registered at run time with the families
 * fontconfig reports. Both queries ask fontconfig afresh on each call that reaches it, as nothing
 * is cached here.
 */
#include "runtime/classic/FontList.h"

#include "runtime/display/FontRegistry.h"
#include "runtime/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace rt::classic {

namespace {

// The sizes must match first, because std::equal reads as many characters of b as a has. The casts
// matter since std::tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> systemFamilies() {
    // The font library owns fontconfig's set-up and its release at exit.
    FontLibrary::shared();
    // The set sorts the names and drops repeats, as several styles of one family each report it.
    // It also copies the strings, which belong to the font set destroyed below.
    std::set<std::string> names;
    // An empty pattern matches every font.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            // A font may carry its family in several languages: each is a name it answers to.
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
                names.insert(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return {names.begin(), names.end()};
}

} // namespace

std::vector<std::string> FontList::families() {
    std::vector<std::string> out = FontRegistry::names();
    // Names are compared exactly here, so two that differ only in case are both listed, unlike in
    // has().
    for (std::string& name : systemFamilies())
        if (std::none_of(out.begin(), out.end(), [&](const std::string& n) { return n == name; }))
            out.push_back(std::move(name));
    return out;
}

bool FontList::has(std::string_view name) {
    if (name.empty())
        return false;
    // The registry is asked first, which spares the full fontconfig listing when it knows the
    // name.
    if (FontRegistry::find(name))
        return true;
    const auto all = systemFamilies();
    return std::any_of(all.begin(), all.end(), [&](const std::string& n) { return sameName(n, name); });
}

} // namespace rt::classic
