// The asset registry against the repository's asset pack through a folder that notes every file
// asked for: the start assets of the plain and the edition registry in each asset mode, a failing
// one, the zone loads with their missing tiles, atlas and entity files, images from the zone atlas,
// and names from content that would leave the asset folder.
#include "match3/controller/assets/CAssets.h"

#include "app/support/AppTest.h"
#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "runtime/display/Texture.h"
#include "shell/support/ShellTest.h"
#include "testing/orvane/loading/RecordingFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

using app_testing::Journal;
using match3::CAssets;
using match3::CMain;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using testing_support::describe;

// The first list is taken by value and extended, so calls can be nested and the shared lists below
// stay unchanged.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starts an app with the fakes, then lets each test put its own registry into it. All registries
// read through one recording folder, so what a load asked for can be compared with the names
// expected.
class CAssetsTest : public shell_testing::ShellTest {
protected:
    CAssetsTest() {
        // Comes first because the relative "assets/" folder used further down is looked up from
        // the application directory.
        orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
        app = orvane::MiniGame::create<app_testing::TestApp>(sprite, makeFacade(),
                                                             app_testing::countingFactories(built, journal), journal);
        app->scene->init();
        auto started = testing_support::watch(app->scene->setup());
        loop.flush();
        EXPECT_TRUE(started->value);
        orvane::AssetFolderOptions options;
        options.url = "assets/";
        // The outer folder notes each name and fails those listed as failing; the rest is read
        // from the real pack. A name is noted even when it then fails.
        folder = std::make_shared<orvane::RecordingFolder>(std::make_shared<orvane::LocalFolder>(options));
    }
    ~CAssetsTest() override {
        // The registry was given a plain pointer to the app, so it is let go before the app. The
        // asset mode and the application directory are static and are put back for the tests that
        // follow.
        registry.reset();
        app.reset();
        CMain::ASSET_MODE.reset();
        orvane::AssetFolder::setApplicationDirectory({});
    }

    // Puts a new registry into the fixture, the app and the shell alike, so that a load that goes
    // through the app reaches the one under test. Nothing loaded by an earlier registry carries
    // over, but the folder is shared, so its requests have to be cleared separately.
    template <class T> std::shared_ptr<T> make() {
        auto made = std::make_shared<T>(app.get());
        made->setFolder(folder);
        registry = made;
        app->cassets = made;
        app->assets = made;
        return made;
    }
    template <class T> std::shared_ptr<testing_support::Outcome<T>> settle(const orvane::Promise<T>& promise) {
        auto outcome = testing_support::watch(promise);
        // Moves the loop on by 5 at a time, at most 500 times or 2500 in all, and stops once the
        // promise settles. A promise that never settles comes back unsettled instead of hanging
        // the test, so callers check the outcome before they use it.
        for (int i = 0; i < 500 && !outcome->settled(); ++i)
            loop.advance(5);
        return outcome;
    }
    // The zone "1" of the pack with a picture and a skeletal entity, whose states the track view
    // loads through the registry.
    std::shared_ptr<match3::TrackZone> zone(const std::string& id = "1", unsigned height = 2880,
                                            const std::string& picture = "track\\images\\tree") {
        auto made = std::make_shared<match3::TrackZone>();
        made->id = id;
        made->height = height;
        // The entities differ in kind only by their file, which is what decides below whether a
        // skeleton or a picture is loaded. The paths keep the backslashes that content uses.
        for (const std::string& file : {picture, std::string("track\\skeletal\\hero\\skeleton")}) {
            auto entity = std::make_shared<match3::TrackEntity>();
            entity->id = file + "#1";
            entity->state = orvane::Value{{"file", file}};
            made->addEntity(entity);
        }
        auto& view = dynamic_cast<app_testing::FakeTrackView&>(*app->vctrack);
        // The registry is looked up when a file is loaded, not when the hook is set, so the
        // current one is asked. Both branches drop the loaded object, since the view only needs to
        // know whether the load worked.
        view.loadFile = [this](const std::string& file) -> orvane::Promise<void> {
            if (match3::TrackEntity::isSkeletalFile(file))
                return registry->loadTrackSkeletal(file).then([](const CAssets::SkeletonPtr&) {});
            return registry->loadTrackImage(file).then([](const CAssets::TexturePtr&) {});
        };
        return made;
    }
    bool requested(const std::string& uri) const {
        return std::count(folder->requests.begin(), folder->requests.end(), uri) > 0;
    }

