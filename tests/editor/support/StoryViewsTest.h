// The story editor views' fixture: the track editor's app with the story sheets and the story
// views' view-controller in the app's fields, and chapters built in memory from a compact list of
// paragraphs {id, name, tasks, next}.
#pragma once

#include "editor/support/TrackEditorTest.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>

namespace match3 {
class CEditorStory;
class StoryChapter;
class VCEditorStory;
} // namespace match3

namespace editor_testing {

class StoryViewsTest : public TrackEditorTest {
protected:
    ~StoryViewsTest() override;
    void startStoryViews();

    // A loaded chapter of the story, in place of any of that id, in zone "1".
    std::shared_ptr<match3::StoryChapter> addChapter(const std::string& id, const orvane::Value& document);
    // A chapter document of paragraphs [id, name, tasks, [next…]].
    static orvane::Value graph(const orvane::Value& paragraphs);

    match3::CEditorStory& storySheets();
    match3::VCEditorStory& storyViews();
};

} // namespace editor_testing
