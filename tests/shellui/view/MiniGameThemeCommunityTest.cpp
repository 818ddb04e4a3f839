/*
 * Checks the social, inbox and chat views that the theme builds: their sizes, texts and parts. A
 * test asks the fixture's theme for a view, casts it to the plain class that the default view
 * makers give, and reads its public parts. Where a community library would supply its own view,
 * the test replaces an entry in the static table of view makers, which the fixture's destructor
 * sets back to the plain ones.
 */
#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/MiniGameInboxRecipient.h"
#include "orvane/minigames/view/MiniGameChatMessage.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameChatItemPlain.h"
#include "orvane/minigames/view/VMiniGameChatPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialogPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRankingItemRenderer.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestItemRendererPlain.h"
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/view/VMiniGameFacebookShareDialogPlain.h"
#include "orvane/minigames/view/VMiniGameInboxItemPlain.h"
#include "orvane/minigames/view/VMiniGameInboxPlain.h"
#include "orvane/minigames/view/VMiniGameInboxWritePlain.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "shellui/support/ShellUiTest.h"

#include <memory>
#include <string>

using orvane::MiniGameTheme;
using orvane::Value;

namespace {

class MiniGameThemeCommunityTest : public shellui_testing::ShellUiTest {};

// The base theme with its row factory open to the test.
class OpenTheme : public MiniGameTheme {
public:
    // The using line below makes the row factory public; the constructor just passes its arguments
    // on, so rows come from the base theme's own code.
    OpenTheme(orvane::MiniGame* game, std::string lang) : MiniGameTheme(game, std::move(lang)) {}
    using MiniGameTheme::createInboxItem;
};

// A community library's picker: it only counts what the theme gives it.
class CommunityFriendsDialog : public orvane::VMiniGameFacebookFriendsDialogPlain {
public:
    // Counts the call and then forwards it, so the search field still ends up in the dialog as it
    // does in the plain picker.
    void addSearch(const std::shared_ptr<orvane::Input>& search) override {
        ++parts;
        VMiniGameFacebookFriendsDialogPlain::addSearch(search);
    }
    int parts = 0;
};

// The picker ignores the size under "facebook": with a margin of 20 on each side, a 1080 × 1920
// screen gives 1040 × 1880 for both sizes tried.
TEST_F(MiniGameThemeCommunityTest, TheFriendPickerIsTheScreenLessItsMarginsWhateverSizeTheSocialKeyHas) {
    const double margin = theme().dialogSettings->fullscreenMargin;
    ASSERT_EQ(margin, 20);
    for (const auto& size : {std::array<int, 2>{560, 500}, std::array<int, 2>{300, 900}}) {
        // The entry is replaced before the dialog is made, since the size is worked out during
        // creation. One size is smaller than the screen in both directions and the other is narrow
        // and tall, so neither could pass for the expected result.
        theme().dialogSizes["facebook"] =
            MiniGameTheme::DialogSizeEntry::of(std::make_shared<std::array<int, 2>>(size));
        auto dialog = theme().createFacebookFriendsDialog();
        EXPECT_EQ(dialog->w(), theme().width() - 2 * margin);
        EXPECT_EQ(dialog->h(), theme().height() - 2 * margin);
    }
    // The requests and share dialogs keep the default size of their own keys.
    auto requests = theme().createFacebookRequestsDialog();
    EXPECT_EQ(requests->w(), 560);
    EXPECT_EQ(requests->h(), 500);
    EXPECT_EQ(theme().createFacebookShareDialog()->w(), 560);

    auto plain =
        std::dynamic_pointer_cast<orvane::VMiniGameFacebookFriendsDialogPlain>(theme().createFacebookFriendsDialog());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->title->text(), "Choose your friends");
    EXPECT_EQ(plain->input->placeHolder(), "Search");
    EXPECT_EQ(plain->submit->textLabel(), "Send");
    EXPECT_EQ(plain->toggle->textLabel(), "Select all");
    // The search field and the list follow the inner width.
    EXPECT_EQ(plain->input->w(), plain->innerW());
    EXPECT_EQ(plain->list->w(), plain->innerW());