    std::shared_ptr<Journal> built = std::make_shared<Journal>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<app_testing::TestApp> app;
    std::shared_ptr<orvane::RecordingFolder> folder;
    std::shared_ptr<CAssets> registry;
};

// Asked for in each asset mode. The "grid" mode adds kGrid and leaves out kStory, "story" does the
// reverse, and no mode takes both: 4 + 3 + 1 = 8 files for the plain registry.
const std::vector<std::string> kBase{"SD/main.png", "SD/main.xml", "SD/characters.png", "SD/characters.xml"};
const std::vector<std::string> kGrid{"SD/game/grid.png", "SD/game/grid.xml", "SD/game/background.png"};
const std::vector<std::string> kStory{"SD/track/backgrounds/clouds.png"};

// What the edition adds in each mode: two fonts of two files, an animation with its own atlas and
// picture, and eleven characters, 18 names together. Characters have only a skeleton file here,
// because their pictures come from the shared characters atlas.
std::vector<std::string> editionStart() {
    std::vector<std::string> names{"SD/fonts/lobster_48.png",
                                   "SD/fonts/lobster_48.fnt",
                                   "SD/fonts/opensanscondensed_48.png",
                                   "SD/fonts/opensanscondensed_48.fnt",
                                   "SD/animations/gift_round/skeleton.atlas",
                                   "SD/animations/gift_round/skeleton.json",
                                   "SD/animations/gift_round/skeleton.png"};
    for (const char* id :
         {"hero", "grandma", "mayor", "handyman", "chef", "grocer", "artist", "critique", "oldlady", "boy", "girl"})
        names.push_back("SD/characters/" + std::string(id) + "/skeleton.json");
    return names;
}

// Built from the registry's own table, so a name added there is expected here too. The table's
// order is kept, as the start test compares it.
std::vector<std::string> gridSkeletons() {
    std::vector<std::string> names;
    for (std::string_view name : pwk::CAssetsPWK::GRID_SKELETALS)
        names.push_back("SD/game/skeletal/grid/" + std::string(name) + "/skeleton.json");
    return names;
}

} // namespace

TEST_F(CAssetsTest, TheStartAssetsAreExactlyTheRegistrysNamesForEachAssetMode) {
    struct Case {
        bool edition;
        std::optional<std::string> mode;
        std::vector<std::string> expected;
    };
    // The board's animations follow the grid files: the edition asks for them without a mode and
    // in "grid", but not in "story", which leaves 4 + 1 + 18 = 23 names.
    const Case cases[] = {
        {false, std::nullopt, plus(plus(kBase, kGrid), kStory)},
        {false, "grid", plus(kBase, kGrid)},
        {false, "story", plus(kBase, kStory)},
        {true, std::nullopt, plus(plus(plus(plus(kBase, kGrid), kStory), editionStart()), gridSkeletons())},
        {true, "grid", plus(plus(plus(kBase, kGrid), editionStart()), gridSkeletons())},
        {true, "story", plus(plus(kBase, kStory), editionStart())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition ? "edition " : "plain ") + c.mode.value_or("null"));
        folder->requests.clear();
        // Set before the registry is made and loaded, so that both see the mode of this case.
        CMain::ASSET_MODE = c.mode;
        if (c.edition)
            make<pwk::CAssetsPWK>();
        else
            make<CAssets>();
        auto loaded = settle(registry->loadStart());
        ASSERT_TRUE(loaded->value) << (loaded->reason ? describe(*loaded->reason) : "pending");
        // The order across kinds of asset is left open, but a file asked for twice or without need
        // fails the match.
        EXPECT_THAT(folder->requests, UnorderedElementsAreArray(c.expected));
        // The board's animations are asked for in the edition's order.
        std::vector<std::string> skeletons;
        for (const std::string& uri : folder->requests)
            if (uri.rfind("SD/game/skeletal/grid/", 0) == 0)
                skeletons.push_back(uri);
        // An unset mode compares as unequal to "story", so the case without a mode is checked here
        // as well.
        if (c.edition && c.mode != "story") {
            EXPECT_THAT(skeletons, ElementsAreArray(gridSkeletons()));
        }
    }
    // The characters' skeletons found their pictures under each character's prefix.
    ASSERT_NE(registry->getCharacterSkeletal("oldlady"), nullptr);
    // The registry is still that of the last case, the edition in "story" mode, so the main atlas
    // is shown to be there without the grid files.
    EXPECT_NE(registry->getMainTexture("coin"), nullptr);
}

