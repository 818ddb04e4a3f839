// The track editor's sheets: the entity sheets and their state props, the file label, the "More"
// tools that ask questions, zone heights with their chapters' animations, dropped files and the
// debounced refresh.
#include "common/SourceRoot.h"
#include "editor/support/TrackEditorTest.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/multiplatform/file/FileAPIDesktop.h"
#include "runtime/display/DisplayObject.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using orvane::Value;

// Drives the track editor's property sheets the way a user would: a test places entities, builds a
// sheet for them, feeds values through input or clicks a button prop, and then compares the entity
// states, the selection and the views. Much of the effect comes later through the event loop, so
// tests flush or advance loop before checking. One test also swaps the application directory for a
// temporary copy of the assets, which the destructor removes.
class TrackSheets : public editor_testing::TrackEditorTest {
protected:
    // Left empty so that each test starts the editor itself; the file label test needs none.
    void SetUp() override {}

    // Mimics typing: the prop takes the value first and then signals, so listeners read the new
    // data. The assertion leaves only this helper, not the calling test.
    void input(utils::Properties& sheet, const std::string& name, const Value& value) {
        auto prop = sheet.getProp(name);
        ASSERT_TRUE(prop) << name;
        prop->setData(value);
        prop->signalInput.dispatch();
    }

    // A copy of the packaged assets whose track holds a skeleton with the animations walk and idle.
    fs::path assetsWithWalker() {
        const fs::path root = fs::temp_directory_path() / ("track-sheets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path source = testsupport::sourceRoot() / "assets" / "SD";
        const fs::path sd = root / "assets" / "SD";
        // Real folders are made down to skeletal, so links and the new skeleton can be put beside
        // each other without writing into the source assets.
        fs::create_directories(sd / "track" / "skeletal");
        // Everything but track is linked, and below it everything but skeletal, so walker is the
        // only skeleton in the copy and the only files duplicated are its own.
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "track")
                fs::create_directory_symlink(entry.path(), sd / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(source / "track"))
            if (entry.path().filename() != "skeletal")
                fs::create_directory_symlink(entry.path(), sd / "track" / entry.path().filename());
        const fs::path hero = source / "track" / "skeletal" / "hero";
        const fs::path walker = sd / "track" / "skeletal" / "walker";
        fs::create_directories(walker);
        // Picture and atlas are copied as they are; only the skeleton's JSON is changed.
        for (const char* file : {"skeleton.png", "skeleton.atlas"})
            fs::copy_file(hero / file, walker / file);
        std::ifstream in(hero / "skeleton.json");
        Value data = Value::parse(in);
        // The first two animations are renamed and the rest erased, so the hero skeleton must have
        // at least two.
        data["animations"][0]["name"] = "walk";
        data["animations"][1]["name"] = "idle";
        auto& animations = data["animations"];
        animations.erase(animations.begin() + 2, animations.end());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the path is returned.
        std::ofstream(walker / "skeleton.json") << data.dump();
        removed_ = root;
        return root;
    }
    // Removing the tree deletes the links themselves and not the assets they point to. Tests that
    // made no copy leave removed_ empty and skip this.
    ~TrackSheets() override {
        if (!removed_.empty())
            fs::remove_all(removed_);
    }
    fs::path removed_;
};

TEST_F(TrackSheets, TheMainRowsZoneListFollowsTheTracksZones) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto row = sheets().createMainProperties();
    std::vector<std::string> names;
    for (const auto& prop : row->props)
        names.push_back(prop->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Save", "Assets", "zone", "Publish", "More"}));
    auto zoneProp = row->getProp("zone");
    Value ids = Value::array();
    for (const auto& id : track().track->zoneIds)
        ids.push_back(id);
    EXPECT_EQ(zoneProp->selectableValues(), ids);
    // The zone is added after the row was built, and the same prop is asked again, so a list fixed
    // at creation would fail here.
    const auto added = track().addNewZone();
    const Value after = zoneProp->selectableValues();
    EXPECT_EQ(after.size(), ids.size() + 1);
    EXPECT_NE(std::find(after.begin(), after.end(), Value(added->id)), after.end());
}

