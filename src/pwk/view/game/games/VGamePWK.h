// The edition's game screen: the match-3 screen over a full-screen background picture, with a
// header bar behind the objectives panel, score bar and move counter and a mirrored footer bar
// behind the boosters row, the edition's booster animations, and a staged end of a won level: the
// hero on screen, the coins credited in the footer and a darkened final scene that waits for a tap.
#pragma once

#include "match3/view/game/games/VGameMatch3.h"

#include <memory>

namespace orvane {
class Image;
class NextTap;
class SkeletalAnimation;
class Text;
} // namespace orvane

namespace rt {
class Quad;
class Texture;
} // namespace rt

namespace pwk {

class VGamePWK : public match3::VGameMatch3 {
public:
    // The bars' height below the top margin and above the bottom one.
    static constexpr double BAR_HEIGHT = 244;

    explicit VGamePWK(match3::CGameRun& crun);
    ~VGamePWK() override;

    std::shared_ptr<orvane::Image> vheaderBackground;
    std::shared_ptr<orvane::Image> vboostersBackground;
    // The final scene's parts, made once at the end of a won level.
    std::shared_ptr<rt::Quad> vendBackground;
    std::shared_ptr<orvane::SkeletalAnimation> vendAnim;
    std::shared_ptr<orvane::Text> vendContinue;

    orvane::Layout& getLayout() override;

    // The hero pops in beside the banner and leaves when it has gone, also when skipped.
    orvane::Promise<void> playMessageObjectives() override;
    // The hero pops in pleased, then the banner and the coin credit; the hero stays.
    orvane::Promise<void> playSuccessObjectives() override;
    // The boosters row gives way to the coin counter in the footer, and the coins fly into it from
    // the screen's centre.
    orvane::Promise<void> playCreditCoins() override;
    // Darkens the screen while "end_level" plays, shows the tap text and the coin counter, then
    // waits for a tap after all that has played; the hero leaves after it.
    orvane::Promise<void> playSuccessFinal() override;
    // The final scene has played and waits for its tap.
    bool isWaitingForTap() const { return waitingForTap_; }

    void dispose() override;

protected:
    void addVBackground() override;
    void addVObjectives() override;
    void addVBoosters() override;
    void registerAnimations() override;
    // The app's character pop-in of the hero, on the left, not waited for; nothing without the app.
    virtual void showCharacter(const std::string& expression);
    virtual void hideCharacter();
    // The nine-slice bar of the main atlas; none when the atlas lacks it.
    virtual std::shared_ptr<orvane::Image> createBar() const;
    // The app's pictures, none without them; a screen drawn without the app lends its own.
    virtual std::shared_ptr<rt::Texture> getMainTexture(const std::string& name) const;
    virtual std::shared_ptr<rt::Texture> getGameBackground() const;

private:
    std::unique_ptr<orvane::NextTap> nextTap_;
    bool waitingForTap_ = false;
};

} // namespace pwk
