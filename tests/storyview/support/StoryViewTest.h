// The story views' fixture: the track views' app with the dialogues' portraits, the characters'
// skeletons and the gift's animation loaded from the repository's asset pack, taps on the stage,
// and makers of dialogue steps.
#pragma once

#include "storyview/support/TrackViewTest.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class StoryStepDialogue;
}
namespace rt {
class DisplayObject;
}

namespace storyview_test {

class StoryViewTest : public TrackViewTest {
protected:
    StoryViewTest();

    // Loads every one, settling the loads on the manual clock; false when one failed.
    bool loadStoryAssets();
    // A tap at a stage point, and on the centre of an object, each followed by two frames.
    void tapAt(double x, double y);
    void tap(const rt::DisplayObject& object);
    static std::shared_ptr<match3::StoryStepDialogue> dialogue(const std::string& key, const std::string& talking,
                                                               std::vector<std::string> left,
                                                               std::vector<std::string> right);
    // The view layer of the app's root, where the story views are put.
    std::shared_ptr<rt::DisplayObjectContainer> layer() const;
};

} // namespace storyview_test
