// The game's asset loader on the installed app's folder chain against the stand-in: the package in
// a temporary application folder, the download cache in the fixture's app storage and the
// stand-in's "/assets/" (its assets folder, and the content's language files).
#include "orvane/minigames/MiniGameAssets.h"

#include "common/SourceRoot.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/loading/LocalSaveFolder.h"
#include "orvane/loading/VersionedFolder.h"
#include "orvane/minigames/MiniGameApp.h"
#include "orvane/minigames/MiniGameAssetsSkeletal.h"
#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPILocal.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Texture.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/store/AppStorage.h"
#include "shell/support/ServerShellTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using orvane::AssetFolder;
using orvane::MiniGameAssets;
using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which matters for the pictures and for the byte
// comparison with the cache. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders first, since an output stream does not. The temporary stream is
// closed at the end of its statement, so the file is complete when the call returns.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a one-colour picture of the given size; the tests look at its dimensions, not its pixels.
// The encoded bytes are copied into a string because writeFile and serve take one.
std::string png(std::uint32_t width, std::uint32_t height) {
    const auto bytes = rt::BitmapCodec::encodePng(rt::BitmapCodec::filled(width, height, 0x3366CC, 255));
    return {bytes.begin(), bytes.end()};
}

class MiniGameAssetsTest : public shell_testing::ServerShellTest {
protected:
    MiniGameAssetsTest() : storage(data.path()) {
        // The application folder is set, and its version table written, before the game is made,
        // so both are in place for whatever the game reads at that point.
        AssetFolder::setApplicationDirectory(app);
        writeFile(app / "config/versions_light.json", R"({"config": {"config.json": 25432}})");
        orvane::ThemeHost::setAppModifierHook([this] { ++appModifiers; });
        game = makeServerGame();
    }
    // The application folder is a static setting that outlives the fixture, so it is emptied here
    // to keep a later test from reading this test's temporary folder.
    ~MiniGameAssetsTest() override { AssetFolder::setApplicationDirectory({}); }

    std::string assetsUrl() const { return "http://127.0.0.1:" + std::to_string(standIn->port()) + "/assets/"; }
    // A file of the stand-in's assets folder.
    void serve(const std::string& relative, const std::string& bytes) const {
        writeFile(standIn->settings().assetsDir / relative, bytes);
    }
    // The installed app's chain, then the boot's first step for the assets.
    void initApp() {
        // The order matters: the first call puts the folder chain into the game's options, and the
        // second makes the loader adopt it as its folder. setVersions then hands its table to that
        // same folder.
        orvane::MiniGameApp::init(*game, assetsUrl());
        game->assets->init();
    }
    MiniGameAssets& assets() { return *game->assets; }

    // Initialised from the base fixture's data directory, which is already built by then, and
    // ready before the constructor body writes into it.
    fs::path app = data.path() / "app";
    rt::AppStorage storage;
    int appModifiers = 0;
};

