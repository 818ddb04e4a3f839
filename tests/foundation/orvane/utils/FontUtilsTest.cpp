/*
 * Checks how FontUtils picks a supported font name and how it loads font files from its allowed
 * folders into FontRegistry. Both work on static state, which the fixture resets around each test,
 * pointing the folders at a temporary directory. Loads return a promise, so the fixture flushes a
 * manual loop and hands back the settled result as a plain struct. Tests that need a real font
 * copy one found through Fontconfig; most of them are skipped on a machine that has none.
 */
#include "orvane/utils/FontUtils.h"

#include "common/ManualLoop.h"
#include "common/TempDir.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "runtime/display/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using orvane::Err;
using orvane::FontUtils;
using orvane::Log;
using orvane::Reason;
using rt::FontRegistry;
namespace fs = std::filesystem;

namespace {

// An empty file path means that no font was found; tests check it to decide whether to skip.
struct SystemFont {
    fs::path file;
    std::string family;
};

// A TrueType or OpenType file of the system's fonts, to copy into a test's own folders.
std::optional<SystemFont> anySystemFont() {
    // A configuration of its own, freed with the other Fontconfig objects by their destroy
    // functions on every return path.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config)
        return std::nullopt;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    // The variadic list ends at a null pointer; the cast makes sure that a char pointer is what
    // gets passed.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, FC_FAMILY, static_cast<char*>(nullptr)), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(config.get(), pattern.get(), objects.get()),
                                                                FcFontSetDestroy);
    // The set is tested in the loop condition because the listing can come back null; the function
    // then returns nothing.
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // The texts obtained here belong to the pattern and are freed with the set, so the return
        // below copies them into a SystemFont.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const fs::path path(reinterpret_cast<const char*>(file));
        // Collections ending in .ttc are passed over; the registration test expects face index 0.
        // The comparison is case-sensitive, so a file ending in .TTF is passed over too.
        if (path.extension() == ".ttf" || path.extension() == ".otf")
            return SystemFont{path, reinterpret_cast<const char*>(family)};
    }
    return std::nullopt;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// At most one field is set by a settled promise; both stay empty if it is still pending after the
// flush.
struct Outcome {
    std::optional<bool> value;
    std::optional<Reason> reason;
};

class FontUtilsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so dir can supply the paths. Both folders
    // exist before any test loads from them.
    FontUtilsTest() {
        Log::resetForTesting();
        FontUtils::resetForTesting();
        FontRegistry::clear();
        FontUtils::setFontFolders({dir.path() / "assets", dir.path() / "storage"});
        fs::create_directories(dir.path() / "assets");
        fs::create_directories(dir.path() / "storage");
    }
    // Runs before the members are destroyed, so the static folder list stops naming the temporary
    // directory while dir still exists. The lister is dropped as well, since it may refer to local
    // variables of a finished test.
    ~FontUtilsTest() override {
        FontUtils::setFontFolders({});
        FontUtils::setFontLister(nullptr);
        FontUtils::resetForTesting();
        FontRegistry::clear();
        Log::resetForTesting();
    }

    Outcome load(const std::string& path, const std::string& className, const std::vector<std::string>& names) {
        Outcome outcome;
        FontUtils::loadFontOnMovie(path, className, names)
            .then([&](bool v) { outcome.value = v; }, [&](const Reason& r) { outcome.reason = r; });
        // The callbacks write to the local outcome by reference, so they have to run here, before
        // it is returned.
        loop.flush();
        return outcome;
    }

    // The system font copied to a relative name below one of the folders.
    SystemFont install(const std::string& folder, const std::string& name) {
        const auto font = anySystemFont();
        if (!font)
            return {};
        // folder is "assets" or "storage"; name may hold subfolders, which are created before the
        // copy.
        const fs::path target = dir.path() / folder / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(font->file, target, fs::copy_options::overwrite_existing);
        return {target, font->family};
    }

    testing_support::ManualLoop loop;
    testing_support::TempDir dir;
};

