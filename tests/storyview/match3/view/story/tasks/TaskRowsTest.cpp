// The task rows: a story row's title and progress, its progress step with and without completing
// the paragraph, an editor paragraph without tasks, the placeholder row and the plain row's click.
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/tasks/TaskList.h"
#include "match3/model/story/tasks/TaskStory.h"
#include "match3/model/story/tasks/TaskWIP.h"
#include "match3/view/story/characters/IStoryCharacters.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/tasks/VTask.h"
#include "match3/view/story/tasks/VTaskStory.h"
#include "match3/view/story/tasks/VTaskWIP.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/text/Text.h"
#include "runtime/tween/Timeline.h"
#include "storyview/support/StoryViewTest.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using storyview_test::StoryViewTest;

// A story player that names every mention "[word]".
class NamingPlayer : public match3::IVCStory, public match3::IStoryCharacters {
public:
    // Resolves at once, so code that waits for the story does not hold a test up.
    orvane::Promise<void> playOn() override { return orvane::Promise<void>::resolvedWith(); }
    std::shared_ptr<match3::VCharacter> createVCharacter(match3::CMain* cmain, bool isLeft) override {
        return std::make_shared<match3::VCharacterImage>(cmain, isLeft);
    }
    // A mention is "@" followed by letters, digits or underscores, so "Help @grandma and @chef"
    // becomes "Help [grandma] and [chef]". The brackets show in a label that the row passed its
    // title through the player.
    std::string replaceCharacterMentions(const std::string& text) override {
        return std::regex_replace(text, std::regex("@([A-Za-z0-9_]+)"), "[$1]");
    }
};

class TaskRows : public StoryViewTest {
protected:
    // The player is set before a row exists, because a story row has the mentions in its title
    // replaced by app->vcstory.
    TaskRows() { app->vcstory = std::make_shared<NamingPlayer>(); }

    // The id is the name with "p_" in front. The list test relies on this when it looks for
    // "p_bakery".
    static std::shared_ptr<match3::StoryParagraph> paragraph(const std::string& name, unsigned done, unsigned tasks) {
        auto p = std::make_shared<match3::StoryParagraph>();
        p->id = "p_" + name;
        p->name = name;
        p->done = done;
        p->tasks = tasks;
        return p;
    }
    // Builds a row of any kind in the order add, setup, resize. The size of 1000 by 260 is the
    // base of the layout numbers below. Without a click argument the row gets an empty function,
    // so such a row is not to be clicked.
    template <class Row>
    std::shared_ptr<Row> row(std::shared_ptr<match3::Task> task, match3::VTask::ClickFn click = {}) {
        auto made = std::make_shared<Row>(app.get());
        layer()->addChild(made);
        made->setup({std::move(task), std::move(click)});
        made->resize(1000, 260);
        return made;
    }
    // The row keeps looking at the paragraph passed in, so a test can change p->done afterwards
    // and then call playUpdate.
    std::shared_ptr<match3::VTaskStory> storyRow(std::shared_ptr<match3::StoryParagraph> p) {
        return row<match3::VTaskStory>(std::make_shared<match3::TaskStory>(std::move(p)));
    }
    static std::string count(const match3::VTaskStory& r) { return r.progress->label()->text(); }
};

TEST_F(TaskRows, AStoryRowShowsItsTitleAndProgress) {
    auto bakery = storyRow(paragraph("bakery", 2, 5));
    EXPECT_DOUBLE_EQ(bakery->progress->progress(), 0.4);
    EXPECT_EQ(count(*bakery), "2/5");
    // "bakery" has a title in the texts. A name that has none, as in the next row, is shown itself
    // with its mentions replaced.
    EXPECT_EQ(bakery->label->text(), "Repair the bakery");
    EXPECT_EQ(bakery->button->textLabel(), "Play");

    auto untitled = storyRow(paragraph("Help @grandma and @chef", 0, 3));
    EXPECT_EQ(untitled->label->text(), "Help [grandma] and [chef]");

    // An editor paragraph without tasks.
    auto empty = storyRow(paragraph("draft", 0, 0));
    // With no tasks the share would be 0/0, which is not a number and would fail this comparison.
    // The row has to give 0 instead.
    EXPECT_DOUBLE_EQ(empty->progress->progress(), 0);
    EXPECT_EQ(count(*empty), "0/0");
}

TEST_F(TaskRows, AStoryRowPutsItsButtonInTheCornerAndTheBarBesideIt) {
    auto r = storyRow(paragraph("bakery", 1, 3));
    const auto& b = *r->button;
    // The button keeps 30 from the right and bottom edges, so its corner lies at (970, 230). The
    // bar starts at 30 and ends 30 before the button, level with the button's middle.
    EXPECT_DOUBLE_EQ(b.x() + b.w(), 1000 - 30);
    EXPECT_DOUBLE_EQ(b.y() + b.h(), 260 - 30);
    EXPECT_DOUBLE_EQ(r->label->x(), 30);
    EXPECT_DOUBLE_EQ(r->label->y(), 30);
    EXPECT_DOUBLE_EQ(r->progress->x(), 30);
    EXPECT_DOUBLE_EQ(r->progress->x() + r->progress->w(), b.x() - 30);
    EXPECT_NEAR(r->progress->y() + r->progress->h() / 2, b.y() + b.h() / 2, 0.5);
}