TEST_F(MiniGameAssetsTest, VersionedNamesComeFromTheFlattenedTable) {
    initApp();
    const AssetFolder& folder = *assets().folder();
    EXPECT_EQ(assets().formatUri(folder, "SD/main.atf"), "SD/main.atf") << "no table";
    assets().setVersions(Value::parse(R"({"assets": {"SD": {"main.atf": 0}}})"));
    EXPECT_EQ(assets().formatUri(folder, "SD/main.atf"), "SD/main.atf") << "version 0";

    // Nested keys are joined with slashes into full paths such as "assets/SD/main.atf". This call
    // replaces the earlier table, where the same file had version 0.
    assets().setVersions(Value::parse(
        R"({"assets": {"SD": {"main.atf": 7}, "a.b.c": 3, "plain": 4}, "config": {"config.json": 25432}})"));
    struct Case {
        const char* uri;
        const char* name;
        unsigned version;
    };
    // A uri is looked up with the folder's own "assets/" in front, so "config/config.json" finds
    // nothing here although the table holds that very path. The version goes before the last dot,
    // "a.b.c" with 3 giving "a.b_3.c"; "plain" has no extension, so its name stays while its
    // version 4 is still reported.
    const Case cases[] = {{"SD/main.atf", "SD/main_7.atf", 7},
                          {"a.b.c", "a.b_3.c", 3},
                          {"plain", "plain", 4},
                          {"SD/other.atf", "SD/other.atf", 0},
                          {"config/config.json", "config/config.json", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(assets().formatUri(folder, c.uri), c.name) << c.uri;
        EXPECT_EQ(assets().getVersion(folder, c.uri), c.version) << c.uri;
    }
    EXPECT_EQ(assets().versions().at("config/config.json"), 25432u);
    // The folder at the head of the chain was given the same flat table.
    const auto& head = dynamic_cast<const orvane::VersionedFolder&>(folder);
    EXPECT_EQ(head.wanted().table(), assets().versions());
    EXPECT_EQ(MiniGameAssets::formatUriWithVersion("a.b.c", 3), "a.b_3.c");
}

TEST_F(MiniGameAssetsTest, AListedPathThatWouldLeaveItsFolderIsSkippedBeforeAnythingIsFetchedOrStored) {
    initApp();
    serve("up.png", png(2, 2));
    // The doubled backslash is one character in the file name, and the JSON escape below yields
    // the same, so both mean a name with a single backslash.
    serve("a\\b.png", png(2, 2));
    assets().setVersions(Value::parse(R"({"assets": {"..": {"up.png": 2}, "SD/../../up.png": 2, "/abs.png": 3,
                                                     "a\\b.png": 4, "ok.png": 5}, "/root.png": 6})"));
    // Five of the six entries are refused: the two that climb with "..", the two whose key begins
    // with a slash, and the one with a backslash. One bad entry does not spoil the rest, as ok.png
    // is kept.
    EXPECT_EQ(assets().versions(), (orvane::AssetVersions::Table{{"assets/ok.png", 5}}));
    EXPECT_EQ(logCount("setVersions: path refused"), 5u);

    // These go to the folder directly, without the loader, which shows that the folder refuses
    // such paths itself and does not rely on the table having been filtered.
    for (const char* uri : {"a\\b.png", "../up.png", "/abs.png"}) {
        auto loaded = settle(assets().folder()->load(uri));
        EXPECT_TRUE(loaded->reason) << uri;
    }
    // Each load has been settled by now, so an empty cache and an empty request list are final and
    // not merely early.
    EXPECT_FALSE(fs::exists(storage.pathOf("assets"))) << "nothing was stored in the cache";
    EXPECT_TRUE(requests().empty()) << requests().dump();
}

TEST_F(MiniGameAssetsTest, TheAppChainServesTheLanguageFromTheStandInOnceAndKeepsItInTheCache) {
    orvane::MiniGameApp::init(*game, assetsUrl());
    EXPECT_EQ(appModifiers, 1);
    // The chain is walked link by link: the versioned head on "assets/", then the saving cache,
    // then the remote folder, which has no fallback of its own. The casts give null if a link is
    // of another type, hence the assertions before each use.
    auto* head = dynamic_cast<orvane::VersionedFolder*>(game->options.assetsCustomFolder.get());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->url(), "assets/");
    auto* cache = dynamic_cast<orvane::LocalSaveFolder*>(head->fallback().get());
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->directory(), "assets");
    ASSERT_NE(cache->fallback(), nullptr);
    EXPECT_EQ(cache->fallback()->url(), assetsUrl());
    EXPECT_EQ(cache->fallback()->fallback(), nullptr);
    game->assets->init();
    EXPECT_EQ(assets().folder(), game->options.assetsCustomFolder);

    assets().setVersions(Value::parse(R"({"assets": {"lang": {"fr.json": 3}}})"));
    auto first = assets().loadLanguage("fr");
    // Equal results mean the same shared promise: a second call joins the load in progress, and
    // the one after settling gets the kept result.
    EXPECT_TRUE(assets().loadLanguage("fr") == first);
    auto loaded = settle(first);
    ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
    EXPECT_EQ(loaded->value->value(),
              orvane::JSONUtils::parse(readFile(testsupport::sourceRoot() / "content/lang/fr.json")));
    EXPECT_TRUE(assets().loadLanguage("fr") == first);
    EXPECT_EQ(requestsTo("/assets/lang/fr_3.json").size(), 1u) << requests().dump();
    EXPECT_EQ(requests().size(), 1u);
    // The cache stores the bytes as received, under the versioned name, so a new version number
    // would lead to a different file.
    EXPECT_EQ(storage.read("assets/lang/fr_3.json"), readFile(testsupport::sourceRoot() / "content/lang/fr.json"));
}

