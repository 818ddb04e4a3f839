// The options dialog the UI host builds group by group: which groups and controls a member sees,
// rows of equal controls, the footer and its copy, the account-link toggles, the language and
// message choices, the sound switches, the testing tools and the reset.
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/seams/IMiniGamePush.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/multiplatform/push/PushAPI.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/LocalData.h"
#include "runtime/native/Clipboard.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <string>
#include <vector>

using orvane::ButtonToggle;
using orvane::Container;
using orvane::Promise;
using orvane::Select;
using orvane::Value;
using orvane::VMiniGameOptionsDialog;
using orvane::VMiniGameOptionsGroup;

namespace {

// Links as the test says: the next answer is taken from `fail`.
class ScriptedLinks : public orvane::MiniGameAuthentificator {
public:
    using MiniGameAuthentificator::MiniGameAuthentificator;

    // The force flag goes into the recorded name, so a test can tell a forced link ("link forced")
    // from a plain one ("link").
    Promise<void> linkGamecenter(bool force) override { return answer(force ? "link forced" : "link"); }
    Promise<void> unlinkGamecenter() override { return answer("unlink"); }
    Promise<void> unlinkDevice() override { return answer("unlinkDevice"); }

    // Filled in call order, failed calls included, so a test can compare the whole sequence at
    // once.
    std::vector<std::string> calls;
    bool fail = false;

private:
    // The call is recorded before the outcome is chosen, so a rejected one leaves its trace too.
    // `fail` is read at the moment of the call: changing it affects the next call and not a
    // promise already handed out. The promise comes back settled, so the tests need no answer from
    // a server, just a turn of the loop.
    Promise<void> answer(std::string call) {
        calls.push_back(std::move(call));
        return fail ? Promise<void>::rejectedWith("link.invalidVerif") : Promise<void>::resolvedWith();
    }
};

// A service that is available but not connected, which makes the options offer a link toggle that
// starts unselected. The name "playstore" is also the last part of the text key,
// lib.login.services.playstore, that labels the toggle.
class SignedInGames : public orvane::GameCenterAPI {
public:
    SignedInGames() : GameCenterAPI("playstore") {}
    bool isAvailable() const override { return true; }
    bool isConnected() const override { return false; }
};

// `switchable` is read at each query, so a test can flip it after the service was handed to the
// game and the next dialog built follows the new value.
class SwitchablePush : public orvane::PushAPI {
public:
    bool isAvailable() const override { return true; }
    bool canBeDisabledInApp() const override { return switchable; }
    bool switchable = true;
};

// Holds the on/off state and counts the test calls in public fields, so a test can see what a
// click on a control did to the controller.
class PushSwitch : public orvane::IMiniGamePush {
public:
    using IMiniGamePush::IMiniGamePush;
    void start() override {}
    bool enabled() const override { return on; }
    void setEnabled(bool value) override { on = value; }
    void test() override { ++tests; }
    bool on = true;
    int tests = 0;
};

class MiniGameUIOptionsTest : public shellui_testing::ShellUiTest {
protected:
    // The member's initializer has already run when this body starts, so the shared clipboard is a
    // real object here and the footer test can read back what was copied.
    MiniGameUIOptionsTest() { rt::Clipboard::setShared(clipboard); }
    ~MiniGameUIOptionsTest() override {
        // These three are static and outlive the fixture, so they are put back here, or the next
        // test would start with this one's clipboard, handler and resolution.
        rt::Clipboard::setShared(nullptr);
        // The tester test installs a handler that holds a reference to a local vector, so it must
        // not stay behind for a later test.
        orvane::MiniGameTesting::RESIZE_HANDLER = nullptr;
        orvane::MiniGameTesting::RESOLUTION.reset();
    }

