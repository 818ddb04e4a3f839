// The editor end to end against the stand-in in this process: the host started with the editor
// credential given at run time, a line typed into a dialogue step of chapter "1", Save, then
// Publish; what the stand-in then holds as draft and as live. A wrong credential saves nothing.
#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "editor/support/EditorAppTest.h"
#include "editorstory/CDataStoreEditorStory.h"
#include "editorstory/CMainEditorModifierStory.h"
#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropStep.h"
#include "editorstory/VEditorStoryMain.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/view/editor/story/VEditorParagraph.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "runtime/classic/Sprite.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using editorstory::CMainEditorModifierStory;
using match3::CMain;

constexpr const char* LINE = "A line written in the editor";

class PublishPlayE2E : public editor_testing::EditorAppTest {
protected:
    ~PublishPlayE2E() override {
        // In the program the panel lies on the UI's root, which disposes it; the recording UI has no root.
        if (modifier && modifier->veditorStory)
            modifier->veditorStory->dispose();
        disposeHostApp();
    }

    // The editor as its start-up makes it, with the credential typed at run time, up to the
    // content store's start keys.
    void installEditor(const std::string& credential) {
        orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
        match3::CMainFactories made;
        match3::StoryFactories::addTo(made);
        made.ui = [this](CMain& cmain) {
            ui = std::make_shared<shell_testing::RecordingUiHost>(&cmain);
            return ui;
        };
        app = orvane::MiniGame::create<CMain>(sprite, makeFacade(), 1.2, "15:3", made);
        app->config["restUrl"] = restUrl();
        app->config["dataUrl"] = restUrl();
        app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
        modifier = match3::CMainEditorModifier::make<CMainEditorModifierStory>(*app, credential);
        {
            std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
            app->lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
        app->cdatastore->init(restUrl());
    }
    void startEditor(const std::string& credential) {
        ASSERT_NO_FATAL_FAILURE(installEditor(credential));
        auto loaded = settle(app->cdatastore->loadStart());
        ASSERT_TRUE(loaded->value) << testing_support::describe(*loaded->reason);
        modifier->ready();
        auto chapter = settle(storyController().loadChapter("1"));
        ASSERT_TRUE(chapter->value) << testing_support::describe(*chapter->reason);
        flushAll();
    }
    void flushAll() {
        for (int i = 0; i < 20; ++i)
            loop.flush();
    }
    match3::CStory& storyController() { return dynamic_cast<match3::CStory&>(*app->cstory); }
    match3::VCEditorStory& storyViews() { return dynamic_cast<match3::VCEditorStory&>(*app->vceditorStory); }

    // Opens chapter "1" and its first paragraph, and types the line into the text of its first
    // dialogue step as the panel writes it when the field loses the focus.
    void typeLine() {
        const auto chapter = storyController().story->getChapter("1");
        ASSERT_TRUE(chapter);
        storyViews().showChapterEdition(chapter);
        storyViews().showParagraphEdition(chapter->paragraphs.front());
        flushAll();
        const auto& editor = storyViews().vparagraphEditor->editor;
        for (const auto& sheet : editor->steps)
            if (dynamic_cast<match3::StoryStepDialogue*>(editorstory::PropStep::of(*sheet).get())) {
                const auto text = sheet->getProp("text");
                ASSERT_TRUE(text);
                text->setData(LINE);
                text->signalInput.dispatch();
                sheet->signalInput.dispatch();
                return;
            }
        FAIL() << "no dialogue step in the first paragraph";
    }
    // A tool button of the panel, settled.
    void press(const std::string& name) {
        auto button =
            std::dynamic_pointer_cast<utils::PropButton>(modifier->veditorStory->options->properties->getProp(name));
        ASSERT_TRUE(button && button->click) << name;
        settle(button->click());
        flushAll();
    }
    static bool holdsLine(const Json& document) { return document.dump().find(LINE) != std::string::npos; }
    // The version players get: the live one.
    Json live(const std::string& key) {
        for (const Json& version : held(key))
            if (version["live"].get<bool>())
                return version;
        return Json();
    }

    // The first dialogue line of chapter "1" as a game with a fresh member gets it: a game app
    // of its own on the same stand-in, logged in, its content store reading what players read.
    std::string playersFirstLine() {
        match3::CMainFactories made;
        match3::StoryFactories::addTo(made);
        auto game =
            orvane::MiniGame::create<CMain>(std::make_shared<rt::classic::Sprite>(), makeFacade(), 1.2, "15:3", made);
        game->config["restUrl"] = restUrl();
        game->config["dataUrl"] = restUrl();
        std::string line = "(none)";
        game->server->initHttpServer(restUrl());
        auto connected = settle(game->server->connection());
        EXPECT_TRUE(connected->value) << (connected->reason ? testing_support::describe(*connected->reason)
                                                            : "pending");
        game->cdatastore->init(restUrl());
        auto start = settle(game->cdatastore->loadStart());
        EXPECT_TRUE(start->value);
        auto& story = dynamic_cast<match3::CStory&>(*game->cstory);
        auto chapter = settle(story.loadChapter("1"));
        EXPECT_TRUE(chapter->value);
        if (chapter->value && *chapter->value && !(*chapter->value)->paragraphs.empty())
            for (const auto& step : (*chapter->value)->paragraphs.front()->steps)
                if (const auto* dialogue = dynamic_cast<const match3::StoryStepDialogue*>(step.get())) {
                    line = dialogue->key;
                    break;
                }
        game->dispose();
        return line;
    }

    std::shared_ptr<CMainEditorModifierStory> modifier;
};

TEST_F(PublishPlayE2E, ASavedLineStaysADraftUntilPublishedThenIsLive) {
    ASSERT_NO_FATAL_FAILURE(startEditor(CREDENTIAL));
    const std::int64_t before = newest("story/chapter/1");
    ASSERT_FALSE(live("story/chapter/1").is_null());
    ASSERT_NO_FATAL_FAILURE(typeLine());
    press("Save");
    const std::int64_t saved = newest("story/chapter/1");
    EXPECT_GT(saved, before);
    EXPECT_TRUE(holdsLine(held("story/chapter/1").back()["data"]));
    // Drafts are not live.
    EXPECT_FALSE(holdsLine(live("story/chapter/1")["data"]));
    const std::string oldLine = playersFirstLine();
    EXPECT_NE(oldLine, LINE);
    EXPECT_NE(oldLine, "(none)");

    ui->answers = {true, true};
    press("Publish");
    const Json now = live("story/chapter/1");
    ASSERT_FALSE(now.is_null());
    EXPECT_GE(now["version"].get<std::int64_t>(), saved);
    const Json versions = held("story/chapter/1");
    const Json savedVersion = *std::find_if(versions.begin(), versions.end(), [saved](const Json& version) {
        return version["version"].get<std::int64_t>() == saved;
    });
    EXPECT_EQ(now["data"], savedVersion["data"]) << "the live version is what the editor saved";
    EXPECT_TRUE(holdsLine(now["data"]));
    EXPECT_EQ(playersFirstLine(), LINE);
}

TEST_F(PublishPlayE2E, AWrongCredentialIsRefusedAtTheStoresLoginAndNothingIsWritten) {
    const Json before = held("story/chapter/1");
    const Json config = held("story/config");
    ASSERT_NO_FATAL_FAILURE(installEditor("not-the-editor-credential"));
    auto loaded = settle(app->cdatastore->loadStart());
    ASSERT_FALSE(loaded->value);
    EXPECT_NE(testing_support::describe(*loaded->reason).find("connect.badLogin"), std::string::npos);
    auto saved = settle(app->cdatastore->saveAll());
    EXPECT_FALSE(saved->value);
    EXPECT_EQ(held("story/chapter/1"), before);
    EXPECT_EQ(held("story/config"), config);
}

} // namespace