TEST_F(MiniGameAssetsTest, AFailedLoadIsTriedAgainAndAPurgeGivesUpThePendingOnes) {
    initApp();
    assets().setVersions(Value::parse(R"({"assets": {"lang": {"xx.json": 1, "fr.json": 2}}})"));
    auto missing = settle(assets().loadLanguage("xx"));
    ASSERT_TRUE(missing->reason);
    // The number of requests behind one failed load is measured, not assumed, so the check below
    // holds however often a single load retries.
    const std::size_t tries = requestsTo("/assets/lang/xx_1.json").size();
    ASSERT_GT(tries, 0u);
    auto again = settle(assets().loadLanguage("xx"));
    ASSERT_TRUE(again->reason);
    EXPECT_EQ(requestsTo("/assets/lang/xx_1.json").size(), 2 * tries) << "each failure is forgotten";

    // Only watched, not settled, so the load is still under way when the scene stops and the purge
    // has something to reject.
    auto pending = watch(assets().loadLanguage("fr"));
    game->scene->stop();
    loop.flush();
    ASSERT_TRUE(pending->reason);
    EXPECT_NE(pending->reason->toString().find("rebooting"), std::string::npos) << pending->reason->toString();
    // From the package, whose folder the purge disposed.
    auto afterPurge = watch(assets().loadLanguage("en"));
    // The refusal arrives through the promise, so the loop has to run before the reason can be
    // read.
    loop.flush();
    EXPECT_TRUE(afterPurge->reason) << "the purged folder refuses, it does not throw";
}

TEST_F(MiniGameAssetsTest, TexturesWaitForTheDisplayAndShareOneDownload) {
    initApp();
    serve("SD/gem.png", png(8, 4));
    assets().setVersions(Value::parse(R"({"assets": {"SD": {"gem.png": 2}}})"));
    // The name is completed from the definition and the extension: "gem" becomes "SD/gem.png", and
    // with version 2 "SD/gem_2.png".
    auto first = assets().loadTexture("gem", 1, "png");
    auto second = assets().loadTexture("gem", 1, "png");
    EXPECT_TRUE(first == second);
    auto texture = watch(first);
    // Once the file is in the cache the download is over, so a texture still unsettled after the
    // extra 50 is waiting for the display and not for the network.
    ASSERT_TRUE(runUntil([&] { return storage.exists("assets/SD/gem_2.png"); }));
    loop.advance(50);
    EXPECT_FALSE(texture->settled()) << "no upload before the display runs";

    startDisplay(*game);
    runUntil([&] { return texture->settled(); });
    ASSERT_TRUE(texture->value) << describe(*texture->reason);
    EXPECT_EQ((*texture->value)->width(), 8);
    EXPECT_EQ(requestsTo("/assets/SD/gem_2.png").size(), 1u);
    EXPECT_EQ(assets().getTexture("gem"), *texture->value);
}

TEST_F(MiniGameAssetsTest, TheDefinitionPicksTheFolderAndScalesTextures) {
    struct Case {
        const char* definition;
        double scale;
    };
    // An unknown definition such as "XX" falls back to a scale of 1.
    for (const Case c : {Case{"LD", 0.5}, Case{"SD", 1}, Case{"HD", 2}, Case{"XX", 1}}) {
        assets().setDefinition(c.definition);
        EXPECT_EQ(assets().definitionScale, c.scale) << c.definition;
    }
    // Set before initApp because init takes the definition from the testing options; until then
    // the loader still has "XX" from the loop above.
    game->testing.setAssetsDefinition("HD");
    initApp();
    EXPECT_EQ(assets().definition(), "HD");
    serve("HD/gem.png", png(8, 8));
    assets().setVersions(Value::parse(R"({"assets": {"HD": {"gem.png": 1}}})"));
    startDisplay(*game);
    // The asked scale is multiplied by the definition's: 0.5 times 2 is 1, so the 8-pixel picture
    // measures 8 wide.
    auto texture = settle(assets().loadTexture("gem", 0.5, "png"));
    ASSERT_TRUE(texture->value) << describe(*texture->reason);
    EXPECT_EQ((*texture->value)->scale(), 1) << "0.5 asked in HD is 1 for the base";
    EXPECT_EQ((*texture->value)->width(), 8);
}

