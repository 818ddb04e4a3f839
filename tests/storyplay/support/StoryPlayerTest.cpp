/*
 * Runs the story player and the track view on a display and records what they play and when.
 * startPlayer has to come first: it puts the two recording classes into the app through the
 * factories, loads the chapter and shows its zone. A test then opens a paragraph, lets play move
 * the loop and tap the dialogue lines away, and reads the records through played and labels. Times
 * are seconds since the last mark, taken from the loop's milliseconds.
 */
#include "storyplay/support/StoryPlayerTest.h"

#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrack.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/Stage.h"
#include "shell/support/ShellDoubles.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace story_testing {

namespace {

constexpr double FRAME_MS = 16;

// Gives each step the short name by which tests find it; a wait of 0.5 s becomes "w0.5". A
// dialogue line has its bare key, and play() relies on the form of that key to know which steps to
// tap.
std::string label(const match3::StoryStep& step) {
    if (const auto* line = dynamic_cast<const match3::StoryStepDialogue*>(&step))
        return line->key;
    if (const auto* black = dynamic_cast<const match3::StoryStepBlack*>(&step))
        return "b:" + black->key;
    if (const auto* wait = dynamic_cast<const match3::StoryStepWait*>(&step)) {
        std::ostringstream out;
        out << "w" << wait->seconds;
        return out.str();
    }
    if (const auto* sound = dynamic_cast<const match3::StoryStepSound*>(&step))
        return "s:" + sound->sound.value_or("");
    return step.type + ":" + step.identifier();
}

} // namespace

orvane::Promise<void> RecordingStory::playStep(std::shared_ptr<match3::StoryStep> step) {
    // The index is kept rather than a reference, because steps played later can make the vector
    // move its elements.
    const std::size_t index = steps.size();
    steps.push_back({label(*step), clock ? clock() : 0});
    // A step may end after the app has gone.
    auto note = [this, index, life = lifeToken()] {
        // The life token is checked before any member is touched, and the index in case the list
        // has been emptied meanwhile.
        if (!life.expired() && index < steps.size())
            steps[index].end = clock ? clock() : 0;
    };
    // The end is noted on success and on failure alike. The reason is thrown again so that the
    // caller still sees the failure.
    return match3::VCStory::playStep(step).then(note, [note](const orvane::Reason& reason) {
        note();
        throw reason;
    });
}

orvane::Promise<void> RecordingTrack::playChangeVEntity(const std::shared_ptr<match3::VTrackEntity>& ventity,
                                                        orvane::Value state, bool immediate, double delay,
                                                        bool requiresFocus, bool requiresWait) {
    // Recorded before the change starts, so one that fails later is listed too. Immediate changes
    // are left out, since they play nothing.
    if (!immediate && ventity && ventity->entity)
        changes.emplace_back(ventity->entity->id, delay);
    return match3::VCTrack::playChangeVEntity(ventity, std::move(state), immediate, delay, requiresFocus, requiresWait);
}

StoryPlayerTest::StoryPlayerTest() = default;

StoryPlayerTest::~StoryPlayerTest() {
    if (app)
        app->dispose();
    app.reset();
    // Runs what the disposal left in the loop while the fixture's members still exist. Steps may
    // end here, after the player has gone.
    loop.flush();
    orvane::AssetFolder::setApplicationDirectory({});
}

void StoryPlayerTest::startPlayer() {
    // The folder is set for the whole process, so the destructor clears it again.
    orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
    match3::CMainFactories factories;
    factories.vcTrack = [](match3::CMain& made) { return std::make_shared<RecordingTrack>(&made); };
    factories.vcStory = [](match3::CMain& made) { return std::make_shared<RecordingStory>(&made); };
    makeApp(factories);
    app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
    {
        std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
        app->lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
    app->scene->height = 1920;
    app->external()->setAnalytics(std::make_shared<shell_testing::RecordingAnalytics>(events));
    // Without a clock every step would be recorded at 0, so it is set before anything is played.
    storyPlayer().clock = [this] { return seconds(); };

    logIn();
    loadStart();
    expectDone(story().loadCurrentChapter());

    auto& assets = *app->cassets;
    std::vector<orvane::Promise<void>> loads;
    // Drops the loaded value, so that texture and atlas promises of different types fit into one
    // list.
    auto asVoid = [](auto promise) { return promise.then([](const auto&) {}); };
    loads.push_back(
        asVoid(assets.loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC, match3::CAssets::EX)));
    loads.push_back(asVoid(assets.loadAtlas("dialogues", match3::CAssets::SC, match3::CAssets::EX)));
    expectDone(orvane::Promise<void>::all(std::move(loads)));

    // The main screen's track view and overlay as the story library's entries make them, without
    // the HUD; the main screen takes them off when the app goes.
    auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app->ui);
    auto& main = dynamic_cast<match3::VCMain&>(app->vcmain());
    main.vtrack = app->createVTrack();
    main.vtrack->setupTrack(app->player, track().track);
    ui.root()->layerViews->addChild(main.vtrack.view());
    main.vtrack.view()->resize(1080, 1920);
    vtrack = vctrack().vtrack;
    ASSERT_EQ(vtrack, main.vtrack.view());
    // Time 0 shows the chapter's zone without a cover, so no fade runs into the times a test
    // measures.
    expectDone(vctrack().goToZoneView(story().getCurrentChapter()->zone, 0));

    main.vdialogue = app->createVDialogue();
    ui.root()->layerViews->addChild(main.vdialogue.view());
    main.vdialogue.view()->resize(1080, 1920);
    dialogue = storyPlayer().vdialogue;
    ASSERT_EQ(dialogue, main.vdialogue.view());
    loop.flush();
    // Time starts here, with the loading done and the loop flushed.
    mark();
}

