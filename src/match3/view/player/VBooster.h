// The button of one booster, in the level preview or in the board's booster row: the booster's
// icon with a badge in its bottom-left corner that shows the count, "Y" once switched on, or "+"
// when none is held (a tap then offers a pack). It follows the booster's changes until it is
// cleaned up; a tap runs the click function given at set-up, and while that function's promise
// runs the button stays off.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>

namespace match3 {

class Booster;
class CMain;
class Match3Theme;

class VBooster : public orvane::Button {
public:
    using ClickFn = std::function<orvane::Promise<std::shared_ptr<Booster>>(const std::shared_ptr<Booster>&)>;
    struct Data {
        std::shared_ptr<Booster> booster;
        ClickFn clickFn;
    };

    // The theme is the app's match-3 theme.
    VBooster(CMain* cmain, bool ingame);
    ~VBooster() override;

    CMain* const cmain;
    const std::shared_ptr<Match3Theme> theme;
    // A button of the board's booster row rather than of the level preview.
    const bool ingame;
    std::shared_ptr<Booster> booster;
    ClickFn clickFn;
    std::shared_ptr<rt::DisplayObject> boosterIcon;
    std::shared_ptr<rt::DisplayObject> labelBackground;

    using Button::setup;
    // Takes the booster and the click, builds the look, follows the booster and updates once.
    virtual void setup(const Data& data);
    // Stops following the booster, then cleans the button up.
    void cleanup() override;
    void dispose() override;

    // Every resize places the parts again.
    void setW(double value) override;
    void setH(double value) override;

    // The plain look: a quad background, the green 50 × 50 badge with its text, the icon; 150 × 150.
    virtual void createDisplay();
    virtual void addLabelBackground(const std::shared_ptr<rt::DisplayObject>& background);

protected:
    virtual void addBoosterIcon();
    // The click function's result; an empty promise without one.
    virtual orvane::Promise<std::shared_ptr<Booster>> onTap();
    // Selected and "Y" or the count while the booster is held, else unselected and "+".
    virtual void update();
    // The icon in the centre, the badge in the bottom-left corner, the label centred on the badge.
    virtual void reposition();

private:
    void unsubscribe();

    rt::SlotId changed_ = 0;
    std::shared_ptr<Booster> subscribed_;
    bool built_ = false;
};

} // namespace match3
