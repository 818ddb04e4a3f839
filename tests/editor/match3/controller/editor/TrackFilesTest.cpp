// The "More" tools that write files and fill the clipboard, with the desktop file service over a
// temporary documents root.
#include "common/SourceRoot.h"
#include "editor/support/TrackEditorTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "orvane/multiplatform/file/FileAPIDesktop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/native/Clipboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using orvane::Value;

// Runs the editor's file and clipboard tools against a desktop file service rooted in a temporary
// directory. SetUp starts the editor first and then swaps the service in, so a test can place
// entities, call a tool and look at what it left behind: files under root, addresses in opened,
// the clipboard, or the alerts recorded by the test UI. Tools that finish later are driven with
// settle or runUntil before their results are read.
class TrackFiles : public editor_testing::TrackEditorTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startEditor());
        root = fs::temp_directory_path() / ("track-files-" + std::to_string(::getpid()));
        // The directory name holds only the process id, so leftovers of an earlier run with the
        // same id are cleared before the test counts files.
        fs::remove_all(root);
        // The documents folder sits one level below root, so a file that climbs out with one ".."
        // still lands inside root, where written() finds it.
        files = std::make_shared<orvane::FileAPIDesktop>(root / "documents", testsupport::sourceRoot());
        // Records the address instead of launching anything, and answers true as a successful
        // opening would.
        files->opener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        sheets().fileAPI = files;
    }
    ~TrackFiles() override { fs::remove_all(root); }

    // Binary mode keeps the PNG bytes unchanged. A file that can't be opened reads as an empty
    // string.
    std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists regular files at any depth, relative to root and with forward slashes. The existence
    // check comes first because the directory iterator throws on a missing folder, and root is
    // missing until a tool writes something.
    std::vector<std::string> written() {
        std::vector<std::string> out;
        if (fs::exists(root))
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file())
                    out.push_back(fs::relative(entry.path(), root).generic_string());
        return out;
    }

    fs::path root;
    std::shared_ptr<orvane::FileAPIDesktop> files;
    std::vector<std::string> opened;
};

TEST_F(TrackFiles, ExportOverlayWritesTheZonesWholeRectangle) {
    place("tree#1", 500, 600);
    sheets().exportOverlay();
    const fs::path png = root / "documents" / "zone_1_overlay.png";
    ASSERT_TRUE(fs::exists(png)) << testing::PrintToString(uiCalls("alert"));
    const std::string bytes = read(png);
    const rt::BitmapData bitmap =
        rt::BitmapCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // The one tree at 500, 600 covers only part of the zone, so these sizes show that the picture
    // spans the zone and not just its entities.
    EXPECT_EQ(bitmap.width, 1440u);
    EXPECT_EQ(bitmap.height, zone->height);
    // The export's helpers are gone again.
    EXPECT_FALSE(vzone->vlayerEntities->mask());
}

TEST_F(TrackFiles, GenerateAtlasWritesEachZonesPicturesWithSlashes) {
    place("tree#1", 500, 600);
    place("tree#2", 700, 600);
    // The other zones are only flagged as loaded; their contents play no part in what is checked
    // below.
    for (const auto& other : track().track->zones)
        if (other != zone)
            other->isLoaded = true;
    auto done = settle(sheets().generateAtlas());
    ASSERT_TRUE(done->value);
    // Two trees share one picture, so the list holds it once, and the backslashes of the entity's
    // file name have become slashes.
    EXPECT_EQ(Value::parse(read(root / "documents" / "zones" / "1.json")), Value::array({"track/images/tree"}));
    EXPECT_EQ(uiCalls("alert"), std::vector<std::string>{"alert: Files created|"});
    // The folder is opened once, not each written file.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (root / "documents" / "zones").string());
}

TEST_F(TrackFiles, AnUnsafeZoneIdIsRefusedAndNothingIsWritten) {
    auto bad = std::make_shared<match3::TrackZone>("../x", "x", 1024);
    bad->isLoaded = true;
    track().track->addZone(bad);
    settle(sheets().generateAtlas());
    EXPECT_EQ(uiCalls("alert"), std::vector<std::string>{"alert: Invalid zone id: ../x|"});
    EXPECT_TRUE(written().empty());
    // From the documents folder, "../x" with the extension added would resolve to this path.
    EXPECT_FALSE(fs::exists(root / "x.json"));

    // The overlay of a zone under such an id is refused too.
    zone->id = "../x";
    sheets().exportOverlay();
    // The id is put back at once, so the zone has its usual name again for the rest of the test
    // and the teardown.
    zone->id = "1";
    EXPECT_TRUE(written().empty());
}

TEST_F(TrackFiles, ListsAndTextsGoToTheClipboard) {
    auto chapter = story().story->getChapter("1");
    ASSERT_TRUE(chapter);
    sheets().player().chapter = chapter;
    sheets().listTasks();
    EXPECT_EQ(clipboard->text(), match3::CStory::createTaskList(*chapter));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(clipboard->text().rfind("Level | Distance | Missions | Name (x/total)", 0), 0u);

    // Only the tree is scaled, at 0.5; the well has scale 1 and must be left out of the list.
    views().setAssetData(Value{{"track\\images\\tree", {{"s", 0.5}}}, {"track\\images\\well", {{"s", 1}}}});
    sheets().listScales();
    EXPECT_EQ(clipboard->text(), views().getScalesList());
    EXPECT_NE(clipboard->text().find("images\\tree"), std::string::npos);
    EXPECT_EQ(clipboard->text().find("well"), std::string::npos);

    auto exported = settle(dynamic_cast<match3::VCStory&>(*app->vcstory).getTextExport());
    ASSERT_TRUE(exported->value);
    // Emptied so that the comparison below can't pass on text left by an earlier tool.
    clipboard->setText("");
    auto done = settle(sheets().exportTexts());
    ASSERT_TRUE(done->value);
    EXPECT_EQ(clipboard->text(), *exported->value);
    EXPECT_NE(clipboard->text().find("*** Chapter 1"), std::string::npos);
    // Three tools have copied by now, and each gives one alert.
    EXPECT_EQ(uiCalls("alert"), std::vector<std::string>(3, "alert: Copied to clipboard|"));
}

TEST_F(TrackFiles, FilesDroppedOnAZoneBecomeItsEntitiesAndOthersAreRefused) {
    // SetUp replaced the file service after the editor had started, so edition is switched on
    // again with the new service in place.
    editor().disableEdition();
    editor().enableEdition();
    const fs::path images = testsupport::sourceRoot() / "assets" / "SD" / "track" / "images";
    // Drops arrive in global coordinates; the entity is expected back at 500, 600 in the zone's
    // own.
    const rt::Point at = vzone->localToGlobal({500, 600});
    // The second path lies under the temporary root, outside the source root given to the service,
    // so only the tree may become an entity.
    files->deliverDrop({(images / "tree.png").string(), (root / "elsewhere.png").string()}, at.x, at.y);
    runUntil([&] { return zone->getEntity("tree#1") != nullptr; });
    auto made = zone->getEntity("tree#1");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->state["file"], TREE);
    EXPECT_DOUBLE_EQ(made->state["x"].get<double>(), 500);
    EXPECT_DOUBLE_EQ(made->state["y"].get<double>(), 600);
    EXPECT_EQ(zone->entities.size(), 1u);

    // Not while edition is off.
    editor().disableEdition();
    files->deliverDrop({(images / "well.png").string()}, at.x, at.y);
    // Runs the queued work first, so an entity made late would still be counted.
    loop.flush();
    EXPECT_EQ(zone->entities.size(), 1u);
}

} // namespace
