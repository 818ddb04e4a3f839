/*
 * Answers which font names are available and registers faces from font files under names chosen by
 * the caller. Name queries go through a set that is filled on first use from a lister, or from
 * fontconfig, together with the registry's names. Loading finds a file in the configured folders,
 * reads its faces, picks those of the wanted family and hands them to the registry. Folders,
 * lister, name set and loaded paths share one process-wide state, so the folders must be set
 * before a load can find anything.
 */
#include "orvane/utils/FontUtils.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "runtime/display/FontRegistry.h"
#include "runtime/store/AppStorage.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace orvane {

namespace {

constexpr const char* LOAD = "loadFontOnMovie:";

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.utils.FontUtils"));
    return instance;
}

// With is_transparent here and in std::equal_to<>, a set can be searched by string_view without
// building a string first.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameSet = std::unordered_set<std::string, Hash, std::equal_to<>>;

// An unset `fonts` means the names have not been gathered yet, which differs from an empty set.
// `loaded` holds the paths as the callers wrote them, not the resolved files.
struct State {
    FontUtils::FontLister lister;
    std::optional<NameSet> fonts;
    std::unordered_set<std::string> loaded;
    std::vector<std::filesystem::path> folders;
};

State& state() {
    static State s;
    return s;
}

// Gathers the names once and keeps them until `fonts` is reset. The returned reference points into
// the state, so it must not be held across such a reset.
const NameSet& knownFonts() {
    State& s = state();
    if (!s.fonts) {
        NameSet names;
        try {
            for (auto& name : s.lister ? s.lister() : FontUtils::systemFonts())
                names.insert(std::move(name));
        } catch (...) {
            // A platform that cannot list its fonts has none to offer.
        }
        // The registry's names are added even when the listing above failed.
        for (auto& name : rt::FontRegistry::names())
            names.insert(std::move(name));
        s.fonts = std::move(names);
    }
    return *s.fonts;
}

std::vector<std::string> strings(FcPattern* pattern, const char* object) {
    std::vector<std::string> out;
    FcChar8* value = nullptr;
    // The pattern owns the strings it returns, so each is copied before the pattern goes away. The
    // loop ends at the first index without a value.
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        out.emplace_back(reinterpret_cast<const char*>(value));
    return out;
}

struct Face {
    unsigned index = 0;
    std::vector<std::string> families;
    std::vector<std::string> names; // full and PostScript names
};

bool contains(const std::vector<std::string>& list, std::string_view name) {
    for (const auto& item : list)
        if (item == name)
            return true;
    return false;
}

// The faces of a font file; nothing when the file is no font.
std::optional<std::vector<Face>> readFaces(const std::filesystem::path& file) {
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
    int count = 0;
    // Asking for face 0 also fills in how many faces the file holds.
    Pattern first(FcFreeTypeQuery(name, 0, nullptr, &count), FcPatternDestroy);
    if (!first)
        return std::nullopt;
    std::vector<Face> faces;
    // The first pattern is handed over to the loop instead of being queried twice. A face that
    // cannot be read is skipped, so the index is stored with each face: if face 1 of 3 fails, the
    // list holds indexes 0 and 2.
    for (int id = 0; id < std::max(count, 1); ++id) {
        Pattern pattern(id == 0 ? first.release() : FcFreeTypeQuery(name, static_cast<unsigned>(id), nullptr, &count),
                        FcPatternDestroy);
        if (!pattern)
            continue;
        Face face;
        face.index = static_cast<unsigned>(id);
        face.families = strings(pattern.get(), FC_FAMILY);
        face.names = strings(pattern.get(), FC_FULLNAME);
        for (auto& postscript : strings(pattern.get(), FC_POSTSCRIPT_NAME))
            face.names.push_back(std::move(postscript));
        faces.push_back(std::move(face));
    }
    return faces;
}

// The file within one of the folders, also after its links are followed; an Err otherwise.
std::filesystem::path locate(const std::string& path) {
    try {
        rt::AppStorage::checkName(path);
    } catch (const std::exception&) {
        throw Err(Err::LOAD_FILE_FAILED, path);
    }
    // Folders are tried in order and the first one holding a regular file of that name decides. A
    // folder that cannot be resolved is passed over.
    for (const auto& folder : state().folders) {
        std::error_code ec;
        const auto candidate = folder / path;
        if (!std::filesystem::is_regular_file(candidate, ec))
            continue;
        const auto root = std::filesystem::canonical(folder, ec);
        if (ec)
            continue;
        const auto file = std::filesystem::canonical(candidate, ec);
        if (ec)
            throw Err(Err::LOAD_FILE_FAILED, path);
        // Both paths are resolved, so a link cannot hide where the file lies. With root /fonts, a
        // link to /other/a.ttf gives "../other/a.ttf"; the leading ".." ends the search with an
        // error, without trying later folders.
        const auto inside = file.lexically_relative(root);
        if (inside.empty() || *inside.begin() == "..")
            throw Err(Err::LOAD_FILE_FAILED, path);
        return file;
    }
    throw Err(Err::LOAD_FILE_MISSING, path);
}

} // namespace

