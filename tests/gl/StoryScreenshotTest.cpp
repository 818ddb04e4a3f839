// The story's views as a player sees them on a 540 × 960 phone, drawn by the GL renderer over the
// fixture pack and held against their goldens: a dialogue with two characters on the left, one on
// the right and the left bubble with its name plate, and the task reward header above a story row
// and the placeholder row. With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellWindow.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CTasks.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/story/tasks/VTaskList.h"
#include "match3/view/story/tasks/VTaskStory.h"
#include "match3/view/story/tasks/VTaskWIP.h"
#include "match3/view/story/tasks/VTasksReward.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "pwk/viewcontroller/story/VCTasksPWK.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "runtime/text/GlyphAtlas.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The match-3 theme with the pack's task pictures: the nine-sliced row background, the gift, and
// dark texts on the light rows.
class StoryTheme : public match3::Match3Theme {
public:
    std::shared_ptr<rt::DisplayObject> createTaskBackground() override {
        auto image = std::make_shared<orvane::Image>(cmain->cassets->getMainTexture("dialog_inset_click_background"));
        // The inner rectangle starts 16 in from the left and the top and is 32 wide and 32 high.
        // Only that middle stretches both ways, so the border's corners keep their shape when a
        // row is resized to the list's width.
        image->setScale9Grid(rt::Rectangle{16, 16, 32, 32});
        return image;
    }
    std::shared_ptr<rt::DisplayObject> createTaskRewardIcon() override {
        auto image = std::make_shared<orvane::Image>(cmain->cassets->getMainTexture("task_reward"));
        // With the pivot in the middle, the position a view gives the icon is the picture's centre
        // and not its top left corner.
        image->centerPivot();
        return image;
    }
    std::shared_ptr<orvane::Text> createTaskText() override { return dark(40, 940); }
    std::shared_ptr<orvane::Text> createTaskRewardText() override { return dark(34, 700); }

protected:
    // withApp makes the theme through MiniGameTheme::create, and the friendship opens the
    // protected members here to it. The inherited constructors keep the access they have in the
    // base, whichever section the using declaration stands in.
    friend class orvane::MiniGameTheme;
    using Match3Theme::Match3Theme;

    // Starts from a clone of the theme's default settings, so the colour, weight and size chosen
    // here stay out of the other texts made from that default.
    std::shared_ptr<orvane::Text> dark(double size, std::int32_t width) {
        auto settings = textSettingsDefault->cloneSettings();
        settings->setColor(0x4A2E14);
        settings->setBold(true);
        settings->setSize(size);
        settings->setHorizontalAlign("left");
        settings->width = width;
        // The box is one and a half times the letter size, cut to a whole number: 60 for the row
        // text at 40, 51 for the reward text at 34.
        settings->height = static_cast<std::int32_t>(size * 1.5);
        return createText(settings);
    }
};

