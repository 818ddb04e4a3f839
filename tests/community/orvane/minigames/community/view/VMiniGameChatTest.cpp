// The chat view on the shell's screens: it shows the timeline and follows it, and sends what is typed
// one post at a time, giving the text back and shaking the input when the post fails.
#include "orvane/minigames/community/view/VMiniGameChat.h"

#include "orvane/Err.h"
#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/MiniGameChats.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/community/view/VMiniGameChatItem.h"
#include "orvane/minigames/view/MiniGameChatMessage.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/native/NativeTextInput.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

namespace {

using orvane::Value;

// Drives one chat view through a timeline that server-shaped responses fill and a posting function
// whose promise the test holds. The constructor feeds two messages into the chats before the view
// is set up, so the first frame already has rows. From there a test either sends more responses
// and reads the rows back, or types into the native editor and settles the post by hand. Posted
// texts collect in a vector, which shows whether a key or a click got through to the posting
// function.
class ChatView : public shellui_testing::ShellUiTest {
protected:
    ChatView() {
        orvane::MiniGameCommunityViews::install();
        chats = std::make_shared<orvane::MiniGameChats>(uiGame.get());
        chats->handleResponse(Value::parse(R"({"list": [
            {"id": 1, "i": "7", "p": "Ann", "m": "Hello all", "t": -5000},
            {"id": 2, "i": "8", "p": "Tom", "type": "guild.join", "t": -1000}]})"));
        view = std::dynamic_pointer_cast<orvane::community::VMiniGameChat>(theme().createChat());
        ui->root()->layerViews->addChild(view);
        orvane::community::VMiniGameChat::Data data;
        data.chat = chats->chat;
        // Reads the member at call time, so a test that assigns a fresh deferred gets the next
        // post on it. Until that deferred is settled the view stays in its posting state.
        data.postFn = [this](const std::string& text) {
            posts.push_back(text);
            return reply.promise();
        };
        view->setup(data);
        view->resize(800, 1000);
        advance(kFrameMs);
    }
    // Runs before the members go, while the posting function's captured pointer still holds. The
    // list test has cleaned up by then, so a second cleanup must do no harm.
    ~ChatView() override { view->cleanup(); }

    rt::NativeTextInput& editor() { return *view->input->inputText()->textFieldRenderer().instance; }
    void type(const std::string& text) {
        editor().assignFocus();
        editor().textInput(text);
    }
    // The flush runs what the key release queued, so a test can look at the posts straight after.
    void enter() {
        editor().keyUp(rt::NativeTextInput::kEnter);
        loop.flush();
    }
    // Keeps the order of the renderers, which the tests compare with the timeline. Hidden
    // renderers and those without an item are passed over, so a removed row does not count as
    // shown.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const auto& renderer : view->list->itemRenderers())
            if (const auto row = std::dynamic_pointer_cast<orvane::community::VMiniGameChatItem>(renderer);
                row && row->visible() && row->item)
                texts.push_back(row->text->text());
        return texts;
    }

    std::shared_ptr<orvane::MiniGameChats> chats;
    std::shared_ptr<orvane::community::VMiniGameChat> view;
    orvane::Deferred<Value> reply;
    std::vector<std::string> posts;
};

TEST_F(ChatView, TheListShowsTheTimelineAndFollowsItsChanges) {
    ASSERT_TRUE(view);
    EXPECT_EQ(view->spacing.gap, 10);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Hello all", "Tom has joined the guild."}));
    // A message row has a title, an event row has none; each is as high as its parts.
    for (const auto& renderer : view->list->itemRenderers()) {
        const auto row = std::dynamic_pointer_cast<orvane::community::VMiniGameChatItem>(renderer);
        ASSERT_TRUE(row);
        const bool message = std::dynamic_pointer_cast<orvane::MiniGameChatMessage>(row->item) != nullptr;
        EXPECT_EQ(row->title != nullptr, message);
        const double parts = (row->title ? row->title->height() + row->spacing.gap : 0) + row->text->height();
        EXPECT_EQ(row->h(), parts + row->spacing.spacingT() + row->spacing.spacingB());
    }
    // The list ends above the send line.
    EXPECT_EQ(view->list->h(), 1000 - view->submit->h() - 10);
    EXPECT_EQ(view->input->y(), view->list->h() + 10);
    EXPECT_EQ(view->submit->x() + view->submit->w(), 800);

    // The new message comes first in the response yet ends up last, and the changed one keeps its
    // place at the top: position follows the time, not the order of arrival. Id 1 is known
    // already, so its row changes instead of a second one appearing.
    chats->handleResponse(Value::parse(R"({"list": [{"id": 3, "i": "7", "p": "Ann", "m": "Later", "t": 0},
                                                     {"id": 1, "id2": 4, "i": "7", "p": "Ann", "m": "Hello, all", "t": -5000}]})"));
    advance(600);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Hello, all", "Tom has joined the guild.", "Later"}));
    chats->handleResponse(Value::parse(R"({"list": [{"id": 2, "id2": 5, "delete": true}]})"));
    advance(600);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Hello, all", "Later"}));
    // Cleaned up, the view follows the timeline no more.
    view->cleanup();
    chats->handleResponse(Value::parse(R"({"list": [{"id": 6, "i": "7", "p": "Ann", "m": "Unseen", "t": 0}]})"));
    advance(600);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Hello, all", "Later"}));
}

TEST_F(ChatView, EnterTwiceSendsOnePostAndAFailedPostGivesTheTextBackAndShakes) {
    type("On my way");
    enter();
    // The first Enter has emptied the input, and an empty post is allowed, as the end of this test
    // shows. So it is the running post that stops this one; without that check the posts would be
    // "On my way" and "".
    enter();
    EXPECT_EQ(posts, (std::vector<std::string>{"On my way"}));
    EXPECT_EQ(view->input->text(), "");
    EXPECT_TRUE(view->isPosting());
    // The button does nothing while the post runs either.
    view->submit->click();
    EXPECT_EQ(posts.size(), 1u);

    // Taken before the rejection, since the shake moves the input away from this place and has to
    // bring it back exactly.
    const double restX = view->input->x();
    reply.reject(orvane::Err("guild.noGuild"));
    loop.flush();
    EXPECT_FALSE(view->isPosting());
    EXPECT_EQ(view->input->text(), "On my way");
    advance(50);
    EXPECT_NE(view->input->x(), restX);
    advance(1000);
    EXPECT_EQ(view->input->x(), restX);

    // Once settled another post may go, also an empty one, through the button.
    reply = orvane::Deferred<Value>();
    // The failed post put its text back, so the input has to be emptied by hand to send an empty
    // one.
    view->input->setText("");
    view->submit->click();
    EXPECT_EQ(posts, (std::vector<std::string>{"On my way", ""}));
}

} // namespace
