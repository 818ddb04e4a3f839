// The story player's fixture: the story library's app on the headless display and the manual
// clock, its content store on the stand-in, a member logged in with chapter 1 loaded, the track
// view on its zone and the dialogue overlay on the main screen. The player notes when each step
// starts and ends and the track view-controller every change it starts.
#pragma once

#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "storyplay/support/StoryAppTest.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class StoryParagraph;
class VDialogue;
class VTrack;
} // namespace match3

namespace story_testing {

// A step's play: its label, and its start and end in seconds from the fixture's mark (end −1
// while it runs).
struct PlayedStep {
    std::string label;
    double start = 0;
    double end = -1;
};

class RecordingStory : public match3::VCStory {
public:
    using match3::VCStory::playParagraph;
    using match3::VCStory::VCStory;

    std::vector<PlayedStep> steps;
    std::function<double()> clock;

protected:
    orvane::Promise<void> playStep(std::shared_ptr<match3::StoryStep> step) override;
};

class RecordingTrack : public match3::VCTrack {
public:
    using match3::VCTrack::VCTrack;

    // "id@delay" of every change started.
    std::vector<std::pair<std::string, double>> changes;

    orvane::Promise<void> playChangeVEntity(const std::shared_ptr<match3::VTrackEntity>& ventity, orvane::Value state,
                                            bool immediate, double delay, bool requiresFocus,
                                            bool requiresWait) override;
};

class StoryPlayerTest : public StoryAppTest {
protected:
    StoryPlayerTest();
    ~StoryPlayerTest() override;

    // Everything above.
    void startPlayer();

    // A paragraph of chapter 1 from its JSON, open before the others.
    std::shared_ptr<match3::StoryParagraph> openParagraph(const std::string& json);
    // Turns the clock in frames for that long; with taps, one tap on the screen's centre each time
    // a dialogue line has been shown for half a second.
    void play(double seconds, bool taps = true);
    // The times from now on are counted from here.
    void mark();
    double seconds() const;
    void tapAt(double x, double y);
    // Steps played with that label.
    std::vector<PlayedStep> played(const std::string& label) const;
    std::vector<std::string> labels() const;

    RecordingStory& storyPlayer();
    RecordingTrack& vctrack();

    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<match3::VTrack> vtrack;
    std::shared_ptr<match3::VDialogue> dialogue;
    double mark_ = 0;
    // The steps before this one need no tap.
    std::size_t tapped_ = 0;
};

} // namespace story_testing
