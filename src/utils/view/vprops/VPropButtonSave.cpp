/*
 * Wraps the plain press in a coloured progress display. press remembers the caption, tints and
 * relabels the button while the promise runs, and puts both back afterwards. A single translucent
 * quad is made on first use, then recoloured, hidden and resized with the button.
 */
#include "utils/view/vprops/VPropButtonSave.h"

#include "orvane/scene/controls/Button.h"
#include "runtime/display/Quad.h"

namespace utils {

namespace {
// The tint multiplies the button's look; a half-transparent layer of the colour stands for it.
constexpr double TINT_ALPHA = 0.55;
} // namespace

orvane::Promise<void> VPropButtonSave::press() {
    auto b = button();
    const std::string caption = b->textLabel().value_or("");
    orvane::Promise<void> saving = VPropButton::press();
    // Without a promise there is nothing to wait for, so the button keeps its look.
    if (!saving.valid())
        return saving;
    setTint(SAVING_COLOR);
    b->setTextLabel("Saving...");
    // The save can outlast the view, so the handlers check life before they use this.
    std::weak_ptr<rt::DisplayObject> life = weak_from_this();
    auto restore = [this, life, caption] {
        if (life.expired())
            return;
        setTint(std::nullopt);
        if (auto shown = button())
            shown->setTextLabel(caption);
    };
    return saving
        .then(
            [this, life] {
                if (life.expired())
                    return orvane::Promise<void>::resolvedWith();
                setTint(SAVED_COLOR);
                button()->setTextLabel("Saved...");
                // Holds the chain for SAVED_MS, so the restore in the last step runs only after
                // the green phase.
                return orvane::Promise<void>::resolvedWith().wait(SAVED_MS);
            },
            [restore](const orvane::Reason& reason) -> orvane::Promise<void> {
                restore();
                // Rejecting again lets the caller see the failure; the last step handles only
                // success, which is why restore has already run here.
                return orvane::Promise<void>::rejectedWith(reason);
            })
        .then([restore] { restore(); });
}

void VPropButtonSave::setTint(std::optional<std::uint32_t> color) {
    tint_ = color;
    if (!color) {
        if (tintLayer_)
            tintLayer_->setVisible(false);
        return;
    }
    if (!tintLayer_) {
        tintLayer_ = std::make_shared<rt::Quad>(1, 1, *color);
        tintLayer_->setAlpha(TINT_ALPHA);
        tintLayer_->setTouchable(false);
        // Over the button's background, under its caption.
        auto b = button();
        b->addChildAt(tintLayer_, b->numChildren() > 0 ? 1 : 0);
    }
    tintLayer_->setColor(*color);
    tintLayer_->setVisible(true);
    sizeTint();
}

void VPropButtonSave::sizeTint() {
    if (!tintLayer_)
        return;
    auto b = button();
    tintLayer_->readjustSize(std::max(1.0, b->w()), std::max(1.0, b->h()));
}

void VPropButtonSave::setW(double value) {
    VPropButton::setW(value);
    sizeTint();
}

void VPropButtonSave::setH(double value) {
    VPropButton::setH(value);
    sizeTint();
}

} // namespace utils