std::shared_ptr<match3::StoryParagraph> StoryPlayerTest::openParagraph(const std::string& json) {
    auto paragraph = match3::StoryChapter::readParagraph(orvane::Value::parse(json));
    story().getCurrentChapter()->add(paragraph);
    auto& open = player().paragraphs;
    // Goes in front of the paragraphs already open, so that it is the first one the player finds.
    open.insert(open.begin(), paragraph);
    return paragraph;
}

// The time is rounded up to whole frames: 1.5 s takes 94 frames of 16 ms, which is 1504 ms. The
// frames spent on taps count towards it as well.
void StoryPlayerTest::play(double time, bool taps) {
    // Kept between calls, so that a line already tapped isn't tapped again by the next one.
    std::size_t& tapped = tapped_;
    const double until = loop.now() + time * 1000;
    while (loop.now() < until) {
        loop.advance(FRAME_MS);
        // The stand-in answers in real time.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!taps)
            continue;
        // Each line once, half a second after it started.
        for (std::size_t i = tapped; i < storyPlayer().steps.size(); ++i) {
            const PlayedStep& step = storyPlayer().steps[i];
            // A dialogue line is known by its label, which starts with "c" and contains an
            // underscore.
            const bool line = step.label.rfind("c", 0) == 0 && step.label.find('_') != std::string::npos;
            if (line && step.end < 0 && seconds() - step.start >= 0.5) {
                // Moved on before the tap, because tapAt advances the loop. That can append steps
                // and move the vector, so the reference must not be used afterwards.
                tapped = i + 1;
                tapAt(540, 960);
                break;
            }
            // Steps that need no tap are passed over for good. A line still running for less than
            // half a second ends the scan, and the next frame looks at it again.
            if (!line || step.end >= 0)
                tapped = i + 1;
            else
                break;
        }
    }
}

void StoryPlayerTest::mark() {
    // Steps recorded before a new mark keep their times from the earlier one, so the two must not
    // be compared.
    mark_ = loop.now();
}

double StoryPlayerTest::seconds() const {
    return (loop.now() - mark_) / 1000;
}

// Both phases are queued at once, then two frames pass, so that a tap moves the clock by 32 ms.
void StoryPlayerTest::tapAt(double x, double y) {
    auto& touches = app->scene->instance()->touchProcessor();
    touches.enqueue(0, rt::TouchPhase::began, x, y);
    touches.enqueue(0, rt::TouchPhase::ended, x, y);
    loop.advance(FRAME_MS);
    loop.advance(FRAME_MS);
}

// A label can be played more than once; the steps come in the order they started, and the list is
// empty if there was none.
std::vector<PlayedStep> StoryPlayerTest::played(const std::string& name) const {
    std::vector<PlayedStep> out;
    for (const auto& step : dynamic_cast<RecordingStory&>(*app->vcstory).steps)
        if (step.label == name)
            out.push_back(step);
    return out;
}

std::vector<std::string> StoryPlayerTest::labels() const {
    std::vector<std::string> out;
    for (const auto& step : dynamic_cast<RecordingStory&>(*app->vcstory).steps)
        out.push_back(step.label);
    return out;
}

RecordingStory& StoryPlayerTest::storyPlayer() {
    return dynamic_cast<RecordingStory&>(*app->vcstory);
}

RecordingTrack& StoryPlayerTest::vctrack() {
    return dynamic_cast<RecordingTrack&>(*app->vctrack);
}

} // namespace story_testing