TEST_F(CAssetsTest, OneFailingStartAssetFailsTheWholeStart) {
    make<pwk::CAssetsPWK>();
    // One file out of the whole start is made to fail; the others can still be read.
    folder->failing = {"SD/game/skeletal/grid/snail/skeleton.json"};
    auto loaded = settle(registry->loadStart());
    ASSERT_TRUE(loaded->reason);
    EXPECT_EQ(describe(*loaded->reason).rfind("load.fileMissing", 0), 0u) << describe(*loaded->reason);
    // An animation that did not load is reported as null, not as a half-made object.
    EXPECT_EQ(registry->getGridSkeletal("snail"), nullptr);
}

TEST_F(CAssetsTest, TheZoneHeightGivesTheNumberOfBackgroundTiles) {
    // A zone somewhat higher than 1024 still makes do with one tile: the step to a second lies
    // between 1434 and 1435. A height of 2880 takes three, and a zone without height takes none.
    EXPECT_EQ(CAssets::zoneTileCount(1024), 1u);
    EXPECT_EQ(CAssets::zoneTileCount(1434), 1u);
    EXPECT_EQ(CAssets::zoneTileCount(1435), 2u);
    EXPECT_EQ(CAssets::zoneTileCount(1440), 2u);
    EXPECT_EQ(CAssets::zoneTileCount(2880), 3u);
    EXPECT_EQ(CAssets::zoneTileCount(0), 0u);
    for (const auto& [height, tiles] : std::vector<std::pair<unsigned, unsigned>>{{1435, 2}, {2880, 3}}) {
        // Both rounds use the zone id "1", so a new registry keeps the tiles of the first from
        // answering for the second.
        make<CAssets>();
        folder->requests.clear();
        // The zone is a temporary that lives until the end of this statement. That is long enough
        // because settle() runs the loop within it.
        auto loaded = settle(registry->loadTrackZoneBackgrounds(*zone("1", height)));
        ASSERT_TRUE(loaded->value);
        std::vector<std::string> expected;
        // Tiles are numbered from 0, so a height of 2880 asks for the endings 0, 1 and 2.
        for (unsigned i = 0; i < tiles; ++i)
            expected.push_back("SD/track/backgrounds/zone_1_background_" + std::to_string(i) + ".png");
        EXPECT_THAT(folder->requests, UnorderedElementsAreArray(expected));
        // A newly made zone with the same id and height finds the tiles, so they are not tied to
        // the object they were loaded for.
        EXPECT_EQ(registry->getTrackZoneBackgrounds(*zone("1", height)).size(), tiles);
    }
}