TEST_F(MiniGameAssetsTest, ASocialPictureBecomesOneCachedTextureWithoutMipmaps) {
    initApp();
    // This address lies outside "/assets/" and is passed in whole, so the picture does not depend
    // on the version table.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(standIn->port()) + "/graph/42/picture?width=16&height=16";
    auto first = assets().loadFacebookPicture("42", url, 16);
    EXPECT_TRUE(assets().loadFacebookPicture("42", url, 16) == first);
    auto picture = watch(first);
    // The display starts after both calls, so the second call met a load that had not finished and
    // still got the same promise.
    startDisplay(*game);
    runUntil([&] { return picture->settled(); });
    ASSERT_TRUE(picture->value) << describe(*picture->reason);
    EXPECT_EQ((*picture->value)->width(), 16);
    EXPECT_FALSE((*picture->value)->mipMapping());
}

TEST_F(MiniGameAssetsTest, AFontDescriptionIsScaledToTheDefinition) {
    startDisplay(*game);
    const std::string xml = readFile(testsupport::fixturesRoot() / "screenshot/SD/fonts/block.xml");
    struct Case {
        const char* definition;
        double size;
    };
    // The same description is registered twice: at SD its size stays 32, at HD it becomes 32 times
    // 2, or 64.
    for (const Case c : {Case{"SD", 32}, Case{"HD", 64}}) {
        assets().setDefinition(c.definition);
        // The definition's page is as many times larger as its description.
        const auto side = static_cast<std::uint32_t>(256 * assets().definitionScale);
        // The page must grow with the definition, 256 pixels a side at SD and 512 at HD, to match
        // the scaled description. Registering under the definition's name keeps the two fonts
        // apart.
        assets().registerFont(rt::Texture::fromBitmapData(rt::BitmapCodec::filled(side, side)), xml, c.definition);
        const auto font = rt::Scene::current()->getBitmapFont(c.definition);
        ASSERT_NE(font, nullptr) << c.definition;
        EXPECT_EQ(font->size(), c.size) << c.definition;
    }
}

TEST_F(MiniGameAssetsTest, AllLocalReadsTheConfigurationAndTheAssetsFromThePackage) {
    orvane::MiniGameApp::initAllLocal(*game);
    EXPECT_NE(dynamic_cast<orvane::ConfigAPILocal*>(game->external()->config().get()), nullptr);
    // The package folder stands alone in the options here, in place of the versioned chain that
    // init builds, and both URLs below are relative paths into the package.
    auto* folder = dynamic_cast<orvane::LocalFolder*>(game->options.assetsCustomFolder.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->url(), "assets/");
    EXPECT_EQ(game->config["configUrl"], "config/");
    EXPECT_EQ(game->config["staticUrl"], "assets/");
}

