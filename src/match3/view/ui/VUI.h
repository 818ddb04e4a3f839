// The HUD over the track: the coin badge (the shop), the lives badge with its countdown (the lives
// dialog), Play (the task list) and the options button. The coin badge rises above the dialogs'
// overlay while a purchase dialog is in front, and comes back once the last such dialog has gone
// to the background: the lifts are counted, so the order of the dialogs' signals does not matter.
#pragma once

#include "match3/controller/app/seams/IVUI.h"
#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"

#include <functional>
#include <memory>

namespace rt {
class Animatable;
}

namespace match3 {

class Player;
class VLives;
class VPremium;

class VUI : public VContainer, public IVUI {
public:
    struct Data {
        std::shared_ptr<Player> player;
        orvane::Button::ClickHandler livesFn;
        orvane::Button::ClickHandler premiumFn;
        std::function<orvane::Promise<void>()> playFn;
    };
    static constexpr int PREMIUM_CLICK_MIN_MS = 100;
    static constexpr int PREMIUM_CLICK_MAX_MS = 200;

    // The theme's badges and buttons; throws std::logic_error without a match-3 theme.
    explicit VUI(CMain* cmain);
    ~VUI() override;

    orvane::Spacing spacing;
    std::shared_ptr<Player> player;
    orvane::Button::ClickHandler livesFn;
    orvane::Button::ClickHandler premiumFn;
    std::function<orvane::Promise<void>()> playFn;
    std::shared_ptr<VLives> lives;
    std::shared_ptr<VPremium> premium;
    std::shared_ptr<orvane::Button> play;
    std::shared_ptr<orvane::Button> options;

    using VContainer::setup;
    virtual void setup(const Data& data);
    void resize(double width, double height) override;

    // Fades in over 0.7 s, or out over 0.3 s and then hides.
    std::shared_ptr<rt::Animatable> show();
    std::shared_ptr<rt::Animatable> hide();

    // The coin badge into the modal layer at y 50 + the safe area's top (the first lift), and
    // back into the HUD at y 50 (the last drop); the options button is hidden in between.
    void showPremiumFront() override;
    void showPremiumBack() override;
    // Whether the coin badge is above the dialogs now.
    bool premiumInFront() const { return lifts_ > 0; }

    std::shared_ptr<orvane::Container> view() override;
    std::shared_ptr<rt::DisplayObject> premiumIcon() override;
    std::shared_ptr<rt::DisplayObject> playButton() override;
    std::shared_ptr<rt::DisplayObject> livesIcon() override;

    void dispose() override;

protected:
    virtual orvane::Promise<void> onPlay();
    virtual orvane::Promise<void> onBank();
    virtual orvane::Promise<void> onOptions();

private:
    int lifts_ = 0;
};

} // namespace match3