    // The theme calls this maker for the next picker and then adds the parts itself. The count of
    // 1 shows that the search field was handed over once, and the game pointer that the theme also
    // connects a view it did not choose.
    MiniGameTheme::viewMakers().facebookFriendsDialog = [] { return std::make_shared<CommunityFriendsDialog>(); };
    auto community = std::dynamic_pointer_cast<CommunityFriendsDialog>(theme().createFacebookFriendsDialog());
    ASSERT_TRUE(community);
    EXPECT_EQ(community->parts, 1);
    EXPECT_EQ(community->game, uiGame.get());
}

// The text key is "fb.requests." followed by the request's data, and {name} is filled from the
// sender. A key without a text comes back as "!{key}", so "gift" gives "!{fb.requests.gift}".
TEST_F(MiniGameThemeCommunityTest, ARequestShowsItsKindsTextWithTheSendersNameOrTheMissingKey) {
    uiGame->lang.changeFromText("en", R"({"fb.requests.lives": "{name} sent you a life"})");
    const struct {
        Value request;
        std::string text;
    } cases[] = {
        {{{"data", "lives"}, {"from", {{"name", "Ann Lee"}}}}, "Ann Lee sent you a life"},
        {{{"data", "gift"}, {"from", {{"name", "Ann Lee"}}}}, "!{fb.requests.gift}"},
        // Without a sender the name is empty; without a kind the key is the bare prefix.
        {{{"data", "lives"}}, " sent you a life"},
        {Value::object(), "!{fb.requests.}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(theme().getFacebookRequestMessage(c.request), c.text) << c.request.dump();

    auto row = std::dynamic_pointer_cast<orvane::VMiniGameFacebookRequestItemRendererPlain>(
        theme().createFacebookRequestItemRenderer());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->game, uiGame.get());
    EXPECT_EQ(row->h(), theme().facebookRequestItemH);
    // The row must go through the same lookup as the theme's method, so the first case's request
    // is used again and has to give the same sentence.
    row->setData(cases[0].request);
    EXPECT_EQ(row->message->text(), "Ann Lee sent you a life");
    EXPECT_EQ(row->username->text(), "Ann Lee");
    EXPECT_EQ(row->message->format().verticalAlign(), "center");
}

TEST_F(MiniGameThemeCommunityTest, ReadInboxRowsShowAtHalfOpacityAndNewOnesInFull) {
    auto inbox = std::dynamic_pointer_cast<orvane::VMiniGameInboxPlain>(theme().createInbox());
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->back->textLabel(), "Inbox");
    EXPECT_EQ(inbox->write->textLabel(), "New message");

    // This is a second theme beside the fixture's, needed because the row factory is opened in the
    // subclass alone; it is initialised by hand before it makes rows.
    auto open = MiniGameTheme::create<OpenTheme>(uiGame.get(), "en");
    open->init();
    for (const bool isNew : {false, true, false}) {
        auto row = std::dynamic_pointer_cast<orvane::VMiniGameInboxItemPlain>(open->createInboxItem());
        ASSERT_TRUE(row);
        auto message = std::make_shared<orvane::MiniGameInboxMessage>();
        message->isNew = isNew;
        // Opacity is set when the message is shown, from its isNew flag: false gives 0.5 and true
        // gives 1, on sender, title and icon alike. The flag must therefore be set before this
        // call.
        row->showMessage(message);
        const double alpha = isNew ? 1 : 0.5;
        EXPECT_EQ(row->from->alpha(), alpha);
        EXPECT_EQ(row->title->alpha(), alpha);
        EXPECT_EQ(row->icon->alpha(), alpha);
    }
}