TEST_F(TaskRows, TheStepThatCompletesFadesTheButtonOutFirst) {
    auto p = paragraph("fountain", 4, 5);
    auto r = storyRow(p);
    p->done = 5;
    auto step = r->playUpdate();
    // Touch is switched off as soon as the step starts, before any time has passed, so the row
    // cannot be clicked during the animation.
    EXPECT_FALSE(r->button->touchable());
    run(0.3);
    EXPECT_DOUBLE_EQ(r->button->alpha(), 0);
    EXPECT_FALSE(r->button->visible());
    // The bar waits for the fade: after 0.3 s the button is gone and the bar still stands at 4/5 =
    // 0.8.
    EXPECT_DOUBLE_EQ(r->progress->progress(), 0.8);
    run(0.6);
    EXPECT_EQ(count(*r), "4/5");
    // This makes 1.0 s in all: 0.3 s of fading and 0.7 s of bar. The label changes at the end of
    // the bar's run, as the old "4/5" at 0.9 s shows.
    run(0.1);
    EXPECT_DOUBLE_EQ(r->progress->progress(), 1);
    EXPECT_EQ(count(*r), "5/5");
    run(0.05);
    EXPECT_TRUE(step->isComplete());
    // Touch comes back even though the paragraph is complete. What keeps the finished row from
    // being played is the hidden button.
    EXPECT_TRUE(r->button->touchable());
    EXPECT_FALSE(r->button->visible());
}

TEST_F(TaskRows, AStepShortOfCompletionMovesTheBarAtOnce) {
    auto p = paragraph("market", 1, 5);
    auto r = storyRow(p);
    p->done = 2;
    auto step = r->playUpdate();
    run(0.1);
    // No fade comes first here, so the bar has left 1/5 = 0.2 after only 0.1 s, while the label
    // still shows the old count.
    EXPECT_GT(r->progress->progress(), 0.2);
    EXPECT_EQ(count(*r), "1/5");
    // The bar's run is over at 0.7 s, the same length as in the completing step but without the
    // 0.3 s in front of it.
    run(0.6);
    EXPECT_DOUBLE_EQ(r->progress->progress(), 0.4);
    EXPECT_EQ(count(*r), "2/5");
    EXPECT_DOUBLE_EQ(r->button->alpha(), 1);
    EXPECT_TRUE(r->button->visible());
    run(0.05);
    EXPECT_TRUE(r->button->touchable());
}

TEST_F(TaskRows, ThePlaceholderRowHasItsTextAndNoButton) {
    auto wip = row<match3::VTaskWIP>(std::make_shared<match3::TaskWIP>());
    EXPECT_EQ(wip->label->text(), "New tasks are on their way. Come back soon!");
    EXPECT_FALSE(wip->button->visible());
}

TEST_F(TaskRows, APlainRowShowsItsMarkerAndHandsTheTaskToTheClick) {
    auto task = std::make_shared<match3::Task>();
    std::shared_ptr<match3::Task> clicked;
    // The click notes the task it is handed, so the test can check that the row passes on the very
    // object it was set up with.
    auto plain = row<match3::VTask>(task, [&](const std::shared_ptr<match3::Task>& t) {
        clicked = t;
        return orvane::Promise<void>();
    });
    EXPECT_EQ(plain->label->text(), "!Task");
    EXPECT_EQ(plain->button->textLabel(), "?");
    const auto& b = *plain->button;
    EXPECT_DOUBLE_EQ(b.x() + b.w(), 1000 - 30);
    // A plain row centres its button vertically, at 260 / 2 = 130, unlike a story row, which puts
    // it in the bottom corner.
    EXPECT_NEAR(b.y() + b.h() / 2, 130, 0.5);
    plain->onClick();
    EXPECT_EQ(clicked, task);
    // A story row refuses a task that is not a TaskStory by throwing, so a wrong pairing of row
    // and task shows up at once.
    EXPECT_THROW(row<match3::VTaskStory>(task), std::invalid_argument);
}

TEST_F(TaskRows, TheListFindsItsTasksByIdAndKind) {
    match3::TaskList list;
    EXPECT_FALSE(list.hasStory());
    // An empty list answers with null rather than throwing, so callers have to check the result of
    // getWIP.
    EXPECT_FALSE(list.getWIP());
    auto wip = std::make_shared<match3::TaskWIP>();
    // One task of each kind: getWIP has to return the very placeholder object, and the story task
    // is found by its paragraph's id.
    list.tasks = {std::make_shared<match3::Task>(), wip,
                  std::make_shared<match3::TaskStory>(paragraph("bakery", 0, 2))};
    EXPECT_TRUE(list.hasStory());
    EXPECT_TRUE(list.hasWIP());
    EXPECT_EQ(list.getWIP(), wip);
    EXPECT_TRUE(list.hasTask("p_bakery"));
    EXPECT_FALSE(list.hasTask("p_market"));
    EXPECT_FALSE(list.hasTask(""));
}

} // namespace
