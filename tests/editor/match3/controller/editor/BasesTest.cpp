// The editor's modifier, theme and controller bases in an app that is not booted.
#include "match3/controller/editor/CEditorStoryController.h"
#include "match3/controller/editor/CMainEditorModifier.h"
#include "match3/controller/editor/EditorTheme.h"
#include "match3/controller/editor/VCEditorStoryController.h"

#include "editor/support/EditorAppTest.h"
#include "match3/controller/app/CMain.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/TextSettings.h"

#include <gtest/gtest.h>

namespace {

using match3::CMain;
using match3::CMainEditorModifier;

// Every case builds an app with makeApp and installs a modifier through CMainEditorModifier::make,
// then reads back what the installation changed: the app's editorModifier and themeEditor, and the
// static CMain::IS_EDITOR. The modifier has to be installed before a controller is built for the
// controller to find it.
class Bases : public editor_testing::EditorAppTest {};

class WatchedModifier : public CMainEditorModifier {
public:
    bool storedBeforeInit = false;
    int inits = 0;

    // The comparison runs before the base init, so it records the state on entry; placed after
    // that call it could not tell which of the two came first.
    void init() override {
        ++inits;
        storedBeforeInit = cmain.editorModifier.get() == this;
        CMainEditorModifier::init();
    }

protected:
    // make belongs to the base class, and the friendship opens this class's protected part to it.
    friend class CMainEditorModifier;
    using CMainEditorModifier::CMainEditorModifier;
};

TEST_F(Bases, TheModifierIsStoredBeforeItsInitSwitchesTheAppIntoEditorMode) {
    makeApp();
    // The flag is static, so it is checked before make as well; otherwise a true left from
    // elsewhere would pass below.
    ASSERT_FALSE(CMain::IS_EDITOR);
    auto modifier = CMainEditorModifier::make<WatchedModifier>(*app);
    EXPECT_EQ(modifier->inits, 1);
    EXPECT_TRUE(modifier->storedBeforeInit);
    EXPECT_EQ(app->editorModifier, modifier);
    EXPECT_TRUE(CMain::IS_EDITOR);
    auto theme = std::dynamic_pointer_cast<match3::EditorTheme>(app->themeEditor);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->lang(), "en");
    ASSERT_TRUE(theme->textSettingsDefault);
    EXPECT_EQ(theme->textSettingsDefault->font(), "arial_32_bitmap");
    EXPECT_EQ(theme->textSettingsDefault->size(), 32);
    EXPECT_EQ(theme->textSettingsDefault->height, 36);
}

TEST_F(Bases, TheBaseHooksResolveRefuseOrDoNothing) {
    startScene();
    makeApp();
    auto modifier = CMainEditorModifier::make<WatchedModifier>(*app);
    auto setup = settle(modifier->setup());
    EXPECT_TRUE(setup->value);
    auto browsed = settle(modifier->browseForFile("track/images/house.png"));
    // An ASSERT, because the next line dereferences the reason.
    ASSERT_TRUE(browsed->reason);
    EXPECT_EQ(browsed->reason->message(), "cancelled");
    modifier->openExplorer();
    modifier->beforeStory();
    modifier->afterStory();
    EXPECT_TRUE(CMain::IS_EDITOR);

    // ready initialises the editor theme: inputs and text areas at size 32.
    modifier->ready();
    auto theme = app->themeEditor;
    for (const auto& input : {theme->textInputSettings, theme->textAreaSettings}) {
        ASSERT_TRUE(input && input->textSettings);
        EXPECT_EQ(input->textSettings->size(), 32);
    }
}

TEST_F(Bases, ControllerBasesFindTheInstalledModifier) {
    makeApp();
    match3::CEditorStoryController before(app.get());
    // Null is a legal value of this field: it is what a controller gets when it is built before a
    // modifier is installed.
    EXPECT_EQ(before.cmainEditorModifier, nullptr);
    auto modifier = CMainEditorModifier::make<WatchedModifier>(*app);
    match3::CEditorStoryController controller(app.get());
    match3::VCEditorStoryController viewController(app.get());
    EXPECT_EQ(controller.cmainEditorModifier, modifier);
    EXPECT_EQ(viewController.cmainEditorModifier, modifier);
}

} // namespace
