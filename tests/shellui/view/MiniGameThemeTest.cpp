/*
 * Checks the base theme: how it sizes dialogs, derives text records, looks up modifiers, formats
 * times and builds the controls and screens of the shell. Most tests take a view from the
 * fixture's theme and compare it with the settings record it came from, often checking that the
 * view got a copy. Subclassed themes test what a game can override, and some tests change static
 * tables or the theme's own fields before creating a view, because the values are read at
 * creation.
 */
#include "orvane/minigames/view/MiniGameTheme.h"

#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameThemeModifier.h"
#include "orvane/minigames/view/MiniGameThemeModifierApp.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogSelect.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameHomeScreen.h"
#include "orvane/minigames/view/VMiniGameLinkDialog.h"
#include "orvane/minigames/view/VMiniGameNetworkDisplay.h"
#include "orvane/minigames/view/VMiniGameNotification.h"
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameSplashScreen.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/Timer.h"
#include "orvane/scene/text/renderers/TextFieldRendererNative.h"
#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/TextField.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/Quad.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <string>
#include <vector>

using orvane::MiniGameTheme;
using orvane::MiniGameThemeModifier;

namespace {

class MiniGameThemeTest : public shellui_testing::ShellUiTest {
protected:
    // Replaces the class names the theme gave the dialog and sizes it again, so that the result
    // depends on the given names alone. Their order matters, because a later name with a size wins
    // over an earlier one.
    std::shared_ptr<orvane::VMiniGameDialog> sized(MiniGameTheme& t, std::vector<std::string> classNames) {
        auto dialog = t.createDialog<orvane::VMiniGameDialog>();
        dialog->classNames = std::move(classNames);
        t.dialogAutoSize(*dialog);
        return dialog;
    }
};

// A game's theme: larger default text, and a larger shared default size set in its sizes step.
class LargeTheme : public MiniGameTheme {
public:
    LargeTheme(orvane::MiniGame* game, std::string lang) : MiniGameTheme(game, std::move(lang)) {}

    std::shared_ptr<orvane::TextSettings> createTextDefaultSettings() override {
        // Starts from the base record so that font and alignment stay, and changes the size alone.
        // Records derived from the default see 30 only if they are built after construction, since
        // a virtual call made in the base constructor would not reach this override.
        auto s = MiniGameTheme::createTextDefaultSettings();
        s->setSize(30);
        return s;
    }

protected:
    void initDialogSizes() override {
        MiniGameTheme::initDialogSizes();
        *dialogSizeDefault = {960, 1200};
    }
};

// Names are tried from the last one back. "small" gives 500 × 240, while "unknown" has no entry
// and "default" gives no size either, which leaves 1080 × 1920 less 20 on each side, or 1040 ×
// 1880.
TEST_F(MiniGameThemeTest, DialogsTakeTheLastClassNameThatHasASizeElseTheScreenLessTheMargin) {
    const struct {
        std::vector<std::string> names;
        double w, h;
    } cases[] = {
        {{"default", "small"}, 500, 240},
        {{"default", "facebook", "facebook.friends"}, 1080 - 40, 1920 - 40},
        {{"default", "guilds.edit"}, 1080 - 40, 1920 - 40},
        {{"default", "payment"}, 560, 500},
        {{"default", "unknown"}, 1080 - 40, 1920 - 40},
    };
    for (const auto& c : cases) {
        auto dialog = sized(theme(), c.names);
        EXPECT_EQ(dialog->w(), c.w) << c.names.back();
        EXPECT_EQ(dialog->h(), c.h) << c.names.back();
    }

    // The table holds the shared pairs themselves.
    auto large = MiniGameTheme::create<LargeTheme>(uiGame.get(), "en");
    large->init();
    for (const char* name : {"payment", "options", "select"}) {
        auto dialog = sized(*large, {"default", name});
        EXPECT_EQ(dialog->w(), 960) << name;
        EXPECT_EQ(dialog->h(), 1200) << name;
    }
    // "small" has a pair of its own, so the larger shared default must not touch it.
    EXPECT_EQ(sized(*large, {"default", "small"})->w(), 500);
}

// The derived sizes are fractions of the default: 0.8 for titles and members, 0.7 for details. A
// default of 20 gives 16 and 14, and one of 30 gives 24 and 21.
TEST_F(MiniGameThemeTest, DerivedTextSizesFollowTheMostDerivedDefault) {
    EXPECT_EQ(theme().textSettingsDefault->size(), 20);
    EXPECT_EQ(theme().inboxItemTitleSettings->size(), 16);
    EXPECT_EQ(theme().inboxMessageMembersSettings->size(), 16);
    EXPECT_EQ(theme().inboxMessageDetailsSettings->size(), 14);

    // The theme is not initialised here, so the records must be complete when create returns.
    auto large = MiniGameTheme::create<LargeTheme>(uiGame.get(), "en");
    EXPECT_EQ(large->inboxItemTitleSettings->size(), 24);
    EXPECT_EQ(large->inboxMessageMembersSettings->size(), 24);
    EXPECT_EQ(large->inboxMessageDetailsSettings->size(), 21);
    EXPECT_EQ(large->dialogSettings->textSettings->size(), 30);
}

// The message body is a copy of the default record: its own object, left-aligned, growing downwards,
// and untouched by a later change of the default.
TEST_F(MiniGameThemeTest, TheMessageBodyIsACopyOfTheDefaultAndTheThemeReachesTheShellsAssets) {
    const auto& body = theme().inboxMessageTextSettings;
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, theme().textSettingsDefault);
    EXPECT_EQ(body->horizontalAlign(), "left");
    EXPECT_TRUE(body->autoSizeV());
    EXPECT_EQ(body->size(), theme().textSettingsDefault->size());
    EXPECT_EQ(body->font(), theme().textSettingsDefault->font());
    // A shared record would now show 99 in the body as well; the copy stays at 20.
    theme().textSettingsDefault->setSize(99);
    EXPECT_EQ(body->size(), 20);

