// The inbox views as the controller shows them: rows and the opened message for messages with and
// without sender and recipients, rows fading once read, one message view at a time, and the compose
// form's chips, search and send button.
#include "orvane/minigames/community/view/VMiniGameInbox.h"

#include "community/support/CommunityServerTest.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/community/view/VMiniGameInboxItem.h"
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextArea.h"
#include "runtime/display/TouchProcessor.h"

#include <gtest/gtest.h>

namespace {

using community_testing::Player;
using orvane::MiniGameInboxMessage;
using orvane::MiniGameInboxRecipient;
using orvane::MiniGameMessages;
using orvane::Value;
using orvane::community::VMiniGameInbox;
using orvane::community::VMiniGameInboxItem;
using orvane::community::VMiniGameInboxWrite;

// Fixture for the inbox views, opened through the real controller for one player. Messages are put
// straight into that player's inbox with add, and openInbox or openCompose then gives the view
// inside the dialog. Where the handling of touches matters, tap sends them through the scene.
class InboxViews : public community_testing::CommunityServerTest {
protected:
    // The player is bound first because enable needs its game. The reference has to stay valid
    // when a test creates a second player.
    InboxViews() : a(newPlayer()) {
        messages = MiniGameMessages::enable(a.game.get());
        a.game->polling->release();
    }
    // A message of the player's inbox, dated minutes ago.
    std::shared_ptr<MiniGameInboxMessage> add(Value record, double minutesAgo) {
        // The message skips the server and the merge, so it is neither counted nor sorted. It goes
        // to the end of the inbox, which is why the tests add the oldest first. The pointer
        // returned is the one the rows and views show.
        auto m = std::make_shared<MiniGameInboxMessage>();
        record["type"] = "message";
        // Times are milliseconds before now, so 30 minutes ago is -1800000.
        record["time"] = -minutesAgo * 60000;
        m->fromJSON(record);
        a.game->member->me()->inbox->messages.push_back(m);
        return m;
    }
    // Null when no dialog shows or it holds another view, so callers assert the result.
    std::shared_ptr<VMiniGameInbox> openInbox() {
        auto shown = run(messages->showInbox());
        EXPECT_TRUE(shown->value);
        settleDialogs();
        const auto dialog = a.shown<orvane::VMiniGameDialog>();
        return dialog ? std::dynamic_pointer_cast<VMiniGameInbox>(dialog->view) : nullptr;
    }
    static std::shared_ptr<VMiniGameInboxItem> row(const VMiniGameInbox& view, int index) {
        return std::dynamic_pointer_cast<VMiniGameInboxItem>(view.list->getItemRenderer(index));
    }
    // Takes the promise already started, so new messages and replies can share it.
    std::shared_ptr<VMiniGameInboxWrite> openCompose(const orvane::Promise<MiniGameMessages::Dialog>& shown) {
        EXPECT_TRUE(run(shown)->value);
        settleDialogs();
        const auto dialog = a.shown<orvane::VMiniGameDialog>();
        return dialog ? std::dynamic_pointer_cast<VMiniGameInboxWrite>(dialog->view) : nullptr;
    }
    // A finger down and up on the middle of the button, as the player taps it.
    void tap(orvane::Button& button) {
        // The touches go through the scene and not through click(), so the button handles them as
        // it would a finger. The middle is converted to scene coordinates, and the loop runs
        // between the two phases so that each is processed on its own.
        auto& scene = *a.game->scene->instance();
        const rt::Point at = button.localToGlobal({button.w() / 2, button.h() / 2});
        scene.touchProcessor().enqueue(0, rt::TouchPhase::began, at.x, at.y);
        loop.advance(20);
        scene.touchProcessor().enqueue(0, rt::TouchPhase::ended, at.x, at.y);
        loop.advance(20);
    }
    // The order comes from recipientOrder, while recipientButtons only finds a chip by its id. An
    // id without a button would make this fail, so the form has to keep the two in step.
    static std::vector<std::string> chips(const VMiniGameInboxWrite& form) {
        std::vector<std::string> out;
        for (const auto& id : form.recipientOrder)
            out.push_back(*form.recipientButtons.at(id)->textLabel());
        return out;
    }
    // Runs the search directly after setting the text. A list without items counts as no
    // suggestions.
    std::vector<std::string> suggested(VMiniGameInboxWrite& form, const std::string& typed) {
        form.recipientInput->setText(typed);
        run(form.titleAutoComplete->suggest());
        std::vector<std::string> out;
        const auto& items = form.titleAutoComplete->list->items();
        if (!items)
            return out;
        for (const Value& item : *items)
            out.push_back(item["name"].get<std::string>());
        return out;
    }