TEST_F(TrackSheets, GroupsAndFilesAddTheirEntitiesToTheSelection) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const std::string well = "track\\images\\well";
    auto a = place("tree#1", 200, 600);
    auto b = place("tree#2", 400, 600);
    auto c = place("well#1", 600, 600, 0, well);
    auto d = place("well#2", 800, 600, 0, well);
    std::vector<std::string> market{"market"};
    c->setGroups(&market);

    // The entity sheet: groups typed in become the group choice, which selects the group.
    auto sheet = sheets().createEntityProperties(a);
    // The name is trimmed and the empty entry dropped, which leaves just "market".
    input(*sheet, "groups", Value::array({" market ", ""}));
    ASSERT_TRUE(a->groups);
    EXPECT_EQ(*a->groups, std::vector<std::string>{"market"});
    EXPECT_EQ(sheet->getProp("Select Group")->selectableValues(), Value::array({"market"}));
    editor().selectEntity(a);
    input(*sheet, "Select Group", "market");
    // The group adds to the selection: tree#1 was selected first and well#1 shares its group,
    // while tree#2 and well#2 have none.
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"tree#1", "well#1"}));

    // The Track sheet: every entity of the selection's files joins, the earlier ones stay first.
    editor().unselectAllVEntities();
    editor().selectEntity(b);
    auto track = sheets().createTrackProperties();
    auto files = std::dynamic_pointer_cast<utils::PropButton>(track->getProp("Select files"));
    files->click();
    // tree#2 was selected, so it stays in front and tree#1 joins because it has the same file; the
    // wells don't.
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"tree#2", "tree#1"}));
    editor().unselectAllVEntities();
    editor().selectEntity(c);
    std::dynamic_pointer_cast<utils::PropButton>(track->getProp("Select all groups"))->click();
    // This relies on the group typed into tree#1's sheet above, which it shares with well#1.
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"well#1", "tree#1"}));
    (void)d;
}

TEST_F(TrackSheets, ZEditsRaiseTheGroundPointWithThePicture) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto entity = place("tree#1", 500, 300);
    auto sheet = sheets().createEntityProperties(entity);
    input(*sheet, "z", 40);
    EXPECT_DOUBLE_EQ(entity->state["z"].get<double>(), 40);
    // Raising z from 0 to 40 moves y from 300 to 340. The initial state has to follow as well, or
    // the two would disagree about where the entity stands.
    EXPECT_DOUBLE_EQ(entity->state["y"].get<double>(), 340);
    EXPECT_DOUBLE_EQ(entity->stateInitial()["y"].get<double>(), 340);
}

TEST_F(TrackSheets, TheAnimationListFollowsTheFileAndRemembersTheAnimation) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // Switched after the editor has started but before the walker is placed, so its skeleton is
    // looked up in the copy.
    orvane::AssetFolder::setApplicationDirectory(assetsWithWalker());
    const std::string walker = "track\\skeletal\\walker\\skeleton";
    auto entity = place("walker#1", 500, 600, 0, walker);
    entity->state["a"] = "walk";
    auto sheet = sheets().createEntityProperties(entity);
    loop.flush();
    auto animation = sheet->getProp("a");
    // The two fixed choices come first and the skeleton's names follow in alphabetical order,
    // although walk precedes idle in the file.
    EXPECT_EQ(animation->selectableValues(), (Value::array({"none", "auto", "idle", "walk"})));
    EXPECT_EQ(animation->data(), "walk");

    input(*sheet, "file", TREE);
    loop.flush();
    // A plain picture has no animations, so the list shrinks to a single null choice and the value
    // becomes null with it.
    EXPECT_EQ(animation->selectableValues(), Value::array({nullptr}));
    EXPECT_TRUE(animation->data().is_null());

    input(*sheet, "file", walker);
    loop.flush();
    // The sheet showed null in between, so walk must have been remembered apart from the shown
    // value.
    EXPECT_EQ(animation->data(), "walk");

    // A skeleton without the remembered animation shows the first choice.
    auto other = place("walker#2", 700, 600, 0, walker);
    other->state["a"] = "run";
    auto second = sheets().createEntityProperties(other);
    loop.flush();
    EXPECT_EQ(second->getProp("a")->data(), "none");
}