TEST_F(FontUtilsTest, FirstSupportedIsTheFirstKnownNameElseTheLast) {
    FontUtils::setFontLister([] { return std::vector<std::string>{"Noto Sans", "Arial", "DejaVu Sans"}; });
    struct Case {
        std::vector<std::string> fonts;
        std::string expected;
    };
    // The order of the request decides, not that of the lister: "Arial" wins in the second case
    // though "Noto Sans" is listed first. If no name is known the last one is returned unchecked,
    // and an empty request gives an empty text.
    const std::vector<Case> cases = {
        {{"Roboto", "Noto Sans", "Arial"}, "Noto Sans"},
        {{"Arial", "Noto Sans"}, "Arial"},
        {{"Roboto", "Comic"}, "Comic"},
        {{"noto sans", "Roboto"}, "Roboto"}, // names match exactly
        {{"Noto"}, "Noto"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontUtils::getFirstSupported(c.fonts), c.expected) << ::testing::PrintToString(c.fonts);
    EXPECT_TRUE(FontUtils::hasFont("DejaVu Sans"));
    EXPECT_FALSE(FontUtils::hasFont("DejaVu"));
}

TEST_F(FontUtilsTest, TheFontListIsReadOnceAndKept) {
    auto listed = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Arial"});
    int reads = 0;
    // The lister shares ownership of the list, so the test can change what a second read would
    // return; reads counts how often it is called.
    FontUtils::setFontLister([listed, &reads] {
        ++reads;
        return *listed;
    });
    EXPECT_TRUE(FontUtils::hasFont("Arial"));
    listed->assign({"Roboto"});
    // The old answer still holds after the change, which shows that the kept list is used and not
    // the lister.
    EXPECT_TRUE(FontUtils::hasFont("Arial"));
    EXPECT_FALSE(FontUtils::hasFont("Roboto"));
    EXPECT_EQ(reads, 1);
    // A lister that fails counts as no fonts.
    FontUtils::setFontLister([]() -> std::vector<std::string> { throw std::runtime_error("no fonts"); });
    // "Arial" comes back only as the last name of the request. The check below shows it is no
    // longer known, so setting a lister also discards the list kept before.
    EXPECT_EQ(FontUtils::getFirstSupported({"Roboto", "Arial"}), "Arial");
    EXPECT_FALSE(FontUtils::hasFont("Arial"));
}

TEST_F(FontUtilsTest, SystemFontsComeFromTheFontConfiguration) {
    const auto font = anySystemFont();
    if (!font)
        GTEST_SKIP() << "no system fonts";
    // A null lister selects the built-in one, which asks the system's font configuration.
    FontUtils::setFontLister(nullptr);
    EXPECT_TRUE(FontUtils::hasFont(font->family));
    EXPECT_FALSE(FontUtils::hasFont("No Such Font Family 9137"));
}

TEST_F(FontUtilsTest, LoadedFontsAreRegisteredUnderTheirClassNames) {
    const SystemFont font = install("storage", "fonts/game.ttf");
    if (font.file.empty())
        GTEST_SKIP() << "no system fonts";
    // The second argument names the family to look for inside the file; the names after it are
    // what the font is registered as.
    const Outcome first = load("fonts/game.ttf", font.family, {"GameFont", "GameTitle"});
    ASSERT_FALSE(first.reason) << first.reason->toString();
    EXPECT_EQ(first.value, true);

    EXPECT_EQ(FontRegistry::names(), (std::vector<std::string>{"GameFont", "GameTitle"}));
    const auto registered = FontRegistry::find("GameTitle");
    ASSERT_TRUE(registered);
    // The registry holds the resolved path, so the expected one is resolved too; the temporary
    // directory may itself be reached through a link.
    EXPECT_EQ(registered->file, fs::canonical(font.file));
    EXPECT_EQ(registered->family, font.family);
    EXPECT_EQ(registered->faceIndex, 0u);
    EXPECT_FALSE(FontRegistry::find("Other"));

    // Loaded once: the file is not read again.
    fs::remove(font.file);
    EXPECT_EQ(load("fonts/game.ttf", font.family, {"GameFont"}).value, true);

    // A font list read from now on includes the registered names.
    FontUtils::setFontLister([] { return std::vector<std::string>{}; });
    // The lister returns nothing, so "GameFont" can only come from the registry. "Arial" stands
    // last so that a failed lookup would give a different answer.
    EXPECT_EQ(FontUtils::getFirstSupported({"Roboto", "GameFont", "Arial"}), "GameFont");

    const std::string& log = Log::traces();
    EXPECT_NE(log.find("loadFontOnMovie: start fonts/game.ttf"), std::string::npos) << log;
    EXPECT_NE(log.find("loadFontOnMovie: registered GameTitle"), std::string::npos) << log;
}

TEST_F(FontUtilsTest, AFileWithoutTheFamilyStillResolvesWithAWarning) {
    const SystemFont font = install("assets", "fonts/other.ttf");
    if (font.file.empty())
        GTEST_SKIP() << "no system fonts";
    const Outcome outcome = load("fonts/other.ttf", "Missing Family", {"GameFont"});
    // A family that is not in the file is no failure: the promise resolves to true, nothing is
    // registered, and the log carries the warning.
    EXPECT_EQ(outcome.value, true);
    EXPECT_TRUE(FontRegistry::names().empty());
    const std::string& log = Log::traces();
    EXPECT_NE(log.find("Missing Family"), std::string::npos) << log;
    EXPECT_NE(log.find(" ! "), std::string::npos) << log;
}

TEST_F(FontUtilsTest, PathsOutsideTheFoldersAndBadFilesAreRefused) {
    const fs::path outside = dir.path() / "outside.ttf";
    // A real font is used where there is one, so that these paths are refused for where they lead
    // and not for their content.
    if (const auto font = anySystemFont())
        fs::copy_file(font->file, outside);
    else
        writeFile(outside, "not a font");
    writeFile(dir.path() / "assets" / "fonts" / "text.ttf", "this is no font at all");
    fs::create_directories(dir.path() / "assets" / "fonts");
    // The link's own path lies inside assets; only following it shows that the file is outside.
    fs::create_symlink(outside, dir.path() / "assets" / "fonts" / "link.ttf");

    struct Case {
        std::string path;
        std::string_view code;
    };
    // The code tells the cases apart: a path that is empty or leads outside the folders fails, an
    // absent file inside them is missing, and a file that is no font is invalid data. The second
    // path climbs from assets/fonts by two levels and so reaches the existing outside.ttf.
    const std::vector<Case> cases = {
        {"../outside.ttf", Err::LOAD_FILE_FAILED},
        {"fonts/../../outside.ttf", Err::LOAD_FILE_FAILED},
        {outside.string(), Err::LOAD_FILE_FAILED},
        {"fonts/link.ttf", Err::LOAD_FILE_FAILED},
        {"", Err::LOAD_FILE_FAILED},
        {"fonts/none.ttf", Err::LOAD_FILE_MISSING},
        {"fonts/text.ttf", Err::INVALID_DATA},
    };
    for (const auto& c : cases) {
        const Outcome outcome = load(c.path, "Any", {"GameFont"});
        ASSERT_TRUE(outcome.reason) << c.path;
        const Err* err = outcome.reason->as<Err>();
        ASSERT_NE(err, nullptr) << c.path;
        EXPECT_EQ(err->message(), c.code) << c.path;
        // The error carries the path as it was asked for, not a resolved one.
        EXPECT_EQ(err->data(), c.path);
    }
    // None of the failed loads may leave "GameFont" behind.
    EXPECT_TRUE(FontRegistry::names().empty());
    EXPECT_NE(Log::traces().find("loadFontOnMovie: failed fonts/text.ttf invalidData"), std::string::npos);
    // A refused path is not remembered as loaded.
    EXPECT_TRUE(load("fonts/none.ttf", "Any", {}).reason);
}

} // namespace