    Player& a;
    std::shared_ptr<MiniGameMessages> messages;
};

TEST_F(InboxViews, AServerMessageHasNoSenderLineNorReplyAndWithoutRecipientsTheTitleMovesUp) {
    // This title and text lie under data, while the two messages below carry the title at the top
    // level. Both forms are read.
    const auto fromServer = add(Value{{"id", "s"}, {"data", {{"title", "Maintenance"}, {"message", "Tonight."}}}}, 30);
    const auto toNobody =
        add(Value{{"id", "n"}, {"from", {{"memberId", "2"}, {"pseudo", "Tom"}}}, {"title", "Hi"}}, 20);
    const auto toTwo = add(Value{{"id", "t"},
                                 {"from", {{"memberId", "2"}, {"pseudo", "Tom"}}},
                                 {"to", Value::array({Value{{"memberId", "1"}, {"pseudo", "Ann"}},
                                                      Value{{"guildId", "5"}, {"name", "Keepers"}}})},
                                 {"title", "Both"}},
                           10);
    const auto view = openInbox();
    ASSERT_TRUE(view);
    ASSERT_TRUE(row(*view, 0));
    EXPECT_EQ(row(*view, 0)->message, fromServer);
    // The row names "Server" where a sender is missing, but the opened message below hides its
    // sender line instead.
    EXPECT_EQ(row(*view, 0)->from->text(), "Server");
    EXPECT_EQ(row(*view, 0)->title->text(), "Maintenance");
    EXPECT_EQ(row(*view, 1)->from->text(), "Tom");

    run(view->showMessage(fromServer));
    auto shown = view->message;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->from->visible());
    EXPECT_FALSE(shown->reply->visible());
    EXPECT_FALSE(shown->to->visible());
    // With both lines hidden the title starts at the top padding, so they leave no gap behind.
    EXPECT_EQ(shown->title->y(), shown->spacingHeader.paddingT);
    EXPECT_EQ(shown->text->text(), "Tonight.");

    // Where the title belongs under a visible line: that line's top plus its height plus the
    // header's gap.
    const auto lineBelow = [](const orvane::Text& above, const orvane::community::VMiniGameInboxMessage& v) {
        return above.y() + above.height() + v.spacingHeader.gap;
    };
    run(view->showMessage(toNobody));
    shown = view->message;
    EXPECT_TRUE(shown->from->visible());
    EXPECT_TRUE(shown->reply->visible());
    EXPECT_EQ(shown->from->text(), "From: Tom");
    EXPECT_FALSE(shown->to->visible());
    // The recipient line is hidden here, so the title follows the sender directly.
    EXPECT_EQ(shown->title->y(), lineBelow(*shown->from, *shown));

    run(view->showMessage(toTwo));
    shown = view->message;
    EXPECT_TRUE(shown->to->visible());
    // Members and guilds are listed by name alike, separated by commas.
    EXPECT_EQ(shown->to->text(), "To: Ann, Keepers");
    EXPECT_EQ(shown->title->y(), lineBelow(*shown->to, *shown));
    // Only the label is compared, since the date itself depends on the clock.
    EXPECT_EQ(shown->details->text().rfind("Date: ", 0), 0u);
}

