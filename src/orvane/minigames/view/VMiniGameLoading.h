// The loading modal: a dimming background over the whole screen, an optional logo, a spinner that
// turns a quarter turn per second, an optional frame animation and an optional text. Its frame
// callback runs while it is on the stage; a subclass replaces the motion by overriding update.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/FrameListener.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orvane {

class Text;

class VMiniGameLoading : public Container {
public:
    VMiniGameLoading();
    ~VMiniGameLoading() override;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b);
    // A 1 × 1 quad of the colour, stretched over the screen.
    void addQuadBackground(std::uint32_t color, double alpha);
    void addLogo(const std::shared_ptr<rt::DisplayObject>& o);
    // The spinner turns about its centre.
    void addLoading(const std::shared_ptr<rt::DisplayObject>& o);
    // A frame animation and what moves it on by the elapsed seconds.
    void addAnimation(const std::shared_ptr<rt::DisplayObject>& clip, std::function<void(double)> advance);
    void addText(const std::shared_ptr<Text>& t);

    void resize(double width, double height) override;
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<rt::DisplayObject> logo;
    std::shared_ptr<rt::DisplayObject> loading;
    std::shared_ptr<rt::DisplayObject> movieclip;
    std::shared_ptr<Text> text;

protected:
    // Once per rendered frame: the spinner turns by π / 2 per second, the animation moves on.
    virtual void update(double elapsed);

    std::function<void(double)> advanceMovieclip;
    std::unique_ptr<FrameListener> frameListener;

private:
    bool started_ = false;
};

} // namespace orvane
