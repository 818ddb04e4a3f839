// The overlay over the track while a story plays: letterbox blinds at the top and bottom, a skip
// text at the top right, and in its foreground the characters of both sides with a speech bubble
// per side. Each dialogue step brings its cast in, poses the speaker, opens the speaker's bubble
// and waits for the player's tap. Every animation it gives back has been started.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/display/TouchListener.h"

#include <functional>
#include <memory>

namespace orvane {
class NextTap;
class Text;
} // namespace orvane
namespace rt {
class Animatable;
class Quad;
} // namespace rt

namespace match3 {

class StoryStepDialogue;
class VDialogueBubble;
class VDialogueCharacterGroup;

class VDialogue : public VContainer, public IVDialogue {
public:
    static constexpr double BLIND_RATIO = 0.15;
    static constexpr double BLIND_ALPHA_EDITOR = 0.2;
    static constexpr double BUBBLE_HEIGHT = 240;
    static constexpr double SKIP_INSET = 50;
    static constexpr double FADE = 0.5;

    explicit VDialogue(CMain* cmain);
    ~VDialogue() override;

    std::shared_ptr<rt::Quad> blindTop;
    std::shared_ptr<rt::Quad> blindBot;
    std::shared_ptr<orvane::Container> foreground;
    std::shared_ptr<VDialogueCharacterGroup> groupLeft;
    std::shared_ptr<VDialogueCharacterGroup> groupRight;
    std::shared_ptr<VDialogueBubble> bubbleLeft;
    std::shared_ptr<VDialogueBubble> bubbleRight;
    std::shared_ptr<orvane::Text> skip;
    orvane::Spacing spacing;
    // Run by a tap on the skip text; set by the story player for each paragraph.
    std::function<void()> skipFn;
    // While the characters and bubbles are shown or fading in.
    bool isDisplayed = false;

    bool isShown() const { return visible(); }

    std::shared_ptr<rt::Animatable> show() override;
    std::shared_ptr<rt::Animatable> hide() override;
    // The overlay reads the player through the app; nothing to keep.
    void setupPlayer(std::shared_ptr<Player>) override {}
    std::shared_ptr<rt::Animatable> showForeground();
    std::shared_ptr<rt::Animatable> hideForeground();
    void hideImmediate();
    // Resolves with true on the player's next tap anywhere, the skip text included; the step's
    // animations are not waited for.
    orvane::Promise<bool> play(const StoryStepDialogue& dialogue);

    void resize(double width, double height) override;
    void dispose() override;

protected:
    void placeBlinds(bool inPlace);
    double blindAlpha() const;
    std::shared_ptr<rt::Animatable> makeShowForeground();
    void onSkip();

private:
    std::unique_ptr<orvane::NextTap> nextTap_;
    std::shared_ptr<bool> tapped_;
    orvane::Promise<bool> tap_;
    std::function<void()> resolveTap_;
    // The openings of the line shown last, while they run.
    std::shared_ptr<rt::Animatable> line_;
    orvane::TouchListener skipTouch_;
};

} // namespace match3
