/*
 * Adds the story sheets and views on top of the started track editor and supplies them with
 * in-memory chapters. A test calls startStoryViews first; after that addChapter can load
 * documents, such as those graph builds, into the story. The destructor takes the views down
 * before the app they point to.
 */
#include "editor/support/StoryViewsTest.h"

#include "editorstory/CMainEditorModifierStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/story/CStory.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"

namespace editor_testing {

// Runs before the base destructor, which disposes the app. The checks cover a test whose start
// failed early.
StoryViewsTest::~StoryViewsTest() {
    if (app && app->vceditorStory)
        app->vceditorStory->dispose();
}

void StoryViewsTest::startStoryViews() {
    ASSERT_NO_FATAL_FAILURE(startEditor());
    editorstory::CMainEditorModifierStory::addViewFilters();
    app->ceditorStory = std::make_shared<match3::CEditorStory>(app.get());
    app->vceditorStory = std::make_shared<match3::VCEditorStory>(app.get());
}

std::shared_ptr<match3::StoryChapter> StoryViewsTest::addChapter(const std::string& id, const orvane::Value& document) {
    // Removing the earlier chapter first keeps one chapter for the id.
    if (const auto earlier = story().story->getChapter(id))
        story().story->remove(*earlier);
    auto chapter = std::make_shared<match3::StoryChapter>(id, id, "1");
    story().story->add(chapter);
    chapter->read(document);
    chapter->isLoaded = true;
    chapter->path();
    return chapter;
}

orvane::Value StoryViewsTest::graph(const orvane::Value& paragraphs) {
    // For example, ["a", "Start", 2, ["b"]] becomes id "a", name "Start", tasks 2 and next ["b"].
    orvane::Value list = orvane::Value::array();
    for (const auto& p : paragraphs)
        list.push_back(orvane::Value{{"id", p[0]}, {"name", p[1]}, {"tasks", p[2]}, {"next", p[3]}});
    return orvane::Value{{"paragraphs", list}};
}

match3::CEditorStory& StoryViewsTest::storySheets() {
    return dynamic_cast<match3::CEditorStory&>(*app->ceditorStory);
}

match3::VCEditorStory& StoryViewsTest::storyViews() {
    return dynamic_cast<match3::VCEditorStory&>(*app->vceditorStory);
}

} // namespace editor_testing