    ASSERT_NE(uiGame->assets, nullptr);
    EXPECT_EQ(theme().assets(), uiGame->assets);
}

TEST_F(MiniGameThemeTest, ModifiersAreLookedUpByKeyWithTheDefaultOnlyForLanguages) {
    // A reference to the static list, so what is added through it is seen by the lookups below.
    auto& modifiers = MiniGameTheme::MODIFIERS;
    EXPECT_EQ(MiniGameTheme::getModifier("app"), nullptr);
    EXPECT_EQ(MiniGameTheme::getModifier("fr"), nullptr);

    MiniGameTheme::addAppModifier();
    ASSERT_EQ(modifiers.size(), 1u);
    EXPECT_EQ(MiniGameTheme::getModifier("app"), modifiers[0]);
    // The app modifier is now in the list but does not answer for a language, and there is no
    // "default" one yet to fall back on.
    EXPECT_EQ(MiniGameTheme::getModifier("fr"), nullptr);

    auto fallback = std::make_shared<MiniGameThemeModifier>(std::vector<std::string>{"default"});
    modifiers.push_back(fallback);
    // No entry names "fr", so the "default" one answers, whatever the case of the code asked for.
    EXPECT_EQ(MiniGameTheme::getModifier("fr"), fallback);
    EXPECT_EQ(MiniGameTheme::getModifier("FR"), fallback);
    EXPECT_EQ(MiniGameTheme::getModifier("app"), modifiers[0]);
}

TEST_F(MiniGameThemeTest, TheRuntimeModifierWinsOverARightToLeftLanguage) {
    // The second argument marks the language as right-to-left, and the theme takes that over when
    // it is created for "ar". The modifier must be in the list before that.
    MiniGameTheme::MODIFIERS.push_back(std::make_shared<MiniGameThemeModifier>(std::vector<std::string>{"ar"}, true));
    auto rtl = MiniGameTheme::create<MiniGameTheme>(uiGame.get(), "ar");
    EXPECT_TRUE(rtl->isRTL);

    // The shell's hook adds the runtime's modifier, as the installed-app entry does.
    orvane::ThemeHost::addAppModifier();
    auto both = MiniGameTheme::create<MiniGameTheme>(uiGame.get(), "ar");
    ASSERT_TRUE(both->langModifier);
    ASSERT_TRUE(both->appModifier);
    // Both modifiers are found, but the app modifier decides the direction, so the theme is no
    // longer right-to-left even though its language still is.
    EXPECT_FALSE(both->isRTL);
    // This step changes the static renderer factory for input fields, which is why the fixture
    // saves the factory and puts it back after the test.
    both->initModifiers();
    ASSERT_TRUE(orvane::InputTextField::RENDERER_CLASS);
    const auto renderer = orvane::InputTextField::RENDERER_CLASS();
    EXPECT_TRUE(dynamic_cast<orvane::TextFieldRendererNative*>(renderer.get()));
}