// An app on a 540 × 960 phone with the edition's registry over the fixture pack, its display
// started, the main atlas and the dialogues' portraits loaded, and a village backdrop. The body
// runs with it.
void withApp(const std::function<void(match3::CMain&, testing_support::ManualLoop&)>& body) {
    // The loop, window, renderer and stage are declared outside the inner block, so they outlive
    // the app's handle and the factories declared within it.
    testing_support::ManualLoop loop;
    rt::Window window{gl_test::phoneWindow()};
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    auto stage = std::make_shared<rt::classic::Stage>(540, 960);
    auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
    // The boot hook and the application directory are static, so what is set here would stay for
    // later tests in the same process. The end of the function puts both back.
    orvane::MiniGame::boot = [] {};
    orvane::AssetFolder::setApplicationDirectory(screenshot_assets::kSource);
    {
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(
            std::make_shared<rt::ScriptedDevice>(rt::ScriptedDevice::Screen{540, 960, 540, 960, 160})));
        match3::CMainFactories factories;
        // Both factories go into create below, so they must be filled in before that call. The
        // theme factory is where StoryTheme replaces the plain match-3 theme.
        factories.assets = [](match3::CMain& made) { return std::make_shared<pwk::CAssetsPWK>(&made); };
        factories.theme = [](match3::CMain& made, const std::string& lang) {
            return orvane::MiniGameTheme::create<StoryTheme>(&made, lang);
        };
        auto app = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", factories);
        app->scene->surface = gl_test::windowSurface(renderer);
        app->lang.changeFromText("en",
                                 screenshot_assets::readText(screenshot_assets::kSource / "content/lang/en.json"));
        app->scene->init();
        app->scene->setup();
        // Runs the work left waiting by init and setup. The scene's instance must exist after it,
        // since capture later draws through that instance without a check of its own.
        loop.flush();
        ASSERT_TRUE(app->scene->instance());
        app->ui->initScene();
        orvane::AssetFolderOptions folder;
        // A path from the source root, which was made the application directory above. The folder
        // is handed over before the assets are initialised and the definition is chosen.
        folder.url = "tests/fixtures/screenshot/";
        app->options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
        app->assets->init();
        app->assets->setDefinition("SD");
        // The callbacks count finished atlases while the loop is advanced, so the wait is a poll:
        // at most 200 steps of 5, 1000 in all, ending early once both are in. An atlas not counted
        // by then leaves the number below 2, and the test fails before any view is drawn without
        // its pictures.
        int loaded = 0;
        for (const char* atlas : {match3::CAssets::MAIN, "dialogues"})
            app->cassets->loadAtlas(atlas, match3::CAssets::SC, match3::CAssets::EX)
                .then([&loaded](const auto&) { ++loaded; })
                .done();
        for (int i = 0; i < 200 && loaded < 2; ++i)
            loop.advance(5);
        ASSERT_EQ(loaded, 2);

        // A cast to a reference throws std::bad_cast when the type doesn't match, so no null check
        // is needed after it.
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app->ui);
        auto& views = *ui.root()->layerViews;
        // Children are drawn in the order they are added: the ground first, the sky over its top
        // 45 percent, then the houses, and whatever the body adds above them all.
        views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x8ACB6A));
        auto sky = views.addChild(std::make_shared<rt::Quad>(ui.width(), ui.height() * 0.45, 0xBFE4FF));
        sky->setY(0);
        for (int i = 0; i < 6; ++i) {
            auto house = views.addChild(std::make_shared<rt::Quad>(130, 110, i % 2 ? 0xD8A070 : 0xC07850));
            // The houses stand on the line where the sky ends: each is 110 high and starts 110
            // above it. They are 130 wide and 175 apart, leaving gaps of 45; the first starts at
            // 40 and the last at 915.
            house->setPosition(40 + i * 175, ui.height() * 0.45 - 110);
        }
        // A failed ASSERT inside the body returns from the body only, so the app is still disposed
        // of and the shared state below is still put back.
        body(*app, loop);
        app->dispose();
    }
    // The glyphs these texts added would change when the shared atlas grows for the next test.
    rt::GlyphAtlas::shared().clear();
    // Undoes the static settings made at the start, after the app that used them is disposed of.
    orvane::AssetFolder::setApplicationDirectory({});
    orvane::MiniGame::boot = nullptr;
}

// Draws the whole stage, backdrop included, and returns the picture by value. It needs the running
// instance that withApp has checked, so call it from within a body.
rt::BitmapData capture(match3::CMain& app) {
    return *app.scene->instance()->drawToBitmapData(*app.scene->instance()->stage());
}

// The same layer that holds the backdrop, so a view added here lies over the village.
rt::DisplayObjectContainer& views(match3::CMain& app) {
    return *dynamic_cast<orvane::MiniGameUI&>(*app.ui).root()->layerViews;
}

TEST(StoryScreenshot, ADialogueWithTwoOnTheLeftOneOnTheRightAndTheLeftBubble) {
    withApp([](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        auto overlay = views(app).addChild(std::make_shared<match3::VDialogue>(&app));
        overlay->resize(ui.width(), ui.height());
        overlay->show();
        // Lets 1200 pass in steps of 60 after show, so the line is played on an overlay that has
        // had time to appear.
        for (int i = 0; i < 20; ++i)
            loop.advance(60);
        match3::StoryStepDialogue step;
        step.key = "c1_intro_3";
        // The speaker is also one of the two on the left, which is why the left bubble is expected
        // below and the right one must stay hidden.
        step.talking = "hero_idea";
        step.left = {"hero_idea", "grandma_happy"};
        step.right = {"mayor_normal"};
        overlay->play(step).done();
        // The result of play isn't waited for. The picture is taken a fixed 2400 after the line
        // began, so a change to the animation's timing can change the golden.
        for (int i = 0; i < 40; ++i)
            loop.advance(60);
        // Checked before the pixels, so a bubble on the wrong side is reported as that and not
        // just as a differing picture.
        ASSERT_TRUE(overlay->bubbleLeft->visible());
        ASSERT_FALSE(overlay->bubbleRight->visible());
        const rt::BitmapData shot = capture(app);
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("story_dialogue_overlay", shot);
    });
}