bool FontUtils::hasFont(std::string_view name) {
    const NameSet& fonts = knownFonts();
    return fonts.find(name) != fonts.end();
}

// The list is in order of preference. When no name is known the last one is returned as the
// fallback, and an empty list gives an empty string.
std::string FontUtils::getFirstSupported(const std::vector<std::string>& fonts) {
    for (const auto& name : fonts)
        if (hasFont(name))
            return name;
    return fonts.empty() ? std::string() : fonts.back();
}

// The work is done before the call returns, so the promise comes back already settled. Failures
// arrive as a rejection with an Err, while a file lacking the wanted family still resolves to
// true.
Promise<bool> FontUtils::loadFontOnMovie(const std::string& path, const std::string& className,
                                         const std::vector<std::string>& fontClassNames) {
    log().info(LOAD, "start", path, className, fontClassNames);
    State& s = state();
    // The path alone is the key: a repeated call neither reads the file nor registers names again.
    if (s.loaded.contains(path))
        return Promise<bool>::resolvedWith(true);
    try {
        const auto file = locate(path);
        const auto faces = readFaces(file);
        if (!faces)
            throw Err(Err::INVALID_DATA, path);
        // Recorded only after the faces were read, so a failed load can be tried again.
        s.loaded.insert(path);
        log().info(LOAD, "loaded", path);

        // These pointers refer into `faces`, which must stay unchanged while they are used.
        std::vector<const Face*> family;
        for (const auto& face : *faces)
            if (contains(face.families, className))
                family.push_back(&face);
        if (family.empty()) {
            log().warn(LOAD, "no font family", className, "in", path);
            return Promise<bool>::resolvedWith(true);
        }
        for (const auto& fontName : fontClassNames) {
            // A name that matches no full or PostScript name falls back to the first face of the
            // family.
            const Face* chosen = family.front();
            for (const Face* face : family)
                if (contains(face->names, fontName)) {
                    chosen = face;
                    break;
                }
            rt::FontRegistry::add({fontName, file, chosen->index, className});
            log().info(LOAD, "registered", fontName);
        }
        return Promise<bool>::resolvedWith(true);
    } catch (const Err& error) {
        log().info(LOAD, "failed", path, error.message());
        return Promise<bool>::rejectedWith(error);
    } catch (const std::exception& error) {
        // The file system failed under us (a folder vanished, out of memory).
        log().info(LOAD, "failed", path, error.what());
        // Other exceptions are turned into an Err, so callers meet a single error type.
        return Promise<bool>::rejectedWith(Err(Err::LOAD_FILE_FAILED, path));
    }
}

void FontUtils::setFontFolders(std::vector<std::filesystem::path> folders) {
    state().folders = std::move(folders);
}

const std::vector<std::filesystem::path>& FontUtils::fontFolders() {
    return state().folders;
}

// Dropping the gathered names makes the next query use the new lister; an empty lister brings back
// systemFonts.
void FontUtils::setFontLister(FontLister lister) {
    state().lister = std::move(lister);
    state().fonts.reset();
}

std::vector<std::string> FontUtils::systemFonts() {
    std::vector<std::string> out;
    // This configuration is loaded for the call and owned here. The guards are destroyed in
    // reverse order, so the font set goes before the configuration.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config)
        return out;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    // The argument list is variadic and ends at a null pointer; the cast makes sure a pointer is
    // passed, not an integer.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)), FcObjectSetDestroy);
    if (!pattern || !objects)
        return out;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(config.get(), pattern.get(), objects.get()),
                                                                FcFontSetDestroy);
    if (!set)
        return out;
    // A font may carry several family names and many fonts share one, so the result can hold
    // duplicates.
    for (int i = 0; i < set->nfont; ++i)
        for (auto& family : strings(set->fonts[i], FC_FAMILY))
            out.push_back(std::move(family));
    return out;
}

// The lister, the folders and the fonts already in the registry are left as they are.
void FontUtils::resetForTesting() {
    state().fonts.reset();
    state().loaded.clear();
}

} // namespace orvane
