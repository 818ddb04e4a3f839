// Direct editing on zone 1 as the content holds it: an entity picked by a tap, dragged, edited in
// its sheet and given a picture dropped on its file prop, then the zone saved; a zone nobody
// touched saves as it is stored.
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "editor/support/TrackEditorTest.h"
#include "editorstory/CDataStoreEditorStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/editor/EditorTheme.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VEditorTrack.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/multiplatform/file/FileAPIDesktop.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VPropSelect.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using orvane::Value;

class ZoneOne : public editor_testing::TrackEditorTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startEditor({}, true));
        files = std::make_shared<orvane::FileAPIDesktop>(documents.path(), testsupport::sourceRoot());
        sheets().fileAPI = files;
        // Drops reach the editor through the file service it listens to once enabled.
        editor().disableEdition();
        editor().enableEdition();
        ASSERT_TRUE(zone->getEntity("bakery#1"));
    }

    // The view of the prop in the one entity's sheet.
    std::shared_ptr<utils::VProp> propView(const std::string& name) {
        const auto& sheet = editor().ventityEditor->entityVProperties;
        if (sheet)
            for (const auto& view : sheet->vprops)
                if (view->prop && view->prop->name == name)
                    return view;
        return nullptr;
    }
    // The Track tab panel on the stage at the right, half size, in front of the track.
    void showPanel() {
        auto& panel = *editor().ventityEditor;
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(app->scene->instance()->root())
            ->addChild(editor().ventityEditor);
        panel.setX(540);
        panel.setScale(0.5);
        panel.resize(1000, 3000);
    }
    void drop(const fs::path& file, const rt::Point& onStage) {
        files->deliverDrop({file.string()}, onStage.x, onStage.y);
        frames();
    }
    static rt::Point middleOf(const rt::DisplayObject& view) {
        const rt::Rectangle box = view.getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    Json storedZone() { return held("track/zone/1"); }

    testing_support::TempDir documents;
    std::shared_ptr<orvane::FileAPIDesktop> files;
    const fs::path images = testsupport::sourceRoot() / "assets" / "SD" / "track" / "images";
};

TEST_F(ZoneOne, AnUntouchedZoneSavesAsItIsStored) {
    ASSERT_EQ(storedZone().size(), 1u);
    auto saved = settle(store().saveAll());
    ASSERT_TRUE(saved->value) << testing_support::describe(*saved->reason);
    const Json versions = storedZone();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[1]["data"].dump(), versions[0]["data"].dump());
    std::ifstream content(testsupport::sourceRoot() / "content/track/zone/1.json");
    EXPECT_EQ(versions[1]["data"].dump(), Json::parse(content).dump());
}

TEST_F(ZoneOne, AnEntityIsPickedDraggedEditedGivenADroppedPictureAndSaved) {
    const auto bakery = zone->getEntity("bakery#1");
    // Its picture is 240 high on the ground at (720, 1400): a tap near its middle picks it.
    tap(720, 1300);
    ASSERT_EQ(selectedIds(), std::vector<std::string>{"bakery#1"});
    const auto& info = viewOf(bakery)->info;
    ASSERT_TRUE(info && info->label);
    EXPECT_EQ(info->label->text(), "bakery#1");
    EXPECT_EQ(info->label->settings()->font(), match3::EditorTheme::FONT) << "the label reads like the panels";

    hold(17);
    drag(720, 1300, 820, 1250);
    letGo(17);
    EXPECT_DOUBLE_EQ(bakery->stateInitial()["x"].get<double>(), 820);
    EXPECT_DOUBLE_EQ(bakery->stateInitial()["y"].get<double>(), 1350);

    // Hidden through its sheet: the sheet shows the dragged position, so the edit keeps it.
    const auto visible = std::dynamic_pointer_cast<utils::VPropSelect>(propView("v"));
    ASSERT_TRUE(visible);
    EXPECT_EQ(propView("x")->prop->data(), 820);
    visible->choose("n");
    EXPECT_EQ(bakery->stateInitial()["v"], "n");
    EXPECT_DOUBLE_EQ(bakery->stateInitial()["x"].get<double>(), 820);

    // A picture dropped on the file prop becomes the entity's file; the view follows it.
    showPanel();
    const auto file = propView("file");
    ASSERT_TRUE(file);
    drop(images / "bakery.png", middleOf(*file));
    EXPECT_EQ(bakery->stateInitial()["file"], "track\\images\\bakery");
    frames(15);
    const auto* picture = dynamic_cast<const match3::VTrackEntityImage*>(viewOf(bakery).get());
    ASSERT_TRUE(picture && picture->image);
    const auto* loaded = views().loadedAssets("track\\images\\bakery");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(picture->image->texture(), loaded->texture);
    EXPECT_EQ(zone->entities.size(), 11u) << "a drop on a prop makes no entity";

    auto saved = settle(store().saveAll());
    ASSERT_TRUE(saved->value) << testing_support::describe(*saved->reason);
    const Json versions = storedZone();
    ASSERT_EQ(versions.size(), 2u);
    const Json& before = versions[0]["data"]["entities"];
    const Json& after = versions[1]["data"]["entities"];
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[1].dump(), Json::parse(R"({"i": "bakery#1", "s": {"file": "track\\images\\bakery", "v": "n",
                                         "x": 820, "y": 1350, "pi": "swap", "po": "swap"}})")
                                   .dump());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(after[i].dump(), before[i].dump()) << i;
        }
    }
}

// What lies in front of the track takes a drop: the panel's other controls take none, and only the
// track itself makes entities of dropped pictures.
TEST_F(ZoneOne, ADropOnThePanelOutsideAFilePropChangesNothing) {
    tap(720, 1300);
    ASSERT_EQ(selectedIds(), std::vector<std::string>{"bakery#1"});
    showPanel();
    const auto layer = propView("l");
    ASSERT_TRUE(layer);
    drop(images / "tree.png", middleOf(*layer));
    EXPECT_EQ(zone->entities.size(), 11u);
    EXPECT_EQ(zone->getEntity("bakery#1")->file(), "track\\images\\bakery_broken");

    drop(images / "tree.png", vzone->localToGlobal({300, 400}));
    EXPECT_TRUE(runUntil([&] { return zone->getEntity("tree#3") != nullptr; })) << "dropped on the track's ground";
}

} // namespace
