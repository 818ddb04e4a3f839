// A banner across the middle of the game screen: it grows open from its middle line, stays, and
// closes again; a tap on it calls the skip function. It spans the screen's width and keeps to the
// middle of the screen through resizes while it shows.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/tween/Animatable.h"

#include <functional>
#include <memory>

namespace orvane {
class Text;
class TouchListener;
} // namespace orvane

namespace match3 {

class CGameRun;
class Game;
class VGame;

class VGameMessage : public VContainer {
public:
    explicit VGameMessage(CMain* cmain);
    ~VGameMessage() override;

    CGameRun* crun = nullptr;
    std::shared_ptr<Game> game;
    VGame* vgame = nullptr;
    std::function<void()> skipFn;
    orvane::Spacing spacing;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<orvane::Text> label;
    std::unique_ptr<orvane::TouchListener> touchListener;

    struct Data {
        CGameRun* crun = nullptr;
        std::shared_ptr<Game> game;
        VGame* vgame = nullptr;
        std::function<void()> skipFn;
    };

    void addBackground(const std::shared_ptr<rt::DisplayObject>& display);
    void addLabel(const std::shared_ptr<orvane::Text>& text);
    using VContainer::setup;
    virtual void setup(const Data& data);

    // On top of the game screen, following resizes, then the height grows from 0 in 0.5 s.
    std::shared_ptr<rt::Animatable> playShow();
    // The height shrinks to 0 in 0.5 s; then the banner leaves the screen.
    std::shared_ptr<rt::Animatable> playHide();

    // The screen's width; the middle of its height.
    void onResize(double width, double height);
    void setW(double value) override;
    void setH(double value) override;

protected:
    virtual void relayout();
    // The text of a language key through the app.
    std::string t(const std::string& key) const;

private:
    void follow();
    void unfollow();
    std::function<void()> unfollow_;
};

} // namespace match3