    // The labels of a group's rows, each row's controls joined by " | ".
    static std::vector<std::string> rowsOf(const VMiniGameOptionsGroup& group) {
        std::vector<std::string> rows;
        for (int i = 0; i < group.content->numChildren(); ++i)
            rows.push_back(labelOf(*group.content->getChildAt(i)));
        return rows;
    }
    // Select and Button are tested before the container walk, so a control gives one label and its
    // own children are not visited. A row of two buttons becomes "Terms of use | Privacy policy",
    // and a select becomes "select " followed by its values as JSON. An object that is none of
    // these gives an empty string.
    static std::string labelOf(const rt::DisplayObject& row) {
        if (const auto* select = dynamic_cast<const Select*>(&row))
            return "select " + select->values().dump();
        if (const auto* button = dynamic_cast<const orvane::Button*>(&row)) {
            // A button that has a tag is labelled by the tag's text, and its own text label is
            // then not looked at. A missing text reads as empty in both cases.
            if (button->tag())
                return button->tag()->text().value_or("");
            return button->textLabel().value_or("");
        }
        std::string joined;
        const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&row);
        // The null check on `container` is part of the loop condition, so a row that is no
        // container ends the loop at once.
        for (int i = 0; container && i < container->numChildren(); ++i)
            joined += (i ? " | " : "") + labelOf(*container->getChildAt(i));
        return joined;
    }
    // Null means that the dialog has no save group. Otherwise the first row must be a container,
    // because it is used without a check; the toggle is the first control in it.
    std::shared_ptr<ButtonToggle> gamesToggle(VMiniGameOptionsDialog& dialog) {
        if (!dialog.saveGroup)
            return nullptr;
        auto row = std::dynamic_pointer_cast<Container>(dialog.saveGroup->content->getChildAt(0));
        return std::dynamic_pointer_cast<ButtonToggle>(row->getChildAt(0));
    }
    // A select may stand directly in the group or alone inside a row, and both are accepted. A row
    // with several controls is passed over, so the sound switches in front of the messages select
    // do not get in the way. Null when the group has none.
    std::shared_ptr<Select> firstSelect(const VMiniGameOptionsGroup& group) {
        for (int i = 0; i < group.content->numChildren(); ++i) {
            auto child = group.content->getChildAt(i);
            if (auto select = std::dynamic_pointer_cast<Select>(child))
                return select;
            // Exactly one child is required: in a shared row the first control need not be the one
            // the test means.
            if (auto row = std::dynamic_pointer_cast<Container>(child); row && row->numChildren() == 1)
                if (auto inner = std::dynamic_pointer_cast<Select>(row->getChildAt(0)))
                    return inner;
        }
        return nullptr;
    }
    // Plays a player's choice: the value is set first, then the change signal is raised by hand,
    // because listeners read the new value. The flush lets reactions that were queued on the loop
    // run before the test checks anything.
    void pick(Select& select, const Value& value) {
        select.setValue(value);
        select.signalChanged.dispatch();
        loop.flush();
    }
    orvane::Member& me() { return *uiGame->member->me(); }
    // Swaps in a new server whose authentificator is the scripted one, and returns that one so the
    // test can steer and read it. The tests call it before they build the dialog.
    std::shared_ptr<ScriptedLinks> scriptedLinks() {
        uiGame->server = std::make_shared<orvane::MiniGameServer>(uiGame.get());
        auto links = std::make_shared<ScriptedLinks>(uiGame.get());
        uiGame->server->authentificator = links;
        return links;
    }

    std::shared_ptr<rt::Clipboard> clipboard = std::make_shared<rt::Clipboard>();
};