// Skeletons read over the packaged test chest: on a shared atlas whose pictures carry the prefix
// "chest/", and as an export of its own.
class SkeletalAssetsTest : public MiniGameAssetsTest {
protected:
    SkeletalAssetsTest() {
        const fs::path fixtures = testsupport::fixturesRoot() / "screenshot/SD/skeletons";
        for (const char* file : {"chest.json", "chest.png", "chest.xml"})
            writeFile(app / "assets/SD/skeletons" / file, readFile(fixtures / file));
        // The export's regions are the shared atlas with the prefix cut from each quoted name, so
        // "chest/x" becomes "x". The opening quote is kept by starting one character later, and
        // six is the length of "chest/". Every pass shortens the text, so the loop ends.
        std::string regions = readFile(fixtures / "chest.xml");
        for (std::size_t at; (at = regions.find("\"chest/")) != std::string::npos;)
            regions.erase(at + 1, 6);
        writeFile(app / "assets/SD/export/chest.atlas", regions);
        writeFile(app / "assets/SD/export/chest.json", readFile(fixtures / "chest.json"));
        writeFile(app / "assets/SD/export/chest.png", readFile(fixtures / "chest.png"));
        orvane::AssetFolderOptions options;
        options.url = "assets/";
        // This loader is separate from the game's own and reads straight from the package, so
        // these tests need neither initApp nor a version table.
        skeletal = std::make_shared<orvane::MiniGameAssetsSkeletal>(game.get(),
                                                                    std::make_shared<orvane::LocalFolder>(options));
        // Textures wait for the display, so without this the loads below would not settle.
        startDisplay(*game);
    }

    // Names are listed in the order the skeleton data holds them, so comparisons with
    // chestAnimations check order too.
    static std::vector<std::string> animations(const orvane::Assets::SkeletonPtr& data) {
        std::vector<std::string> names;
        for (const auto& animation : data->animations)
            names.push_back(animation->name());
        return names;
    }

    std::shared_ptr<orvane::MiniGameAssetsSkeletal> skeletal;
    const std::vector<std::string> chestAnimations{"open", "end", "idle", "anim"};
};

TEST_F(SkeletalAssetsTest, ASkeletonOnASharedAtlasIsCachedApartFromItsFiles) {
    // The atlas is handed on while it may still be loading; the skeleton load takes the pending
    // result and waits for it.
    auto atlas = skeletal->loadAtlas("skeletons/chest", 1, "png");
    auto first = skeletal->loadSkeletalOnAtlas(atlas, "skeletons/chest", "chest/");
    EXPECT_TRUE(skeletal->loadSkeletalOnAtlas(atlas, "skeletons/chest", "chest/") == first);
    auto loaded = settle(first);
    ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
    EXPECT_EQ(animations(*loaded->value), chestAnimations);
    EXPECT_EQ(skeletal->getSkeletal("skeletons/chest"), *loaded->value);
    EXPECT_NE(skeletal->getAtlas("skeletons/chest"), nullptr);

    skeletal->unloadSkeletal("skeletons/chest", false);
    EXPECT_EQ(skeletal->getSkeletal("skeletons/chest"), nullptr);
    EXPECT_NE(skeletal->getAtlas("skeletons/chest"), nullptr) << "kept without includeAtlas";
    // By default the atlas goes with the skeleton, even though the skeleton itself was already
    // unloaded by the call above.
    skeletal->unloadSkeletal("skeletons/chest");
    EXPECT_EQ(skeletal->getAtlas("skeletons/chest"), nullptr);

    // Without the prefix the pictures are not found: the load fails and nothing is kept.
    auto unprefixed = settle(skeletal->loadSkeletal("skeletons/chest"));
    EXPECT_TRUE(unprefixed->reason);
    EXPECT_EQ(skeletal->getSkeletal("skeletons/chest"), nullptr);
    EXPECT_TRUE(settle(skeletal->loadSkeletal("../chest"))->reason);
}

TEST_F(SkeletalAssetsTest, AnExportReadsItsRegionsOverItsOwnTexture) {
    // No prefix is passed, because the export's own region names were written without one.
    auto loaded = settle(skeletal->loadSkeletalExport("export/chest"));
    ASSERT_TRUE(loaded->value) << describe(*loaded->reason);
    EXPECT_EQ(animations(*loaded->value), chestAnimations);
    EXPECT_NE(skeletal->getTexture("export/chest"), nullptr);
    // Unloading an export releases its texture together with the skeleton, since that texture
    // belongs to the export alone.
    skeletal->unloadSkeletalExport("export/chest");
    EXPECT_EQ(skeletal->getSkeletal("export/chest"), nullptr);
    EXPECT_EQ(skeletal->getTexture("export/chest"), nullptr);
}

} // namespace
