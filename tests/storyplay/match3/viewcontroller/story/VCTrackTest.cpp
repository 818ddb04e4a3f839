// The track view-controller over the repository's zones 1 and 2 and their asset pack, on the
// manual clock: the asset records, the loads of entity states, travels with their cover, state
// changes with their transitions and re-sorts, and replacements.
#include "match3/viewcontroller/story/VCTrack.h"

#include "common/SourceRoot.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackEntitySkeletal.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/file/FileAPI.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/Quad.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using match3::VCTrack;
using orvane::Value;
using storyview_test::TrackViewTest;
using testing_support::describe;
using testing_support::watch;

// The path counts from the repository root. Stream iterators keep whitespace as it stands, and a
// file that can't be opened reaches the parser as an empty text.
Value readJson(const std::string& path) {
    std::ifstream in(testsupport::sourceRoot() / path);
    return Value::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

class TrackViewController : public TrackViewTest {
protected:
    // Builds the chain that the tests travel through: controllers into the app, zones into the
    // track, content into the zones, and last the view onto the stage. Zones 1 and 2 are filled
    // from the repository's files; zone 3 stays empty, so a test can give it a single entity of
    // its own.
    TrackViewController() {
        ctrack = std::make_shared<match3::CTrack>(app.get());
        app->ctrack = ctrack;
        vctrack = std::make_shared<VCTrack>(app.get());
        app->vctrack = vctrack;
        // The zones have to exist before the loop below, which dereferences what getZone returns
        // for each id.
        ctrack->setZonesData({{"zones", Value::array({{{"id", "1"}, {"height", 2880}},
                                                      {{"id", "2"}, {"height", 2160}},
                                                      {{"id", "3"}, {"height", 1024}}})}});
        for (const char* id : {"1", "2"}) {
            auto& zone = *ctrack->track->getZone(id);
            ctrack->buildZone(readJson(std::string("content/track/zone/") + id + ".json"), zone);
            zone.isLoaded = true;
        }
        ctrack->track->getZone("3")->isLoaded = true;
        vctrack->setAssetData(readJson("content/track/assets.json"));
        // createVTrack also stores the view in vctrack->vtrack, which the next line reads, so it
        // has to run first.
        vctrack->createVTrack()->setupTrack(app->player, ctrack->track);
        view = vctrack->vtrack;
        dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerViews->addChild(view);
        view->resize(1080, 1920);
    }
    ~TrackViewController() override {
        // Off the stage before the app goes: its views give their tiles back to the app's assets.
        if (view)
            view->removeFromParent(true);
        // The asset table and the editor flag are static. Left as a test set them, they would
        // carry over into the next test in this process.
        VCTrack::ASSET_DATA = Value::object();
        match3::CMain::IS_EDITOR = false;
    }

    // Runs the clock in small steps until the promise settles, at most the seconds given.
    template <class T>
    std::shared_ptr<testing_support::Outcome<T>> settle(const orvane::Promise<T>& promise, double seconds = 10) {
        // Returns the outcome even when time runs out. It is then neither a value nor a reason, so
        // callers check which one they got. The default 10 seconds are at most about 2000 steps of
        // 5 ms on the manual clock.
        auto outcome = watch(promise);
        for (double t = 0; t < seconds && !outcome->settled(); t += 0.005)
            run(0.005);
        return outcome;
    }
    // Travels with time 0, so the zone is shown without a cover. The reference belongs to the view
    // and holds only while the view keeps that zone.
    match3::VTrackZone& atZone(const std::string& id) {
        auto shown = settle(vctrack->goToZoneView(id, 0));
        EXPECT_TRUE(shown->value && *shown->value) << (shown->reason ? describe(*shown->reason) : "pending");
        return *view->getVTrackZone(id);
    }
    std::shared_ptr<match3::TrackEntity> entityOf(const std::string& zone, const std::string& id) {
        return ctrack->track->getZone(zone)->getEntity(id);
    }
    static int indexOf(const match3::VTrackZone& vzone, const match3::VTrackEntity& v) {
        return vzone.vlayerEntities->getChildIndex(v.display.get());
    }
    // The entity layer's order by entity id.
    static std::vector<std::string> order(const match3::VTrackZone& vzone) {
        // Runs from back to front: the last id is the entity drawn over the others.
        std::vector<std::string> ids;
        for (const auto& child : vzone.vlayerEntities->children())
            ids.push_back(vzone.getVEntityByDisplay(child.get())->entity->id);
        return ids;
    }

    std::shared_ptr<match3::CTrack> ctrack;
    std::shared_ptr<VCTrack> vctrack;
    std::shared_ptr<match3::VTrack> view;
};

TEST_F(TrackViewController, TheTableWinsOverTheTextureAndWhatItLeavesOutComesFromTheFirstLoad) {
    // Drops the records cached so far, so that the ones asked for below are built from the small
    // table that follows.
    vctrack->_assets.clear();
    vctrack->setAssetData(
        {{"track\\images\\big", {{"w", 400}, {"s", 1.5}}}, {"track\\skeletal\\dog\\skeleton", {{"tX", -4}}}});
    // The table gives a width of 400, which beats the texture's 512. It gives no height, so the
    // texture's 256 is taken. The scale of 1.5 comes from the table alone.
    auto big = vctrack->getTrackAsset("track\\images\\big", 512, 256);
    EXPECT_EQ(big->w, 400u);
    EXPECT_EQ(big->h, 256u);
    EXPECT_DOUBLE_EQ(big->s, 1.5);
    // The height was filled in by the first call, so the 100 offered here changes nothing.
    EXPECT_EQ(vctrack->getTrackAsset("track\\images\\big", 100, 100)->h, 256u) << "only the first load";
    // No texture size is passed and the entry holds only tX, so both sides fall back to 300.
    auto dog = vctrack->getTrackAsset("track\\skeletal\\dog\\skeleton");
    EXPECT_EQ(dog->w, 300u);
    EXPECT_EQ(dog->h, 300u);
    EXPECT_EQ(dog->tX, -4);
    // Asking for a file that the table doesn't know adds an entry for it. The entry stays an empty
    // object, because the 300 is a fallback and not a measured size.
    auto waiting = vctrack->getTrackAsset("track\\images\\small");
    EXPECT_EQ(waiting->w, 300u);
    // The height of 256 now stands in big's entry beside the two values given at the start, while
    // dog keeps its single tX.
    EXPECT_EQ(vctrack->getAssetData(), Value({{"track\\images\\big", {{"w", 400}, {"h", 256}, {"s", 1.5}}},
                                              {"track\\images\\small", Value::object()},
                                              {"track\\skeletal\\dog\\skeleton", {{"tX", -4}}}}))
        << "sizes no texture gave are not saved";

    // A picture that does not load: the missing one, 300 × 300 without an entry.
    auto failed = settle(vctrack->loadStateAssets({{"file", "track\\images\\nothing"}}));
    ASSERT_TRUE(failed->value);
    EXPECT_EQ(failed->value->texture, nullptr);
    EXPECT_EQ(failed->value->trackAsset->w, 300u);
    EXPECT_EQ(failed->value->trackAsset->h, 300u);
    auto loaded = settle(vctrack->loadStateAssets({{"file", "track\\images\\lamp"}}));
    ASSERT_TRUE(loaded->value && loaded->value->texture);
    // The loaded assets are kept under the file's path, so a later lookup gives the same texture
    // object and not a second copy.
    EXPECT_EQ(vctrack->loadedAssets("track\\images\\lamp")->texture, loaded->value->texture);
    // A state may change only a position. Such a load still has to succeed, or moves without a new
    // file would fail.
    EXPECT_TRUE(settle(vctrack->loadStateAssets({{"x", 3}}))->value) << "no file: nothing to load";
}

TEST_F(TrackViewController, OnlyPlainPathsBelowTheTrackFoldersLoad) {
    struct Case {
        const char* file;
        bool allowed;
    };
    // Each refused row breaks one rule: no file below the folder, a skeleton without a folder of
    // its own, a last part other than "skeleton", a ".." part, a leading separator, a "." part, a
    // colon, a space, a prefix before "track", and the empty path. The fourth row shows that
    // forward slashes count as separators too.
    const Case cases[] = {
        {"track\\images\\lamp", true},
        {"track\\images\\zone_1\\lamp#2", true},
        {"track\\skeletal\\hero\\skeleton", true},
        {"track/skeletal/hero/skeleton", true},
        {"track\\images", false},
        {"track\\skeletal\\skeleton", false},
        {"track\\skeletal\\hero\\pose", false},
        {"track\\images\\..\\..\\config", false},
        {"\\track\\images\\lamp", false},
        {"track\\images\\.", false},
        {"track\\images\\la:mp", false},
        {"track\\images\\la mp", false},
        {"assets\\track\\images\\lamp", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VCTrack::isAllowedFile(c.file), c.allowed) << c.file;
    auto picture = settle(vctrack->loadStateAssets({{"file", "track\\images\\..\\..\\content\\x"}}));
    ASSERT_TRUE(picture->value) << "a refused picture goes on with the missing one";
    EXPECT_EQ(picture->value->texture, nullptr);
    // Unlike a picture, a skeleton has nothing to stand in for it, so a refused path rejects the
    // load and the reason carries the path.
    auto skeleton = settle(vctrack->loadStateAssets({{"file", "..\\hero\\skeleton"}}));
    ASSERT_TRUE(skeleton->reason);
    EXPECT_EQ(describe(*skeleton->reason), "invalidData|..\\hero\\skeleton");
    // One line for the picture and one for the skeleton: the refusal is logged even where the load
    // goes on.
    EXPECT_EQ(logCount("loadTrackState: refused path"), 2u);
}

TEST_F(TrackViewController, TheSameZoneTwiceIsOneTravelAndTheDisplayedZoneOnlyPans) {
    auto first = vctrack->goToZoneView("1", 0);
    // Asked while the first travel is still under way, so the same promise comes back and the time
    // of 2 is ignored. That is why the cover is expected to stay hidden below.
    auto again = vctrack->goToZoneView("1", 2);
    EXPECT_TRUE(first == again);
    auto shown = settle(first);
    ASSERT_TRUE(shown->value && *shown->value) << (shown->reason ? describe(*shown->reason) : "pending");
    const auto vzone = *shown->value;
    EXPECT_EQ(vzone, view->getVTrackZone("1"));
    EXPECT_EQ(ctrack->currentZone, ctrack->track->getZone("1"));
    EXPECT_FALSE(view->black->visible()) << "time 0: no cover";
    EXPECT_EQ(vzone->ventities.size(), ctrack->track->getZone("1")->entities.size());
    EXPECT_EQ(vzone->vbackgrounds.size(), 3u);
    EXPECT_TRUE(vzone->getVEntity("fountain\\skeleton#1")->display) << "the skeleton loaded with the zone";

    // Asked again after another request: the zone is there, so only the camera moves, over 1 s.
    vctrack->goingToZoneId.reset();
    // Moves the camera away first, so that the pan has a distance to cover and can't settle at
    // once.
    view->panner->centerAt(720, 100, view->referenceScale(), 0);
    auto pan = watch(vctrack->goToZoneView("1", 2));
    // The two runs bracket the end of the pan: still pending at 0.9 s, settled by 1.05 s.
    run(0.9);
    EXPECT_FALSE(pan->settled());
    EXPECT_FALSE(view->black->visible());
    run(0.15);
    ASSERT_TRUE(pan->value);
    EXPECT_EQ(*pan->value, vzone) << "the same zone view";

    // An unknown id has to fail before anything is touched: the cover stays hidden and the current
    // zone stays zone 1. run(0) delivers the rejection without letting time pass.
    auto unknown = watch(vctrack->goToZoneView("7", 2));
    run(0);
    ASSERT_TRUE(unknown->reason);
    EXPECT_EQ(describe(*unknown->reason), "notFound|7");
    EXPECT_FALSE(view->black->visible());
    EXPECT_EQ(ctrack->currentZone, ctrack->track->getZone("1"));
}

TEST_F(TrackViewController, ATravelFadesToBlackAndBackAndAFailedOneIsAskedAfresh) {
    atZone("1");
    auto zone3 = ctrack->track->getZone("3");
    // A missing skeleton rejects its load where a missing picture would not, so this one entity is
    // enough to make the whole travel to zone 3 fail.
    auto ghost = ctrack->createEntity({{"i", "ghost#1"}, {"s", {{"file", "track\\skeletal\\ghost\\skeleton"}}}});
    zone3->addEntity(ghost);
    auto failed = vctrack->goToZoneView("3", 2);
    // Half a second into the travel the cover is already visible, though it need not be opaque
    // yet.
    run(0.5);
    EXPECT_TRUE(view->black->visible());
    EXPECT_GT(view->black->alpha(), 0);
    auto outcome = settle(failed);
    ASSERT_TRUE(outcome->reason);
    // With the cover at full alpha the player never sees a half-built zone. The cover goes only
    // when a later travel succeeds, as the retry below does.
    EXPECT_TRUE(view->black->visible()) << "the cover stays";
    EXPECT_DOUBLE_EQ(view->black->alpha(), 1);
    EXPECT_FALSE(view->isDisplayed("3"));

    // Takes away the cause of the failure, so that the retry can load the zone.
    zone3->removeEntity(*ghost);
    auto retry = vctrack->goToZoneView("3", 2);
    // A pending travel to the same zone is shared, but a failed one must not be, or the zone could
    // never be reached again.
    EXPECT_FALSE(retry == failed) << "a new travel";
    auto shown = settle(retry);
    ASSERT_TRUE(shown->value && *shown->value);
    EXPECT_TRUE(view->isDisplayed("3"));
    EXPECT_FALSE(view->black->visible());
    // The zone left behind is taken off the display once the new one is shown.
    EXPECT_FALSE(view->isDisplayed("1"));
}

TEST_F(TrackViewController, AMoveWithSwapsShrinksMovesReSortsAndPopsWithTheCameraAlongWhenAsked) {
    auto& vzone = atZone("1");
    // The second pass takes another tree, because tree#1 already stands at the target of 300, 900
    // after the first. The checks on the shrink and on y need an entity that still has to move.
    for (const bool focus : {false, true}) {
        SCOPED_TRACE(focus ? "with focus" : "without focus");
        auto entity = entityOf("1", focus ? "tree#2" : "tree#1");
        auto v = vzone.getVEntity(entity->id);
        const double normal = v->display->scaleY();
        const auto before = order(vzone);
        auto changed = watch(
            vctrack->playChangeVEntity(v, {{"x", 300}, {"y", 900}, {"po", "swap"}, {"pi", "swap"}}, false, 0, focus));
        // The steps add up: at 0.65 s the view is still shrinking, at 0.75 s it has moved, at 1.15
        // s the pop still runs, and at 1.25 s it is over. Changing a transition's length means
        // changing these runs too.
        run(0.65);
        EXPECT_LT(v->display->scaleY(), normal) << "the shrink";
        // The new position waits for the end of the out-transition, so the entity isn't seen
        // jumping while it shrinks.
        EXPECT_NE(v->y, 900);
        run(0.1);
        EXPECT_EQ(v->x, 300);
        EXPECT_EQ(v->y, 900);
        EXPECT_DOUBLE_EQ(v->display->y(), 900);
        // The model takes the new state together with the view, in the middle of the change and
        // not at its end.
        EXPECT_EQ(entity->state["y"], 900);
        EXPECT_NE(order(vzone), before) << "re-sorted";
        // Sorting once more must change nothing. This shows that the order left by the change is
        // already the one updateZ gives, and not merely a different one.
        auto sorted = order(vzone);
        vzone.updateZ();
        EXPECT_EQ(order(vzone), sorted);
        if (!focus) {
            run(0.4);
            EXPECT_FALSE(changed->settled()) << "the pop";
            run(0.1);
            ASSERT_TRUE(changed->value);
            EXPECT_DOUBLE_EQ(v->display->scaleY(), normal);
        } else {
            auto none = watch(vctrack->playCenterOn(vzone, {}, 0));
            run(0);
            EXPECT_TRUE(none->value && none->value->empty()) << "an empty list at once";
            // The camera's move may outlast the transitions, so this waits for the promise, for up
            // to 4 s, instead of a fixed time.
            for (double t = 0; t < 4 && !changed->settled(); t += 0.01)
                run(0.01);
            ASSERT_TRUE(changed->value);
            // The whole width shows at the reference zoom: only the height follows the entity.
            EXPECT_NEAR(view->panner->centerY(), vzone.y() + 900, 1) << "the camera on the entity";
        }
    }
}

TEST_F(TrackViewController, AnotherKindOfFileReplacesTheViewAndAnotherPictureKeepsIt) {
    auto& vzone = atZone("1");
    auto tree = entityOf("1", "tree#1");
    auto v = vzone.getVEntity("tree#1");
    // Held across the change to show that the same image object receives the new texture.
    const auto image = std::dynamic_pointer_cast<match3::VTrackEntityImage>(v)->image;
    ASSERT_TRUE(settle(vctrack->playChangeVEntity(v, {{"file", "track\\images\\well"}}, false))->value);
    // The file changes but its kind does not, so the view found under the id is still the same
    // object.
    EXPECT_EQ(vzone.getVEntity("tree#1"), v);
    EXPECT_EQ(image->texture(), vctrack->loadedAssets("track\\images\\well")->texture);

    // An image view can't show a skeleton, so a view of the other kind takes its place under the
    // same id. Pointers to the old view, such as v, then no longer stand for the entity.
    ASSERT_TRUE(
        settle(vctrack->playChangeVEntity(v, {{"file", "track\\skeletal\\hero\\skeleton"}, {"a", "idle"}}, false))
            ->value);
    auto replaced = vzone.getVEntity("tree#1");
    ASSERT_NE(replaced, v);
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VTrackEntitySkeletal>(replaced));
    EXPECT_EQ(vzone.vlayerEntities->children().back(), replaced->display) << "in front until the next sort";
    // The entity itself lives on through the replacement; only its view is exchanged.
    EXPECT_EQ(tree->file(), "track\\skeletal\\hero\\skeleton");
    EXPECT_FALSE(v->display) << "the old view is disposed";

    // A skeleton that does not load: the out-transition plays and the view stays as it left it.
    auto well = vzone.getVEntity("well#1");
    // The scale is read before the change, since the failed change leaves the view smaller than it
    // was.
    const double normal = well->display->scaleX();
    auto broken =
        settle(vctrack->playChangeVEntity(well, {{"file", "track\\skeletal\\ghost\\skeleton"}, {"po", "swap"}}, false));
    ASSERT_TRUE(broken->reason);
    EXPECT_EQ(vzone.getVEntity("well#1"), well);
    // The out-swap shrinks to 0.8 of the normal scale, and as the load fails no in-transition
    // brings it back.
    EXPECT_NEAR(well->display->scaleX(), 0.8 * normal, 1e-9);
    // The new file is written to the entity only after it has loaded, so a failure leaves the
    // model on the old picture.
    EXPECT_EQ(entityOf("1", "well#1")->file(), "track\\images\\well");
}

TEST_F(TrackViewController, OnceWaitSettlesAfterOnePlayAndADelayedLandingHoldsItsStart) {
    auto& vzone = atZone("1");
    auto hero = vzone.getVEntity("hero\\skeleton#1");
    // The last argument asks the promise to wait for the animation. It then settles with the
    // longer of the two: the pop is over by 0.55 s, the single play after 0.6 s.
    auto once = watch(vctrack->playChangeVEntity(hero, {{"a", "anim"}, {"am", "once_wait"}, {"v", "y"}, {"pi", "swap"}},
                                                 false, 0, false, true));
    run(0.55);
    EXPECT_FALSE(once->settled()) << "the pop is over, the animation (0.6 s) is not";
    run(0.1);
    EXPECT_TRUE(once->value);

    auto lamp = vzone.getVEntity("lamp#1");
    auto landed = watch(vctrack->playChangeVEntity(lamp, {{"v", "y"}, {"pi", "land"}}, false, 0.5));
    // Four steps of 0.1 s stay inside the delay of 0.5 s. All that time the lamp must hold the
    // landing's first pose, 100 above its place at 1700 and fully transparent, or it would flash
    // at its place before it lands.
    for (int i = 0; i < 4; ++i) {
        run(0.1);
        EXPECT_DOUBLE_EQ(lamp->display->y(), 1600);
        EXPECT_DOUBLE_EQ(lamp->display->alpha(), 0);
    }
    run(1.2);
    EXPECT_TRUE(landed->value);
    EXPECT_DOUBLE_EQ(lamp->display->y(), 1700);
    EXPECT_DOUBLE_EQ(lamp->display->alpha(), 1);
}

TEST_F(TrackViewController, ImmediateChangesPlayNothingAndUpdateEntitiesReSortsOnce) {
    auto& vzone = atZone("1");
    auto tree = vzone.getVEntity("tree#1");
    const auto before = order(vzone);
    // Both transitions are named in the state, yet the immediate flag skips them: with no time
    // passed the tree is at its target and fully opaque.
    auto moved =
        watch(vctrack->playChangeVEntity(tree, {{"x", 300}, {"y", 900}, {"po", "fade"}, {"pi", "land"}}, true));
    run(0);
    ASSERT_TRUE(moved->value);
    EXPECT_DOUBLE_EQ(tree->display->y(), 900);
    EXPECT_DOUBLE_EQ(tree->display->alpha(), 1);
    // The new y would change the order, but an immediate change leaves the sorting to its caller.
    // updateEntities does it below for the entities it is given.
    EXPECT_EQ(order(vzone), before) << "no re-sort";
    auto updated = watch(vctrack->updateEntities({entityOf("1", "tree#1"), entityOf("1", "well#1")}));
    run(0);
    ASSERT_TRUE(updated->value);
    EXPECT_NE(order(vzone), before);
    auto sorted = order(vzone);
    vzone.updateZ();
    EXPECT_EQ(order(vzone), sorted);
    // An empty list has nothing to wait for and still has to succeed.
    auto nothing = watch(vctrack->updateEntities({}));
    run(0);
    EXPECT_TRUE(nothing->value);
}

} // namespace