TEST_F(MiniGameUIOptionsTest, APlayerSeesSoundMessagesSupportAndLegalButNoTestingToolsOrReset) {
    const auto dialog = ui->createOptions();
    EXPECT_EQ(dialog->title->text(), "Options");
    EXPECT_TRUE(dialog->isModal);
    EXPECT_EQ(dialog->w(), 560);
    EXPECT_EQ(dialog->h(), 500);
    // These groups are null when they have nothing to offer, rather than present and empty, so a
    // test must check the pointer before it looks at the rows.
    EXPECT_FALSE(dialog->saveGroup);    // no game services nor social network here
    EXPECT_FALSE(dialog->profileGroup); // one language
    EXPECT_FALSE(dialog->testingGroup);
    ASSERT_TRUE(dialog->settingsGroup);
    EXPECT_EQ(rowsOf(*dialog->settingsGroup),
              (std::vector<std::string>{"Sound effects | Music", R"(select ["guild","all"])"}));
    EXPECT_EQ(rowsOf(*dialog->supportGroup), std::vector<std::string>{"Support"});
    EXPECT_EQ(rowsOf(*dialog->legalGroup), std::vector<std::string>{"Terms of use | Privacy policy"});
    // Settings, support, legal: no reset group after them.
    EXPECT_EQ(dialog->list->items.size(), 3u);

    // A row of n controls gives each (w - 10 (n - 1)) / n, whole, left to right.
    auto legal = std::dynamic_pointer_cast<Container>(dialog->legalGroup->content->getChildAt(0));
    // The list is 540 wide inside the 560 of the dialog. Two controls get (540 - 10) / 2 = 265
    // each, and the second starts at 265 + 10 = 275.
    const double w = dialog->list->w();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(Container::getWidth(*legal->getChildAt(0)), 265);
    EXPECT_EQ(legal->getChildAt(1)->x(), 275);
    uiGame->config["fbPageUrl"] = "https://fans.test/orvane";
    uiGame->config["forumUrl"] = "https://forum.test/orvane";
    // The page addresses are read while a dialog is built, so a second one is created; `legal`
    // still belongs to the first.
    const auto withPages = ui->createOptions();
    EXPECT_EQ(rowsOf(*withPages->supportGroup), std::vector<std::string>{"Support | Fan page | Forum"});
    auto support = std::dynamic_pointer_cast<Container>(withPages->supportGroup->content->getChildAt(0));
    // Three controls show the rounding: (540 - 20) / 3 is 173.33, cut to 173, and each next one
    // starts 173 + 10 = 183 further, at 0, 183 and 366.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Container::getWidth(*support->getChildAt(i)), 173) << i;
        EXPECT_EQ(support->getChildAt(i)->x(), i * 183) << i;
    }
    // The dialog was never put on the screen, so the button is clicked directly instead of by a
    // tap at its position.
    std::dynamic_pointer_cast<orvane::Button>(support->getChildAt(1))->click();
    EXPECT_EQ(native->count("openUrl https://fans.test/orvane"), 1u);
    std::dynamic_pointer_cast<orvane::Button>(legal->getChildAt(0))->click();
    EXPECT_EQ(native->count("openUrl https://www.kelvadro.com/tou.php"), 1u);
}

TEST_F(MiniGameUIOptionsTest, ControlsAppearOnlyWhenTheirServiceOrOptionAllowsThem) {
    // Stays off for the rest of the test, which is why no messages select appears in the rows
    // below either.
    uiGame->options.messagesEnabled = false;
    EXPECT_EQ(rowsOf(*ui->createOptions()->settingsGroup), std::vector<std::string>{"Sound effects | Music"});

    // Notifications need a push service that the game may switch off, and the push controller.
    auto service = std::make_shared<SwitchablePush>();
    uiGame->external()->setPush(service);
    auto push = std::make_shared<PushSwitch>(uiGame.get());
    uiGame->push = push;
    auto dialog = ui->createOptions();
    // The toggle's label carries its state: the controller starts with `on` true, hence
    // "Notifications on" and a selected toggle.
    ASSERT_EQ(rowsOf(*dialog->settingsGroup), (std::vector<std::string>{"Sound effects | Music", "Notifications on"}));
    auto toggle = std::dynamic_pointer_cast<ButtonToggle>(
        std::dynamic_pointer_cast<Container>(dialog->settingsGroup->content->getChildAt(1))->getChildAt(0));
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->selected());
    toggle->click();
    EXPECT_FALSE(push->on);
    // The controller is still installed, so this shows that the service's permission alone can
    // take the row away.
    service->switchable = false;
    EXPECT_EQ(rowsOf(*ui->createOptions()->settingsGroup), std::vector<std::string>{"Sound effects | Music"});

    // Languages: one entry each, sorted by their lower-cased names.
    uiGame->lang.changeFromText("en", R"({"lib.languages.en": "English", "lib.languages.fr": "Français",
        "lib.languages.de": "deutsch"})");
    // The lower-cased names compare as "deutsch", "english", "français", which gives de, en, fr. A
    // plain byte comparison would put the capitals first and give en, fr, de, the same as the
    // order listed here, so the test would notice the difference.
    uiGame->options.languages = {"en", "fr", "de"};
    dialog = ui->createOptions();
    ASSERT_TRUE(dialog->profileGroup);
    EXPECT_EQ(rowsOf(*dialog->profileGroup), std::vector<std::string>{R"(select ["de","en","fr"])"});
}