TEST_F(TrackSheets, TheSeveralEntitiesSheetChangesOnlyWhatIsSet) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto a = place("tree#1", 300, 600);
    auto b = place("tree#2", 700, 600);
    // The two entities now differ in v, which gives the sheet a mixed value that must survive an
    // edit of another prop.
    b->state["v"] = "n";
    auto sheet = sheets().createEntityMultipleProperties({a, b});
    input(*sheet, "f", "y");
    EXPECT_EQ(a->state["f"], "y");
    EXPECT_EQ(b->state["f"], "y");
    // Only f was set, so each entity keeps its own v: y for the first and n for the second.
    EXPECT_EQ(a->state["v"], "y");
    EXPECT_EQ(b->state["v"], "n");
}

TEST_F(TrackSheets, SymmetryMirrorsAroundTheFirstAndTogglesEveryFlip) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto a = place("tree#1", 100, 600);
    auto b = place("tree#2", 150, 600);
    auto c = place("tree#3", 20, 600);
    c->state["f"] = "y";
    auto sheet = sheets().createEntityMultipleProperties({a, b, c});
    auto button = std::dynamic_pointer_cast<utils::PropButton>(sheet->getProp("symettry"));
    ASSERT_TRUE(button && button->click);
    button->click();
    // The first entity of the list is the axis, so x becomes 2 * 100 - x: 100 stays, 150 becomes
    // 50 and 20 becomes 180.
    EXPECT_DOUBLE_EQ(a->state["x"].get<double>(), 100);
    EXPECT_DOUBLE_EQ(b->state["x"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(c->state["x"].get<double>(), 180);
    EXPECT_EQ(a->state["f"], "y");
    EXPECT_EQ(b->state["f"], "y");
    // The flip is toggled rather than set, so the entity that was already flipped turns back.
    EXPECT_EQ(c->state["f"], "n");
    EXPECT_DOUBLE_EQ(b->stateInitial()["x"].get<double>(), 50);
}

TEST_F(TrackSheets, PurgeUnusedAsksOnlyBelowTenNames) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const fs::path empty = fs::temp_directory_path() / ("purge-" + std::to_string(::getpid()));
    // The service looks at a folder without assets, so none of the files named in the table exist
    // there.
    views().fileAPI = std::make_shared<orvane::FileAPIDesktop>(empty / "documents", empty);
    // Ten and nine are the two sides of the limit: ten names raise no question, nine are listed in
    // one.
    for (const std::size_t count : {10u, 9u}) {
        SCOPED_TRACE(count);
        Value table = Value::object();
        std::string names;
        for (std::size_t i = 0; i < count; ++i) {
            // Numbers stay at one digit, so the names come in the same order whether sorted as
            // text or as numbers.
            const std::string file = "track\\images\\gone" + std::to_string(i);
            table[file] = Value{{"w", 10}, {"h", 10}};
            names += (i ? ", " : "") + file;
        }
        views().setAssetData(table);
        ui->calls.clear();
        // The question is answered with no, so this test covers the asking and not the deletion.
        ui->answers = {false};
        sheets().purgeUnused();
        loop.flush();
        if (count == 10)
            EXPECT_TRUE(uiCalls("confirm").empty());
        else
            EXPECT_EQ(uiCalls("confirm"), std::vector<std::string>{"confirm: Delete 9 assets? " + names + "|"});
    }
    fs::remove_all(empty);
}

TEST_F(TrackSheets, LongFileNamesAreCutAroundTheMiddle) {
    // With the folder prefix gone, 26 letters remain; the label keeps the first 11 and the last 10
    // around two dots. The 24 letters of the next case stay whole.
    EXPECT_EQ(match3::CEditorTrack::fileLabel("track\\images\\abcdefghijklmnopqrstuvwxyz"), "abcdefghijk..qrstuvwxyz");
    EXPECT_EQ(match3::CEditorTrack::fileLabel("track\\images\\abcdefghijklmnopqrstuvwx"), "abcdefghijklmnopqrstuvwx");
    // A doubled backslash after track is accepted, and the skeleton keeps its own folder in the
    // label.
    EXPECT_EQ(match3::CEditorTrack::fileLabel("track\\\\skeletal\\hero\\skeleton"), "hero\\skeleton");
    EXPECT_EQ(match3::CEditorTrack::fileLabel(nullptr), "null");
}