// The row is chosen by the entry's class: the base item counts as an event and the derived message
// as a message. The theme returns a factory, hence the second pair of brackets that makes the row.
TEST_F(MiniGameThemeCommunityTest, AChatEventRowHasNoBackgroundNorTitleAndAMessageRowHasBoth) {
    const orvane::MiniGameChatItem event;
    const orvane::MiniGameChatMessage message;
    auto eventRow = theme().getChatItemFactory(event)();
    ASSERT_TRUE(eventRow);
    // Both pointers are null on an event row, so code that handles rows of either kind must test
    // them before use.
    EXPECT_FALSE(eventRow->background);
    EXPECT_FALSE(eventRow->title);
    ASSERT_TRUE(eventRow->text);
    EXPECT_TRUE(eventRow->text->autoSizeH());

    auto messageRow = theme().getChatItemFactory(message)();
    ASSERT_TRUE(messageRow);
    EXPECT_TRUE(messageRow->background);
    ASSERT_TRUE(messageRow->title);
    EXPECT_TRUE(messageRow->title->autoSizeH());
    EXPECT_TRUE(messageRow->text->autoSizeV());

    // The chat asks the theme for each entry's row.
    auto chat = std::dynamic_pointer_cast<orvane::VMiniGameChatPlain>(theme().createChat());
    ASSERT_TRUE(chat);
    chat->addItem(std::make_shared<orvane::MiniGameChatMessage>());
    chat->addItem(std::make_shared<orvane::MiniGameChatItem>());
    // Rows keep the order in which the entries were added, the message first and the event second,
    // and the title tells which factory made them.
    ASSERT_EQ(chat->rows.size(), 2u);
    EXPECT_TRUE(chat->rows[0]->title);
    EXPECT_FALSE(chat->rows[1]->title);
    EXPECT_EQ(chat->spacing.gap, 10);
}

// The chip has no fixed width: the label grows with the name and the two sides add 20 together, so
// a label 130 wide makes a chip of 150. The long name checks that nothing caps it.
TEST_F(MiniGameThemeCommunityTest, ARecipientChipIsItsLabelWidthPlusTheSidePaddings) {
    for (const std::string name : {"Al", "Maximilian Alexander of the Northern Lighthouse"}) {
        orvane::MiniGameInboxRecipient recipient;
        recipient.name = name;
        auto chip = theme().createInboxRecipient(recipient);
        ASSERT_TRUE(chip->label());
        EXPECT_TRUE(chip->label()->autoSizeH());
        EXPECT_EQ(chip->w(), chip->label()->width() + 20) << name;
        EXPECT_EQ(chip->textLabel(), name);
    }
    // The new-message view makes a chip per chosen recipient through the theme.
    auto write = std::dynamic_pointer_cast<orvane::VMiniGameInboxWritePlain>(theme().createInboxWrite());
    ASSERT_TRUE(write);
    EXPECT_EQ(write->recipientInput->placeHolder(), "Add a recipient");
    EXPECT_EQ(write->textArea->h(), 500);
    orvane::MiniGameInboxRecipient ann;
    ann.name = "Ann";
    write->addRecipient(ann);
    ASSERT_EQ(write->recipients.size(), 1u);
    EXPECT_EQ(write->recipients[0]->textLabel(), "Ann");
}

TEST_F(MiniGameThemeCommunityTest, TheShareButtonTakesSeventyPercentAndTheRankingRowHalvesAndQuartersTheGap) {
    auto share =
        std::dynamic_pointer_cast<orvane::VMiniGameFacebookShareDialogPlain>(theme().createFacebookShareDialog());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->share->textLabel(), "Share");
    // The share button takes 0.7 of the inner width, rounded, and the tweet button fills what is
    // left after a gap of 10. With an inner width of 500 that is 350, 10 and 140.
    EXPECT_EQ(share->share->w(), std::round(share->innerW() * 0.7));
    EXPECT_EQ(share->tweet->x(), share->share->x() + share->share->w() + 10);
    EXPECT_EQ(share->tweet->x() + share->tweet->w(), share->innerR());

    auto ranking = theme().createFacebookRankingItemRenderer();
    // Half of a gap of 10 is 5 for the paddings, and a quarter is 2.5, which ends up as the whole
    // number 2.
    EXPECT_EQ(ranking->paddingL, 5);
    EXPECT_EQ(ranking->paddingB, 5);
    EXPECT_EQ(ranking->gap, 2);
    EXPECT_EQ(ranking->inviteText, "Invite");
}

} // namespace