TEST_F(MiniGameUIOptionsTest, AFailedLinkFlipsItsToggleBackAndShowsTheError) {
    uiGame->external()->setGamecenter(std::make_shared<SignedInGames>());
    uiGame->lang.changeFromText("en", R"({"lib.login.services.playstore": "Play Games"})");
    auto links = scriptedLinks();
    auto dialog = ui->createOptions();
    ASSERT_TRUE(dialog->saveGroup);
    EXPECT_EQ(rowsOf(*dialog->saveGroup), std::vector<std::string>{"Play Games"});
    const auto toggle = gamesToggle(*dialog);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->selected());
    ui->showDialog(dialog, true);
    // A dialog takes 300 ms to come in and cannot be touched until then, so the tap below has to
    // wait.
    advance(400);

    links->fail = true;
    // The tap selects the toggle straight away, and the rejected promise has to take that back
    // once the loop has run.
    tap(*toggle);
    loop.flush();
    EXPECT_EQ(links->calls, std::vector<std::string>{"link forced"});
    EXPECT_FALSE(toggle->selected());
    // The error box is expected as the root's last child, which puts it above the options dialog.
    const auto box = std::dynamic_pointer_cast<orvane::VMiniGameDialogMessage>(
        ui->root()->getChildAt(ui->root()->numChildren() - 1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->message->text(), "link.invalidVerif");

    links->fail = false;
    advance(600); // the click window
    tap(*toggle);
    loop.flush();
    EXPECT_TRUE(toggle->selected());
    advance(600);
    tap(*toggle);
    loop.flush();
    // After the failure the toggle was off again, so the second tap links once more instead of
    // unlinking; the third one, on a selected toggle, unlinks. Both links carry the force flag.
    EXPECT_EQ(links->calls, (std::vector<std::string>{"link forced", "link forced", "unlink"}));
    EXPECT_FALSE(toggle->selected());
}

TEST_F(MiniGameUIOptionsTest, TheFooterShowsTheMemberAndCopiesItsId) {
    // With false the dialog is built without its groups, leaving the title and the footer.
    auto dialog = ui->createOptions(false);
    EXPECT_EQ(dialog->title->text(), "Options");
    EXPECT_TRUE(dialog->list->items.empty());
    // Before the member has an id, the footer shows a question mark in its place.
    EXPECT_EQ(dialog->footer->text(), "ID: ? / v1.2");
    EXPECT_EQ(dialog->footer->y(), dialog->innerB());
    // The footer hangs below the inner area and ends 10 units above the dialog's lower edge.
    EXPECT_EQ(dialog->footer->y() + dialog->footer->height(), dialog->h() - 10);
    ui->showDialog(dialog, true);
    advance(400);
    tap(*dialog->footer);
    // With no id to copy, the banner names "nothing" instead of showing an empty pair of quotes.
    EXPECT_EQ(dialogs->shown.back(), "banner: \"nothing\" copied to clipboard");

    me().memberId = "4711";
    dialog = ui->createOptions(false);
    EXPECT_EQ(dialog->footer->text(), "ID: 4711 / v1.2");
    // The first dialog is taken off before the second comes in, so the tap reaches the footer that
    // carries the id.
    ui->hideAllDialogs();
    ui->showDialog(dialog, true);
    advance(400);
    tap(*dialog->footer);
    EXPECT_EQ(clipboard->text(), "4711");
    EXPECT_EQ(dialogs->shown.back(), "banner: \"4711\" copied to clipboard");
}

TEST_F(MiniGameUIOptionsTest, OnlyTheFirstLanguageChoiceCountsAndAnotherOneSavesAndReboots) {
    uiGame->options.languages = {"en", "fr"};
    me().language = "en";
    // The dialog is a temporary that ends with this statement; the returned shared pointer keeps
    // the select itself alive.
    auto select = firstSelect(*ui->createOptions()->profileGroup);
    ASSERT_TRUE(select);
    EXPECT_EQ(select->value(), Value("en"));
    // Choosing the language already in use changes nothing but still uses up the dialog's one
    // choice, so "fr" on the next line is ignored: no save, no reboot.
    pick(*select, "en");
    pick(*select, "fr");
    EXPECT_EQ(me().language, "en");
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_FALSE(uiGame->booter->rebooting());

    // A new dialog brings a new select whose first choice has not been spent.
    select = firstSelect(*ui->createOptions()->profileGroup);
    pick(*select, "fr");
    EXPECT_EQ(me().language, "fr");
    // The value must be in the data built for saving as well as in the member, or the game would
    // reboot into the old language.
    EXPECT_EQ(uiGame->member->getMemberData()["language"], "fr");
    EXPECT_EQ(ui->calls, std::vector<std::string>{"save"});
    EXPECT_TRUE(uiGame->booter->rebooting());
}