TEST_F(InboxViews, ReadRowsAreHalfFadedAndOpeningAMessageFadesItsRowWithoutTouchingTheCount) {
    const auto read = add(Value{{"id", "r"}, {"from", {{"memberId", "2"}, {"pseudo", "Tom"}}}, {"isNew", false}}, 20);
    const auto fresh = add(Value{{"id", "f"}, {"from", {{"memberId", "3"}, {"pseudo", "Mia"}}}, {"isNew", true}}, 10);
    const auto view = openInbox();
    ASSERT_TRUE(view);
    // Set after the opening, which resets the count. Three matches nothing in this inbox, so
    // finding it again at the end means that reading a message neither lowered nor recounted it.
    a.game->member->me()->inbox->unread = 3;
    // A row without an icon gives -1, which fails the comparison where a null pointer would crash.
    const auto alphas = [&](int index) {
        const auto r = row(*view, index);
        return std::vector<double>{r->from->alpha(), r->title->alpha(), r->icon ? r->icon->alpha() : -1};
    };
    EXPECT_EQ(alphas(0), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(alphas(1), (std::vector<double>{1, 1, 1}));

    // A tap on the row opens it.
    view->list->setSelectedIndex(1);
    // The click carries no row, so the selected index has to be set before it.
    view->list->signalClick.dispatch();
    // The list and the message lie side by side, the message one view width to the right. The
    // opening is over when the content has slid left by exactly that width.
    ASSERT_TRUE(runUntil([&] { return view->message && view->scroller->content()->x() == -view->w(); }));
    EXPECT_EQ(view->message->data.message, fresh);
    EXPECT_FALSE(fresh->isNew);
    EXPECT_TRUE(view->back->visible());
    // Vertical scrolling is on only while a message is open; going back turns it off again.
    EXPECT_TRUE(view->scroller->scrollingY);
    EXPECT_EQ(view->message->x(), view->w());

    view->back->click();
    ASSERT_TRUE(runUntil([&] { return view->scroller->content()->x() == 0; }));
    EXPECT_FALSE(view->back->visible());
    EXPECT_FALSE(view->scroller->scrollingY);
    // The row is redrawn as read once the player is back on the list.
    EXPECT_EQ(alphas(1), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(a.game->member->me()->inbox->unread, 3u);
}

TEST_F(InboxViews, OpeningASecondMessageDisposesTheFirstView) {
    const auto one = add(Value{{"id", "1"}, {"title", "One"}}, 20);
    const auto two = add(Value{{"id", "2"}, {"title", "Two"}}, 10);
    const auto view = openInbox();
    ASSERT_TRUE(view);
    run(view->showMessage(one));
    // Holding the pointer keeps the first view in memory, so its state can still be checked after
    // the second has taken its place.
    const auto first = view->message;
    ASSERT_TRUE(first);
    run(view->showMessage(two));
    EXPECT_NE(view->message, first);
    EXPECT_TRUE(first->isDisposed());
    // Being disposed is not enough; the old view must also have left its parent, or it would still
    // lie under the new one.
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(view->message->title->text(), "Two");
}

TEST_F(InboxViews, ComposeChipsSearchSendButtonAndTitles) {
    auto made = run(a.guilds->create(Value{{"name", "Lighthouse"}, {"description", ""}, {"country", "FR"}}));
    ASSERT_TRUE(made->value);
    Player& b = newPlayer();
    ASSERT_TRUE(run(b.guilds->join((*made->value)->guildId))->value);
    // Forgetting the members makes the compose dialog load the guild again. The three eligible
    // recipients are then the guild, A and B.
    a.game->member->me()->guild->members.reset();

    auto form = openCompose(messages->showNewMessage());
    ASSERT_TRUE(form);
    EXPECT_EQ(a.shown<orvane::VMiniGameDialog>()->title->text(), "New message");
    ASSERT_EQ(form->eligible.size(), 3u);
    const std::string guildName = "Lighthouse (guild)";
    const std::string bName = b.game->member->me()->pseudo;

    // The search ignores case; nothing typed lists everybody.
    EXPECT_EQ(suggested(*form, "LIGHTHOUSE"), std::vector<std::string>{guildName});
    EXPECT_EQ(suggested(*form, "lIgHtHoUsE"), std::vector<std::string>{guildName});
    // The guild is among the three, beside both members.
    EXPECT_EQ(suggested(*form, "").size(), 3u);

    // Stands in for a pick from the suggestions: the signal carries the recipient as JSON together
    // with its isGuild mark.
    const auto choose = [&](const MiniGameInboxRecipient& r) {
        Value item = r.toJSON();
        item["isGuild"] = r.isGuild;
        form->titleAutoComplete->signalSelected.dispatch(item);
    };
    choose(form->eligible[0]);
    choose(form->eligible[1]);
    choose(form->eligible[0]);
    // The guild was chosen twice but is listed once, and it got no second chip.
    EXPECT_EQ(form->message->toIds(), (std::vector<std::string>{"guild", form->eligible[1].id}));
    EXPECT_EQ(chips(*form).size(), 2u);
    // A tap on a chip removes it; chosen again, it comes back at the end.
    form->recipientButtons.at("guild")->click();
    EXPECT_EQ(form->message->toIds(), std::vector<std::string>{form->eligible[1].id});
    choose(form->eligible[0]);
    EXPECT_EQ(form->message->toIds(), (std::vector<std::string>{form->eligible[1].id, "guild"}));
    EXPECT_EQ(chips(*form).back(), guildName);

    // The send button stays off while the send is pending.
    form->titleInput->setText("Hello");
    form->messageTextarea->setText("All of you");
    // The answer is held back for 1500 ms to leave time for looking at the form while the send is
    // pending.
    fail({{"path", "/messages"}, {"mode", "delay"}, {"ms", "1500"}});
    const auto dialog = a.shown<orvane::VMiniGameDialog>();
    tap(*form->send);
    // Past the button's shortest window, the answer not there yet.
    loop.advance(700);
    // About 740 ms have passed since the tap began, less than half of the delay. The dialog must
    // wait for the answer, and the button must still be off.
    EXPECT_EQ(a.shown<orvane::VMiniGameDialog>(), dialog);
    EXPECT_FALSE(form->send->enabled());
    ASSERT_TRUE(runUntil([&] { return fieldsTo("/messages").size() == 1; }));
    // Only a successful send closes the dialog without an alert in between.
    ASSERT_TRUE(runUntil([&] { return a.shown<orvane::VMiniGameDialog>() == nullptr; }));
    // The ids go out in the order of the chips, with the guild last because it was removed and
    // chosen again.
    EXPECT_EQ(fieldsTo("/messages")[0]["memberIds"], form->eligible[1].id + ",guild");

    // A reply's dialog is titled with the reply's title.
    auto original = std::make_shared<MiniGameInboxMessage>();
    // This message is in nobody's inbox; the reply needs only its sender and title.
    original->fromJSON(Value{{"from", {{"memberId", b.memberId()}, {"pseudo", bName}}}, {"title", "Hello"}});
    auto reply = openCompose(messages->showReplyMessage(original));
    ASSERT_TRUE(reply);
    EXPECT_EQ(a.shown<orvane::VMiniGameDialog>()->title->text(), "Re: Hello");
    EXPECT_EQ(reply->titleInput->text(), "Re: Hello");
    // The original lists no other recipients, so its sender is the only chip.
    EXPECT_EQ(chips(*reply), std::vector<std::string>{bName});
}

} // namespace