// 259200000 ms is 72 hours: up to and including that the format is in hours, and one millisecond
// more switches it to days. Below that, a zero second unit is dropped, so 3600000 gives hours
// alone, while 5400000, an hour and a half, gives hours and minutes. Under 60000 only seconds
// remain, zero included.
TEST_F(MiniGameThemeTest, TheShortFormatPicksItsUnitsAtTheirBounds) {
    const struct {
        double ms;
        const char* format;
    } cases[] = {
        {259200000, "{H}h"}, {259200001, "{d}d"},  {3600000, "{H}h"}, {5400000, "{H}h {m}m"},
        {60000, "{m}m"},     {90000, "{m}m {s}s"}, {59999, "{s}s"},   {0, "{s}s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(theme().timeFormatShort(c.ms), c.format) << c.ms;
    EXPECT_EQ(theme().timeShort(259200000), "72h");

    auto text = theme().createText();
    // The timer writes its text on creation, without a tick of the clock: 90000 ms is 1 minute 30,
    // with two digits a unit. The prefix is set before it with a space.
    auto timer = theme().createTimerShort(text, 90000, std::string("Next"));
    EXPECT_EQ(text->text(), "Next 01m 30s");
    auto plain = theme().createText();
    auto timer2 = theme().createTimerShort(plain, 90000);
    EXPECT_EQ(plain->text(), "01m 30s");
    // The timers write to the text fields, so they are stopped while those still exist.
    timer->dispose();
    timer2->dispose();
}

// A zero means that no size was given and is filled from the record, width and height separately:
// 0 × 50 becomes 200 × 50, and 300 × 0 becomes 300 × 50. The last argument decides whether there
// is a clear button; without it cancel() is null.
TEST_F(MiniGameThemeTest, TextInputsTakeTheRecordsSizeWhereNoneIsGiven) {
    const struct {
        unsigned w, h;
        bool cancel;
        double expectW, expectH;
        bool clearButton;
    } cases[] = {{0, 50, true, 200, 50, true}, {300, 0, true, 300, 50, true}, {300, 0, false, 300, 50, false}};
    for (const auto& c : cases) {
        auto input = theme().createTextInput(c.w, c.h, c.cancel);
        EXPECT_EQ(input->w(), c.expectW);
        EXPECT_EQ(input->h(), c.expectH);
        EXPECT_EQ(input->cancel() != nullptr, c.clearButton);
        EXPECT_TRUE(input->background());
    }
}

TEST_F(MiniGameThemeTest, ButtonSettingsKeepATargetsBackgroundAndAnOpenSize) {
    auto own = std::make_shared<orvane::ButtonBackgroundQuad>(0x123456);
    orvane::Button target;
    target.addBackground(own);
    target.setW(77);
    // A copy by value, so the changes below stay out of the record that the theme uses for its
    // other buttons.
    orvane::ButtonSettings settings = *theme().buttonSettings;
    // A negative width means open: the target keeps its 77, while the height of 50 is applied.
    settings.w = -1;
    settings.h = 50;
    settings.paddingL = 3;
    theme().applyButtonSettings(target, settings, std::string("Go"));
    // Settings supply a background only to a button that has none, so one added beforehand
    // survives.
    EXPECT_EQ(target.background(), own);
    EXPECT_EQ(target.w(), 77);
    EXPECT_EQ(target.h(), 50);
    EXPECT_EQ(target.paddingL, 3);
    EXPECT_EQ(target.textLabel(), std::optional<std::string>("Go"));

    auto made = theme().createButton(std::string("Play"));
    EXPECT_TRUE(made->background());
    // The settings hold a model and the button gets an object of its own; sharing it would tie the
    // look of one button to the others.
    EXPECT_NE(made->background(), theme().buttonSettings->background);
    EXPECT_EQ(made->w(), 140);
    EXPECT_EQ(made->h(), 40);
}

// One text serves both states of the toggle, and without a text no label is made, so label() is
// then null.
TEST_F(MiniGameThemeTest, TogglesTakeTheirTextsAndTheCheckTextures) {
    auto labelled = theme().createButtonToggle(std::string("A"));
    EXPECT_EQ(labelled->textSelected, "A");
    EXPECT_EQ(labelled->textUnSelected, "A");
    EXPECT_TRUE(labelled->label());

    auto bare = theme().createButtonToggle();
    EXPECT_FALSE(bare->label());
    const auto checks =
        std::dynamic_pointer_cast<orvane::ButtonBackgroundImage>(theme().buttonSettingsCheck->background);
    ASSERT_TRUE(checks);
    // The check record's background supplies the pictures: its up texture stands for unchecked and
    // its down texture for checked.
    EXPECT_EQ(bare->textureUnchecked, checks->up());
    EXPECT_EQ(bare->textureChecked, checks->down());
}

TEST_F(MiniGameThemeTest, DialogsGetTheirCloseButtonFromTheSettings) {
    // The record is cloned before it is changed, because the theme's own one is the source for the
    // dialogs created later in this test.
    auto none = theme().dialogSettings->clone();
    none->noCloseButton = true;
    EXPECT_FALSE(theme().createDialog<orvane::VMiniGameDialog>(none)->close);

    auto styled = theme().dialogSettings->clone();
    // With close settings of its own the dialog gets a button of that size and without a label,
    // whereas the default below is 40 wide and shows "X".
    styled->closeSettings = theme().buttonSettingsMain->clone();
    styled->closeSettings->w = 64;
    styled->closeSettings->h = 64;
    auto custom = theme().createDialog<orvane::VMiniGameDialog>(styled);
    ASSERT_TRUE(custom->close);
    EXPECT_EQ(custom->close->w(), 64);
    EXPECT_FALSE(custom->close->label());

    auto plain = theme().createDialog<orvane::VMiniGameDialog>();
    ASSERT_TRUE(plain->close);
    EXPECT_EQ(plain->close->w(), 40);
    EXPECT_EQ(plain->close->textLabel(), std::optional<std::string>("X"));
    // Each dialog has its own copy of the record.
    EXPECT_NE(plain->settings, theme().dialogSettings);
}

// The width is a lower bound, so the checks use "at least": a longer label may make a button wider
// than 200, but a short one such as "OK" must not make it narrower.
TEST_F(MiniGameThemeTest, ConfirmButtonsAreAtLeast200WideAndTheAlertIsSmall) {
    auto confirm = theme().createDialogConfirm();
    EXPECT_GE(confirm->accept->w(), 200);
    EXPECT_GE(confirm->reject->w(), 200);
    EXPECT_EQ(confirm->accept->textLabel(), std::optional<std::string>("OK"));
    EXPECT_EQ(confirm->reject->textLabel(), std::optional<std::string>("Cancel"));
    // Reject first, then accept.
    EXPECT_EQ(confirm->buttons->getChildAt(0), confirm->reject);
    // No title was passed, so the field exists but is hidden.
    EXPECT_FALSE(confirm->title->visible());

    auto alert = theme().createDialogAlert();
    EXPECT_EQ(alert->w(), 500);
    EXPECT_EQ(alert->h(), 240);
    EXPECT_GE(alert->accept->w(), 200);
}

// An index past the end gives the last texture, so with a single one 0, 1 and 7 all give the same.
// A negative index gives null, which a caller has to expect.
TEST_F(MiniGameThemeTest, PaymentTexturesRepeatTheLastAndCalloutsStartAtTheirMinimum) {
    EXPECT_EQ(theme().paymentItemTextures.size(), 1u);
    const auto only = theme().paymentItemTextures[0];
    for (int index : {0, 1, 7})
        EXPECT_EQ(theme().getPaymentItemTexture(nullptr, index), only) << index;
    EXPECT_EQ(theme().getPaymentItemTexture(nullptr, -1), nullptr);

    auto callout = theme().createCallout();
    EXPECT_EQ(callout->w(), 70);
    EXPECT_EQ(callout->h(), 20);
    ASSERT_TRUE(callout->arrow());
    // The arrow is built along with the callout but stays hidden on one that has just been
    // created.
    EXPECT_FALSE(callout->arrow()->visible());
    EXPECT_NE(callout->settings, theme().calloutSettings);
}

TEST_F(MiniGameThemeTest, ASelectOpensTheHostsChooserItsSettingsName) {
    auto inDialog = theme().createSelect();
    EXPECT_NE(inDialog->settings, theme().selectSettings);
    EXPECT_EQ(inDialog->w(), 140);
    ASSERT_TRUE(inDialog->option());
    inDialog->click();

    // The click queues the opening, so the loop has to run before the layer is inspected.
    loop.flush();
    const auto& stack = *ui->root()->layerDialogs;
    ASSERT_EQ(stack.views.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::VMiniGameDialogSelect>(stack.views.front()));

    auto settings = theme().selectSettings->clone();
    // This flag picks the layer: unset, the chooser is a dialog on the dialog stack; set, it is a
    // callout on the callouts layer. The change is made on a clone to leave the theme's record as
    // it was.
    settings->isCallout = true;
    theme().createSelect(settings)->click();
    loop.flush();
    const auto& callouts = *ui->root()->layerCallouts;
    ASSERT_EQ(callouts.numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::Callout>(callouts.getChildAt(0)));
}

// The community library's views, made through the theme's table.
class CommunityPaymentDialog : public orvane::VMiniGamePaymentDialog {
public:
    // Records the list without passing it to the base class, so the test can see what the theme
    // hands over.
    void addList(const std::shared_ptr<orvane::InfiniteContainer>& l) override { lists.push_back(l); }
    std::vector<std::shared_ptr<orvane::InfiniteContainer>> lists;
};

TEST_F(MiniGameThemeTest, ThePaymentDialogIsMadeByTheViewMakers) {
    auto plain = theme().createPaymentDialog();
    EXPECT_EQ(plain->classNames.back(), "payment");
    EXPECT_EQ(plain->w(), 560);
    EXPECT_EQ(plain->title->text(), "Coin shop");

    // The maker supplies a bare view and the theme still fills it: one list, the premium currency
    // display and the game pointer.
    MiniGameTheme::viewMakers().paymentDialog = [] { return std::make_shared<CommunityPaymentDialog>(); };
    auto community = std::dynamic_pointer_cast<CommunityPaymentDialog>(theme().createPaymentDialog());
    ASSERT_TRUE(community);
    ASSERT_EQ(community->lists.size(), 1u);
    EXPECT_TRUE(community->currencyPremium);
    EXPECT_EQ(community->game, uiGame.get());
}

// At a width of 1080 the label alone starts at 10 and gets 1060, which leaves 10 on either side.
// An icon of 80 moves it to 10 + 80 + 10 = 100 and leaves 970.
TEST_F(MiniGameThemeTest, NoticesLayTheirLabelRightOfTheIconOverABackgroundOfTheTallerPart) {
    auto plain = theme().createNotification("Saved");
    plain->setW(1080);
    EXPECT_EQ(plain->label->x(), 10);
    EXPECT_EQ(plain->label->width(), 1060);
    EXPECT_EQ(orvane::Container::getHeight(*plain->background), plain->label->height() + 20);
    EXPECT_DOUBLE_EQ(plain->background->alpha(), 0.8);

    auto icon = std::make_shared<rt::Quad>(80, 80);
    auto withIcon = theme().createNotification("Saved", icon);
    withIcon->setW(1080);
    EXPECT_EQ(withIcon->label->format().horizontalAlign(), "left");
    EXPECT_EQ(withIcon->label->x(), 10 + 80 + 10);
    EXPECT_EQ(withIcon->label->width(), 1080 - 10 - 100);
    // A label shorter than the icon sits on the icon's middle; the background holds the icon.
    EXPECT_DOUBLE_EQ(withIcon->label->y(), 10 + (80 - withIcon->label->height()) / 2);
    EXPECT_EQ(orvane::Container::getHeight(*withIcon->background), 100);

    auto network = theme().createNetworkDisplay();
    ASSERT_EQ(network->numChildren(), 2);
    const auto& picture = *network->getChildAt(1);
    EXPECT_EQ(picture.width(), 106);
    EXPECT_EQ(picture.height(), 75);
    EXPECT_EQ(picture.x(), 17);
    EXPECT_EQ(picture.y(), 32);
    network->position(1080, 1920);
    // The display goes to half the width and a quarter of the height: 1080 / 2 = 540 and 1920 / 4
    // = 480.
    EXPECT_EQ(network->x(), 540);
    EXPECT_EQ(network->y(), 480);
}

TEST_F(MiniGameThemeTest, TheSplashWithoutBitmapsIsTheSplashColourAndTheLinkDialogIsSmallAndModal) {
    auto splash = theme().createSplashScreen();
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::classic::Shape>(splash->background));
    EXPECT_FALSE(splash->logo);
    EXPECT_FALSE(splash->brand);
    ASSERT_TRUE(splash->loading && splash->label && splash->textField);
    EXPECT_EQ(splash->label->fieldWidth(), 400);
    EXPECT_EQ(splash->label->fieldHeight(), 26);
    // The shape's colour is checked by drawing it to a small bitmap and reading a pixel in the
    // middle, away from the edges; the last byte of the value is the opacity.
    const auto shot = rt::classic::BitmapDrawing::draw(*splash->background, 10, 10);
    EXPECT_EQ(shot.pixel(5, 5), 0x333333FFu);
    // The bitmap is read when a splash is created, so the first one has no logo and the one made
    // after this line does.
    theme().splashScreenLogoBitmapData =
        std::make_shared<rt::BitmapData>(rt::BitmapCodec::filled(40, 20, 0xFF0000, 255));
    EXPECT_TRUE(theme().createSplashScreen()->logo);

    auto link = theme().createLinkDialog();
    EXPECT_TRUE(link->isModal);
    EXPECT_EQ(link->classNames.back(), "small");
    EXPECT_EQ(link->w(), 500);
    ASSERT_TRUE(link->load && link->overwrite);
    // This dialog offers two choices and no way to back out: the cancel pointer is null, and the
    // button row holds just load and overwrite.
    EXPECT_FALSE(link->cancel);
    EXPECT_EQ(link->buttons->numChildren(), 2);
}

TEST_F(MiniGameThemeTest, TheHomeScreenShowsTheButtonsItIsSetUpWithAndCallsTheirFunctions) {
    // Must be set before the screen is created, since the brand picture is made from it then.
    theme().splashScreenBrandBitmapData =
        std::make_shared<rt::BitmapData>(rt::BitmapCodec::filled(200, 60, 0xFFFFFF, 255));
    auto home = theme().createHomeScreen();
    ASSERT_TRUE(home->buttonList);
    EXPECT_EQ(home->buttons.size(), 3u);
    EXPECT_EQ(home->buttonFacebook->w(), 400);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::Quad>(home->background));
    std::vector<std::string> calls;
    home->connectFn = [&calls](bool social) { calls.push_back(social ? "social" : "guest"); };
    // The three buttons exist from creation, and setup decides which are visible. A login kind
    // missing from the value counts as off, so the third button stays hidden.
    home->setup(orvane::Value{{"loginGuest", true}, {"loginFacebook", true}});
    EXPECT_TRUE(home->buttonFacebook->visible());
    EXPECT_TRUE(home->buttonGuest->visible());
    EXPECT_FALSE(home->buttonOrvane->visible());
    home->buttonFacebook->click();
    home->buttonGuest->click();
    home->buttonOrvane->click(); // no login function: nothing
    // The one connect function serves both buttons and tells them apart by its argument. The order
    // shows that each click called it once, and the third click added nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"social", "guest"}));
    home->resize(1080, 1920);
    // The list starts at 0.65 of the height: 1920 × 0.65 = 1248. The brand, 200 × 60, is centred
    // at (1080 - 200) / 2 = 440 and ends 30 above the bottom edge, at 1920 - 60 - 30.
    EXPECT_EQ(home->buttonList->y(), 1248);
    EXPECT_EQ(home->brand->y(), 1920 - 90);
    EXPECT_EQ(home->brand->x(), 440);
    // The brand lies above the background.
    EXPECT_LT(home->getChildIndex(home->background.get()), home->getChildIndex(home->brand.get()));

    auto plain = theme().createSimpleBackground();
    // The simple background reuses the brand but has no button list, so the pointer is null and
    // must be tested before use.
    EXPECT_FALSE(plain->buttonList);
    EXPECT_TRUE(plain->brand);
}

} // namespace