TEST(StoryScreenshot, TheRewardHeaderAboveAStoryRowAndThePlaceholderRow) {
    withApp([](match3::CMain& app, testing_support::ManualLoop& loop) {
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        // Leaves 40 free on each side of the list. The panel behind it is 40 wider and starts at
        // 20, so it shows 20 beyond the list left and right, and likewise above and below: 280 to
        // 1100 around 300 to 1080.
        const double width = ui.width() - 80;
        auto panel = views(app).addChild(std::make_shared<rt::Quad>(width + 40, 820, 0xFFF3D6));
        panel->setPosition(20, 280);
        auto list = views(app).addChild(std::make_shared<orvane::Container>());
        list->setPosition(40, 300);
        list->resize(width, 780);

        auto reward = std::make_shared<match3::TasksReward>();
        reward->id = "gift";
        reward->done = 4;
        reward->tasks = 15;
        reward->boosters.push_back(
            std::make_shared<match3::PackOfBoosters>(std::make_shared<match3::Booster>("bomb", 1), 2));
        auto header = list->addChild(std::make_shared<match3::VTasksReward>(&app));
        header->setup(reward);
        header->resize(width, match3::VTasksReward::HEIGHT);

        auto paragraph = std::make_shared<match3::StoryParagraph>();
        paragraph->id = "2";
        paragraph->name = "bakery";
        paragraph->done = 2;
        paragraph->tasks = 5;
        // Taken from the theme, so the rows and the distance between them follow a change of its
        // row height.
        const double rowH = match3::Match3Theme::of(app)->taskHeight;
        auto story = list->addChild(std::make_shared<match3::VTaskStory>(&app));
        story->setup({std::make_shared<match3::TaskStory>(paragraph), {}});
        story->resize(width, rowH);
        // The list here is a plain container and the rows are placed by hand: 20 below the header,
        // then 30 between the story row and the placeholder.
        story->setY(match3::VTasksReward::HEIGHT + 20);
        auto wip = list->addChild(std::make_shared<match3::VTaskWIP>(&app));
        wip->setup({std::make_shared<match3::TaskWIP>(), {}});
        wip->resize(width, rowH);
        wip->setY(story->y() + rowH + 30);
        // Nothing is opened or played in this test, so a single step comes before the capture in
        // place of the long waits of the other two.
        loop.advance(50);
        const rt::BitmapData shot = capture(app);
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("task_rows", shot);
    });
}

TEST(StoryScreenshot, TheEditionsTaskDialogWithTheRewardHeaderAndTwoRows) {
    withApp([](match3::CMain& app, testing_support::ManualLoop& loop) {
        // The factories in withApp set up only assets and theme, so the test installs the task
        // controllers itself. The local pointer keeps the edition's type, through which the dialog
        // and its list are reached below.
        app.ctasks = std::make_shared<match3::CTasks>(&app);
        auto vctasks = std::make_shared<pwk::VCTasksPWK>(&app);
        app.vctasks = vctasks;
        app.member->me();
        match3::Player& player = *app.player;
        // The reward is read against the player's own boosters, with 3 of 7 tasks done for the
        // header to show.
        player.tasksReward = match3::TasksReward::fromJSON(
            player.boosters, orvane::Value{{"id", "0"}, {"done", 3}, {"tasks", 7}, {"boosters", {{"bomb", 3}}}});
        // The first entry spells out std::tuple and so fixes the type for the second, which is why
        // the counts carry the u suffix in both. One paragraph is half done, 1 of 2, and the other
        // untouched, 0 of 3.
        for (const auto& [id, name, done, tasks] : {std::tuple{"2", "bakery", 1u, 2u}, {"12", "fountain", 0u, 3u}}) {
            auto paragraph = std::make_shared<match3::StoryParagraph>();
            paragraph->id = id;
            paragraph->name = name;
            paragraph->done = done;
            paragraph->tasks = tasks;
            player.paragraphs.push_back(paragraph);
        }
        vctasks->showTaskList().done();
        // Gives the dialog 1800 to open before it is checked and drawn.
        for (int i = 0; i < 30; ++i)
            loop.advance(60);
        // The pointer is tested first, so a dialog that was never made fails the check and isn't
        // dereferenced. Having a parent means it is attached to a container.
        ASSERT_TRUE(vctasks->vtaskDialog && vctasks->vtaskDialog->parent());
        ASSERT_EQ(vctasks->vtaskList->vtasks.size(), 2u);
        const rt::BitmapData shot = capture(app);
        ASSERT_EQ(shot.width, 540u);
        ASSERT_EQ(shot.height, 960u);
        screenshot_assets::expectGolden("task_dialog", shot);
    });
}

} // namespace