TEST_F(TrackSheets, AZoneHeightMovesItsEntitiesAndItsChaptersAnimations) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto entity = place("tree#1", 500, 600);
    auto chapter = story().story->getChapter("1");
    ASSERT_TRUE(chapter);
    // The height change reaches steps through the chapter's zone, so the test is only meaningful
    // if the chapter belongs to this one.
    ASSERT_EQ(chapter->zone, zone->id);
    // Both steps animate the placed tree. The second has y 0, a value that must not be shifted
    // with the height.
    auto paragraph = match3::StoryChapter::readParagraph(Value::parse(
        R"({"id": "moves", "steps": [{"t": "a", "i": "tree#1", "s": {"y": 700}}, {"t": "a", "i": "tree#1", "s": {"y": 0, "x": 5}}]})"));
    chapter->add(paragraph);
    auto stepY = [&](std::size_t i) {
        return std::dynamic_pointer_cast<match3::StoryStepTrackAnimation>(paragraph->steps[i])
            ->state["y"]
            .get<double>();
    };
    // Set directly, before the sheet exists, to give a known start without moving the entity.
    zone->height = 1024;
    auto sheet = sheets().createZoneProperties(zone);
    // Growing by 100 moves the entity from 600 to 700 and the first step from 700 to 800;
    // shrinking by 100 brings both back, so nothing may drift over a round trip.
    for (const auto& [height, moved, step] : {std::tuple{1124, 700.0, 800.0}, std::tuple{1024, 600.0, 700.0}}) {
        input(*sheet, "height", height);
        runUntil([&] { return zone->height == unsigned(height); });
        loop.flush();
        EXPECT_EQ(zone->height, unsigned(height));
        EXPECT_DOUBLE_EQ(entity->state["y"].get<double>(), moved);
        EXPECT_DOUBLE_EQ(stepY(0), step);
        EXPECT_DOUBLE_EQ(stepY(1), 0);
    }
    // The id is shown only.
    input(*sheet, "id", "9");
    loop.flush();
    EXPECT_EQ(zone->id, "1");
}

TEST_F(TrackSheets, DroppedFilesLandInASlantedRowWithTheirFirstFreeIds) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    place("tree#1", 100, 600);
    const std::string well = "track\\images\\well";
    // Each accepted file lands 20 further right and 20 lower than the one before. tree#1 is taken,
    // so the trees become tree#2 and tree#3, and the path leading outside is dropped.
    sheets().onDropTrackFiles(zone, {TREE, TREE, well, "..\\outside"}, 500, 600);
    // The well is the last accepted file, so its arrival is the sign to go on; the flush then runs
    // what is still queued.
    runUntil([&] { return zone->getEntity("well#1") != nullptr; });
    loop.flush();
    const std::vector<std::tuple<std::string, double, double>> expected{
        {"tree#2", 500, 600}, {"tree#3", 520, 620}, {"well#1", 540, 640}};
    for (const auto& [id, x, y] : expected) {
        auto made = zone->getEntity(id);
        ASSERT_TRUE(made) << id;
        EXPECT_DOUBLE_EQ(made->state["x"].get<double>(), x);
        EXPECT_DOUBLE_EQ(made->state["y"].get<double>(), y);
        EXPECT_TRUE(vzone->getVEntity(id)) << id;
    }
    // One entity placed by hand and three dropped, with nothing made for the refused path.
    EXPECT_EQ(zone->entities.size(), 4u);
}

TEST_F(TrackSheets, ABurstOfInputsRefreshesOnceAndADeletionInBetweenIsHarmless) {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    auto entity = place("tree#1", 500, 600);
    auto sheet = sheets().createEntityProperties(entity);
    input(*sheet, "x", 600);
    loop.advance(150);
    input(*sheet, "x", 700);
    loop.advance(150);
    // Still drawn where it was: the second input restarted the wait.
    EXPECT_EQ(viewOf(entity)->x, 500);
    loop.advance(60);
    // At 210 after the second input the wait is over, and the view goes straight to the last value
    // without showing 600.
    EXPECT_EQ(viewOf(entity)->x, 700);

    // Leaves a refresh pending while its entity is deleted. Advancing by 250 lets it come due, and
    // it must neither fail nor bring the entity or its view back.
    input(*sheet, "x", 800);
    editor().selectEntity(entity);
    editor().deleteSelectedVEntities();
    loop.advance(250);
    EXPECT_FALSE(zone->getEntity("tree#1"));
    EXPECT_FALSE(vzone->getVEntity("tree#1"));
}

} // namespace
