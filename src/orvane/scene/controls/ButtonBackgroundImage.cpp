/*
 * Shows one of four textures for a button's state and falls back to another, tinted, when the
 * wanted one is missing. setState makes the whole choice and remembers the requested name, not the
 * substitute, so each texture setter can simply run it again after a change.
 */
#include "orvane/scene/controls/ButtonBackgroundImage.h"

#include <stdexcept>

namespace orvane {

ButtonBackgroundImage::ButtonBackgroundImage(TexturePtr textureUp, TexturePtr textureDown, TexturePtr textureDisabled,
                                             TexturePtr textureSelected, std::uint32_t tintDown,
                                             std::uint32_t tintDisabled)
    : Image(textureUp), tintDown(tintDown & 0xFFFFFF), tintDisabled(tintDisabled & 0xFFFFFF), up_(std::move(textureUp)),
      down_(std::move(textureDown)), disabled_(std::move(textureDisabled)), selected_(std::move(textureSelected)) {}

void ButtonBackgroundImage::setState(std::string_view requested) {
    state_ = std::string(requested);
    std::string_view s = requested;
    std::uint32_t tint = 0xFFFFFF;
    // The fallbacks chain, so the test for down must come last: selected with neither its own nor
    // a down texture becomes down, then up with tintDown, 0x555555 by default.
    if (s == "disabled" && !disabled_) {
        s = "down";
        tint = tintDisabled;
    }
    if (s == "selected" && !selected_)
        s = "down";
    if (s == "down" && !down_) {
        s = "up";
        tint = tintDown;
    }
    const TexturePtr* shown = &up_;
    if (s == "down")
        shown = &down_;
    else if (s == "disabled")
        shown = &disabled_;
    else if (s == "selected")
        shown = &selected_;
    // Only up_ can still be null here; the other three were replaced above if missing.
    if (*shown && texture() != *shown)
        setTexture(*shown);
    if (color() != tint)
        setColor(tint);
}

std::shared_ptr<IButtonBackground> ButtonBackgroundImage::clone() const {
    auto copy = std::make_shared<ButtonBackgroundImage>(up_, down_, disabled_, selected_, tintDown, tintDisabled);
    // The constructor takes neither grid nor colour, so both are carried over separately.
    copy->setScale9Grid(scale9Grid());
    copy->setColor(color());
    return copy;
}

void ButtonBackgroundImage::setUp(TexturePtr t) {
    // Null is refused because up is the last resort of setState.
    if (!t)
        throw std::logic_error("ButtonBackgroundImage: the up texture must not be null");
    up_ = std::move(t);
    setState(state_);
}

void ButtonBackgroundImage::setDown(TexturePtr t) {
    down_ = std::move(t);
    setState(state_);
}

void ButtonBackgroundImage::setDisabled(TexturePtr t) {
    disabled_ = std::move(t);
    setState(state_);
}

void ButtonBackgroundImage::setSelected(TexturePtr t) {
    selected_ = std::move(t);
    setState(state_);
}

} // namespace orvane