namespace {

// Answers which files exist from a list, and records what it was asked.
class ListedFiles : public orvane::FileAPI {
public:
    std::set<std::string> present;
    std::vector<std::string> asked;
    bool exists(const std::string& path, const std::string& dir) override {
        // The folder is recorded for the checks but plays no part in the answer, which depends on
        // the path alone.
        asked.push_back(dir + ":" + path);
        return present.contains(path);
    }
};

TEST_F(TrackViewController, TheEditorsToolsListOddScalesSetThemBackAndFindFilesWithoutPictures) {
    // The destructor of the fixture sets this back.
    match3::CMain::IS_EDITOR = true;
    vctrack->_assets.clear();
    // One entry for each case: a scale far above 1, one near 1, one far below 1, none at all, and
    // a path outside the track folders.
    vctrack->setAssetData({{"track\\images\\big", {{"s", 2}}},
                           {"track\\images\\fine", {{"s", 1.2}}},
                           {"track\\images\\small", {{"s", 0.5}}},
                           {"track\\images\\plain", {{"w", 10}}},
                           {"..\\secret", {{"s", 1}}}});
    // 1.2 is close enough to 1 to be left out, as are the entries with a scale of 1 or none. The
    // scale is padded to five characters and the leading "track\" is dropped from the path.
    EXPECT_EQ(vctrack->getScalesList(), "2    : images\\big\n0.5  : images\\small\n");
    int changes = 0;
    // Only big's record is listened to, so the count of 1 below means a single signal for its
    // change from 2 to 1. The change of small isn't counted.
    vctrack->getTrackAsset("track\\images\\big")->signalChanged->add([&changes] { ++changes; });
    vctrack->applyFixedScales();
    EXPECT_DOUBLE_EQ(vctrack->getTrackAsset("track\\images\\big")->s, 1);
    EXPECT_DOUBLE_EQ(vctrack->getTrackAsset("track\\images\\small")->s, 1);
    EXPECT_DOUBLE_EQ(vctrack->getTrackAsset("track\\images\\fine")->s, 1.2);
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(vctrack->getUnusedAssetList().empty()) << "no file service";
    auto files = std::make_shared<ListedFiles>();
    files->present = {"assets/SD/track/images/big.png", "assets/SD/track/images/plain.png"};
    vctrack->fileAPI = files;
    // fine and small are listed because the service doesn't know their pictures. The path outside
    // the track folders is listed as well, although the service must not be asked about it, which
    // the loop below checks.
    EXPECT_EQ(vctrack->getUnusedAssetList(),
              (std::vector<std::string>{"track\\images\\fine", "track\\images\\small", "..\\secret"}))
        << "in table order";
    for (const std::string& asked : files->asked)
        EXPECT_EQ(asked.rfind("application:assets/SD/track/images/", 0), 0u) << asked;
    // Three of the five entries go, which leaves big and plain. The cached record of a purged file
    // has to go with its entry.
    vctrack->purgeUnusedAssets();
    EXPECT_EQ(VCTrack::ASSET_DATA.size(), 2u);
    EXPECT_FALSE(vctrack->_assets.contains("track\\images\\small"));
    EXPECT_TRUE(VCTrack::ASSET_DATA.contains("track\\images\\plain"));
}

} // namespace