TEST_F(MiniGameUIOptionsTest, TheMessagesChoiceAndTheSoundSwitchesAreStoredAndSaved) {
    auto dialog = ui->createOptions();
    auto messages = firstSelect(*dialog->settingsGroup);
    ASSERT_TRUE(messages);
    // "guild" is what a member starts with. The choice is kept as a flag: picking "all" sets
    // `messagesAllowed` to true, and a dialog built afterwards turns true back into "all".
    EXPECT_EQ(messages->value(), Value("guild"));
    pick(*messages, "all");
    EXPECT_TRUE(me().messagesAllowed);
    EXPECT_EQ(uiGame->member->getMemberData()["messagesAllowed"], true);
    EXPECT_EQ(ui->calls, std::vector<std::string>{"save"});
    EXPECT_EQ(firstSelect(*ui->createOptions()->settingsGroup)->value(), Value("all"));

    // Drops the "save" of the messages choice, so the one expected below can come from the sound
    // switch alone.
    ui->calls.clear();
    uiGame->sounds->init();
    dialog = ui->createOptions();
    auto sounds = std::dynamic_pointer_cast<Container>(dialog->settingsGroup->content->getChildAt(0));
    auto effects = std::dynamic_pointer_cast<ButtonToggle>(sounds->getChildAt(0));
    auto music = std::dynamic_pointer_cast<ButtonToggle>(sounds->getChildAt(1));
    EXPECT_TRUE(effects->selected());
    EXPECT_TRUE(music->selected());
    effects->click();
    // The argument picks the channel: false asks for the effects, true for the music. Turning the
    // effects off must leave the music on.
    EXPECT_FALSE(ui->soundEnabled(false));
    EXPECT_TRUE(ui->soundEnabled(true));
    EXPECT_EQ(ui->calls, std::vector<std::string>{"save"});
    // The record is opened after a short wait, so it reads what was written to local storage and
    // not just the state in memory.
    loop.advance(50);
    orvane::LocalData record("sounds");
    EXPECT_EQ(record.data()["fx"], false);
    EXPECT_FALSE(std::dynamic_pointer_cast<ButtonToggle>(
                     std::dynamic_pointer_cast<Container>(ui->createOptions()->settingsGroup->content->getChildAt(0))
                         ->getChildAt(0))
                     ->selected());
}

TEST_F(MiniGameUIOptionsTest, ATesterSeesTheToolsTheSelectsAndTheReset) {
    orvane::MiniGameTesting::ENABLED = true;
    std::vector<orvane::MiniGameTesting::Resolution> resized;
    orvane::MiniGameTesting::RESIZE_HANDLER = [&resized](const auto& size) { resized.push_back(size); };
    auto dialog = ui->createOptions();
    ASSERT_TRUE(dialog->testingGroup);
    const auto rows = rowsOf(*dialog->testingGroup);
    ASSERT_EQ(rows.size(), 9u);
    // The seven plain buttons are compared as one block; the two selects behind them are checked
    // separately because the resolution list is long.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 7),
              (std::vector<std::string>{"Show Log", "Toggle FPS", "Test rating", "Test Interstitial", "Test Video",
                                        "Get ADID/IDFA", "Test notifications"}));
    EXPECT_EQ(rows[7], R"(select ["LD","SD",null])");
    // The cast is unchecked. It relies on the row count asserted above and on the ninth row being
    // the select itself, not a container around it.
    auto& resolution = static_cast<Select&>(*dialog->testingGroup->content->getChildAt(8));
    // The ratio is height by width with two decimals: 960 / 540 = 1.777..., shown as 1.78.
    EXPECT_EQ(resolution.formatText()(resolution.values()[0]), "540x960 (1.78)");
    EXPECT_EQ(resolution.formatText()(nullptr), "Current");
    // The one extra entry is the null that reads "Current".
    EXPECT_EQ(resolution.values().size(), orvane::MiniGameTesting::RESOLUTIONS.size() + 1);
    // The reset comes last, in a group of its own.
    ASSERT_EQ(dialog->list->items.size(), 5u);
    auto reset = std::dynamic_pointer_cast<VMiniGameOptionsGroup>(dialog->list->items.back());
    EXPECT_EQ(rowsOf(*reset), std::vector<std::string>{"Reset this device"});

    // The pick must reach the handler exactly once and also be remembered in the static
    // RESOLUTION.
    pick(resolution, Value::array({720, 960}));
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0], (orvane::MiniGameTesting::Resolution{720, 960}));
    EXPECT_EQ(orvane::MiniGameTesting::RESOLUTION, resized[0]);

    auto push = std::make_shared<PushSwitch>(uiGame.get());
    // The controller is installed after the dialog was built, so the click below passes only if
    // the button looks it up when pressed.
    uiGame->push = push;
    const auto button = [&dialog](int row) {
        return std::dynamic_pointer_cast<orvane::Button>(dialog->testingGroup->content->getChildAt(row));
    };
    button(1)->click();
    EXPECT_TRUE(uiGame->scene->showStats);
    button(6)->click();
    EXPECT_TRUE(uiGame->testing.pushTesting);
    EXPECT_EQ(push->tests, 1);

    // Without a resize handler, no resolution select; a listed tester counts as one.
    orvane::MiniGameTesting::RESIZE_HANDLER = nullptr;
    orvane::MiniGameTesting::ENABLED = false;
    me().memberId = "77";
    // One id is a string and the other a number on purpose: the member's id is the text "77", and
    // it must match the number 77.
    uiGame->config["testing"] = {{"members", Value::array({"12", 77})}};
    dialog = ui->createOptions();
    ASSERT_TRUE(dialog->testingGroup);
    // The nine rows from before, less the resolution select.
    EXPECT_EQ(rowsOf(*dialog->testingGroup).size(), 8u);
}