TEST_F(CAssetsTest, AZoneLoadSurvivesMissingTilesAndAtlasButNotAMissingEntityFile) {
    struct Case {
        const char* name;
        std::set<std::string> failing;
        std::string picture;
        bool loads;
    };
    // Background tiles and the atlas may be missing, as the zone can be shown without them or from
    // single files; a file that an entity names may not. The last case lists no failing file,
    // because the pack has no picture of that name.
    const Case cases[] = {
        {"everything there", {}, "track\\images\\tree", true},
        {"a missing tile", {"SD/track/backgrounds/zone_1_background_1.png"}, "track\\images\\tree", true},
        {"a missing atlas", {"SD/track/zones/1.png"}, "track\\images\\tree", true},
        {"a missing skeletal file", {"SD/track/skeletal/hero/skeleton.json"}, "track\\images\\tree", false},
        {"a missing picture", {}, "track\\images\\nothing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make<CAssets>();
        folder->requests.clear();
        folder->failing = c.failing;
        // The log is emptied for each case, since the checks below would otherwise find lines of
        // an earlier one.
        lines.clear();
        auto loaded = settle(registry->loadTrackZoneAssets(*zone("1", 2880, c.picture)));
        ASSERT_TRUE(loaded->settled());
        EXPECT_EQ(loaded->value.has_value(), c.loads) << (loaded->reason ? describe(*loaded->reason) : "");
        // The atlas and the last tile are asked for in each case, so a failure elsewhere does not
        // keep them from being requested.
        EXPECT_TRUE(requested("SD/track/zones/1.png"));
        EXPECT_TRUE(requested("SD/track/backgrounds/zone_1_background_2.png"));
        // True in the third case only. There the load logs the failure and falls back to the
        // picture's own file; in the last case the zone names another picture, so tree.png is not
        // asked for either.
        const bool atlasMissing = c.failing.count("SD/track/zones/1.png") > 0;
        EXPECT_EQ(logHolds("loadTrackZoneAtlas: failed"), atlasMissing);
        // The picture comes from the zone atlas when it holds it, from its own file otherwise.
        EXPECT_EQ(requested("SD/track/images/tree.png"), atlasMissing);
        EXPECT_TRUE(logHolds("loadZone: 1"));
    }
}

TEST_F(CAssetsTest, ATrackImageComesFromTheZoneAtlasWhenItHoldsIt) {
    make<CAssets>();
    // No zone has been loaded yet, so there is no atlas to look in and the picture's own file is
    // read.
    auto before = settle(registry->loadTrackImage("track\\images\\tree"));
    ASSERT_TRUE(before->value);
    EXPECT_TRUE(requested("SD/track/images/tree.png"));

    folder->requests.clear();
    ASSERT_TRUE(settle(registry->loadTrackZoneAssets(*zone()))->value);
    ASSERT_TRUE(registry->trackAtlasCache);
    // Cleared a second time because the zone load made requests of its own; what follows must make
    // none.
    folder->requests.clear();
    auto fromAtlas = settle(registry->loadTrackImage("track\\images\\tree"));
    ASSERT_TRUE(fromAtlas->value);
    // The very same texture is handed out, not a copy. The atlas knows it as "tree", without the
    // folders in front.
    EXPECT_EQ(*fromAtlas->value, registry->trackAtlasCache->at("tree"));
    EXPECT_TRUE(folder->requests.empty());
    // A name the atlas lacks still asks for its own file, with "/" between the parts.
    EXPECT_TRUE(settle(registry->loadTrackImage("track\\images\\nothing"))->reason);
    EXPECT_THAT(folder->requests, ElementsAreArray(std::vector<std::string>{"SD/track/images/nothing.png"}));
}

TEST_F(CAssetsTest, HostileZoneIdsAndPathsAreRefusedBeforeAnythingIsRead) {
    make<CAssets>();
    // Covers steps to a parent folder, absolute and drive paths, empty and "." parts, and a zero
    // character. That last one is given its length of 3, as a plain literal would end at the zero
    // and leave the harmless name "a".
    const std::string hostile[] = {"..\\x", "/abs", "C:\\x", "a//b", "a/./b", std::string("a\0b", 3), "..", ""};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(::testing::PrintToString(name));
        folder->requests.clear();
        // The same name is tried in three places, as a zone id, as an image path and as the folder
        // of a skeleton, since each load has to refuse it by itself.
        auto zoneLoad = settle(registry->loadTrackZoneAssets(*zone(name)));
        ASSERT_TRUE(zoneLoad->reason);
        EXPECT_EQ(describe(*zoneLoad->reason).substr(0, 11), "invalidData");
        auto image = settle(registry->loadTrackImage(name));
        ASSERT_TRUE(image->reason);
        EXPECT_EQ(describe(*image->reason).substr(0, 11), "invalidData");
        auto skeleton = settle(registry->loadTrackSkeletal(name + "\\skeleton"));
        ASSERT_TRUE(skeleton->reason);
        EXPECT_EQ(describe(*skeleton->reason).substr(0, 11), "invalidData");
        // The refusal alone is not enough: an empty list shows that the folder was not asked for a
        // single file, not even for the zone's tiles.
        EXPECT_THAT(folder->requests, ::testing::IsEmpty());
    }
}
