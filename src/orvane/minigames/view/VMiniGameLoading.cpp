/*
 * Holds the parts of a loading view, lays them out around the screen's centre and keeps them
 * moving. The add calls store each part and put it among the children; resize gives them their
 * places and, on its first run, starts the frame listener. From then on each frame passes its
 * elapsed seconds to update, which turns the spinner and advances the animation.
 */
#include "orvane/minigames/view/VMiniGameLoading.h"

#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"

#include <cmath>
#include <numbers>

namespace orvane {

VMiniGameLoading::VMiniGameLoading() {
    frameListener = std::make_unique<FrameListener>();
    frameListener->frame = [this](double elapsed) { update(elapsed); };
}

VMiniGameLoading::~VMiniGameLoading() {
    // The frame callback holds a bare this, so the listener is disposed before the members it
    // reaches are gone.
    frameListener->dispose();
}

void VMiniGameLoading::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    replaceBackground(background, b);
}

void VMiniGameLoading::addQuadBackground(std::uint32_t color, double alpha) {
    auto quad = std::make_shared<rt::Quad>(1, 1, color);
    quad->setAlpha(alpha);
    addBackground(quad);
}

void VMiniGameLoading::addLogo(const std::shared_ptr<rt::DisplayObject>& o) {
    logo = o;
    addChild(logo);
}

void VMiniGameLoading::addLoading(const std::shared_ptr<rt::DisplayObject>& o) {
    loading = o;
    // The bounds are measured in the spinner's own space, so the pivot lands on its middle even if
    // its content doesn't start at 0: x = -10 and width 40 give a pivot of 10.
    const rt::Rectangle bounds = loading->getBounds(loading.get());
    loading->setPivotX(bounds.x + bounds.width / 2);
    loading->setPivotY(bounds.y + bounds.height / 2);
    addChild(loading);
}

void VMiniGameLoading::addAnimation(const std::shared_ptr<rt::DisplayObject>& clip,
                                    std::function<void(double)> advance) {
    movieclip = clip;
    advanceMovieclip = std::move(advance);
    addChild(movieclip);
}

void VMiniGameLoading::addText(const std::shared_ptr<Text>& t) {
    text = t;
    addChild(text);
}

void VMiniGameLoading::resize(double width, double height) {
    Container::resize(width, height);
    // The frames start once the view is sized, which the host does before it first shows it.
    if (!started_) {
        started_ = true;
        // shared_from_this needs a shared_ptr that already owns the view, which is not the case in
        // the constructor, so listening can't begin there.
        frameListener->listen(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
    }
    if (background) {
        background->setPosition(0, 0);
        setWidth(*background, width);
        setHeight(*background, height);
    }
    if (logo) {
        logo->setX(std::floor((width - logo->width()) / 2));
        logo->setY(std::floor((height - logo->height()) / 2));
    }
    if (loading) {
        loading->setX(width / 2);
        // The pivot is the spinner's middle, so this sets its centre: a logo at y 200 and 100 tall
        // puts it at 400, one logo height below the logo's bottom edge.
        loading->setY(logo ? logo->y() + 2 * logo->height() : height / 2);
    }
    if (movieclip) {
        movieclip->setX(std::floor((width - movieclip->width()) / 2));
        movieclip->setY(std::floor((height - movieclip->height()) / 2));
    }
    if (text) {
        const double fontSize = text->format().size();
        text->setX(std::floor((width - text->width()) / 2));
        // The spinner decides the text's place before the animation does. A spinner centred at 400
        // and 60 tall, with font size 20, gives 400 + 30 + 40 = 470.
        if (loading)
            text->setY(loading->y() + loading->height() / 2 + 2 * fontSize);
        else if (movieclip)
            text->setY(movieclip->y() + movieclip->height() + 2 * fontSize);
        else
            text->setY(std::floor((height - text->height()) / 2));
    }
}

void VMiniGameLoading::update(double elapsed) {
    if (loading)
        loading->setRotation(loading->rotation() + std::numbers::pi * 0.5 * elapsed);
    if (advanceMovieclip)
        advanceMovieclip(elapsed);
}

} // namespace orvane