TEST_F(MiniGameUIOptionsTest, TheResetAsksFirstThenUnlinksTheDeviceBehindTheLoadingModal) {
    orvane::MiniGameTesting::ENABLED = true;
    auto links = scriptedLinks();
    auto dialog = ui->createOptions();
    // The reset group is the list's last item only for a tester, so ENABLED has to be set before
    // the dialog is built.
    auto resetGroup = std::dynamic_pointer_cast<VMiniGameOptionsGroup>(dialog->list->items.back());
    auto reset = std::dynamic_pointer_cast<orvane::Button>(resetGroup->content->getChildAt(0));
    ASSERT_TRUE(reset);
    ui->showDialog(dialog, true);
    advance(400);

    // Closing the confirmation does nothing more. (The reset lies below the list's fold.)
    reset->click();
    advance(700);
    auto confirm = std::dynamic_pointer_cast<orvane::VMiniGameDialogConfirm>(ui->root()->layerDialogs->views.back());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message->text(), "Unlink this device and start again as a new player? The current progress "
                                        "stays with its linked accounts only.");
    // The back key counts as a refusal: the dialog goes and no unlink is sent.
    pressBack();
    advance(700);
    EXPECT_TRUE(links->calls.empty());

    reset->click();
    advance(700);
    confirm = std::dynamic_pointer_cast<orvane::VMiniGameDialogConfirm>(ui->root()->layerDialogs->views.back());
    // The accept button starts disabled, so a hasty double tap cannot confirm. It is still off 700
    // ms after the click and on after 2200 ms.
    EXPECT_FALSE(confirm->accept->enabled());
    advance(1500);
    EXPECT_TRUE(confirm->accept->enabled());
    links->fail = true;
    tap(*confirm->accept);
    advance(50);
    EXPECT_EQ(links->calls, std::vector<std::string>{"unlinkDevice"});
    // The unlink failed: the modal went again and nothing was reset.
    std::shared_ptr<orvane::VMiniGameLoading> modal;
    // The loading modal stays a child of its layer when it is hidden, so it can be found after the
    // failure. The last match is kept and looked at again in the successful round.
    for (int i = 0; i < ui->root()->layerModal->numChildren(); ++i)
        if (auto m = std::dynamic_pointer_cast<orvane::VMiniGameLoading>(ui->root()->layerModal->getChildAt(i)))
            modal = m;
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->visible());
    EXPECT_FALSE(uiGame->booter->rebooting());

    advance(700);
    ui->hideAllDialogs();
    ui->showDialog(dialog, true);
    advance(400);
    reset->click();
    // Longer than the 2200 ms after which the accept button was found enabled in the first round.
    advance(2700);
    links->fail = false;
    tap(*std::dynamic_pointer_cast<orvane::VMiniGameDialogConfirm>(ui->root()->layerDialogs->views.back())->accept);
    advance(50);
    // On success the modal stays up while the game reboots, so the player cannot touch anything in
    // between.
    EXPECT_TRUE(modal->visible());
    EXPECT_TRUE(uiGame->booter->rebooting());
}

} // namespace
