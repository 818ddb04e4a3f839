// A modal box of the classic stage: a title, a message and a column of full-width buttons over a
// dimmed screen that takes every touch, shown with a drop-in. Its operations answer by promise once
// it has gone; one that leaves by another way (a caller's own button hides it) answers "cancelled".
#pragma once

#include "orvane/display/AlertButton.h"
#include "orvane/display/Markup.h"
#include "orvane/display/UIContainer.h"
#include "orvane/promise/Deferred.h"
#include "runtime/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Juggler;
class Tween;
} // namespace rt

namespace orvane {

class Alert : public UIContainer {
public:
    // The events stopped at the alert.
    static const std::vector<std::string> STOP_PROPAGATION_EVENTS;

    // Sizes in design pixels. Held by shared_ptr (std::make_shared).
    explicit Alert(unsigned width = 500, unsigned height = 300);
    ~Alert() override;

    Markup title;
    Markup text;
    std::string caption = "OK";

    std::shared_ptr<rt::classic::Sprite> overlay;
    std::shared_ptr<rt::classic::Sprite> dialog;
    std::vector<std::shared_ptr<AlertButton>> buttons;
    std::shared_ptr<rt::classic::TextField> labelTitle;
    std::shared_ptr<rt::classic::TextField> labelMessage;
    rt::classic::TextFormat formatTitle, formatMessage, formatButton;

    double overlayAlpha = 0.7;
    std::uint32_t overlayColor = 0x000000;
    std::uint32_t dialogColor = 0xFFFFFF;
    double dialogAlpha = 1;
    unsigned dialogWidth, dialogHeight, dialogRadius, dialogPadding, buttonHeight, buttonSpacing, animationHeight;

    // A button at the bottom of the column; click runs on each click of it and does not answer.
    std::shared_ptr<AlertButton> addButton(const std::string& text, std::function<void()> click);
    // Adds the caption's button, draws and drops in; true once hidden after a click on it.
    Promise<bool> show(const Markup& text, const Markup& title = {}, const std::string& caption = "OK");
    // True when the chosen option is accept.
    Promise<bool> showConfirm(const Markup& text, const Markup& title = {}, const std::string& accept = "Yes",
                              const std::string& reject = "No");
    // One button per option; the chosen option's text once hidden.
    Promise<std::string> showOptions(const std::vector<std::string>& options, const Markup& text,
                                     const Markup& title = {});
    // Plays the hide; true when it is done, at which moment the alert disposes itself.
    Promise<bool> hide();

    virtual void redraw();
    void reposition() override;
    void dispose() override;

    bool disposed() const { return disposed_; }

private:
    // Settles the pending answer: with the value when given, else "cancelled".
    void answer(std::optional<std::string> option);
    // A button whose first click, unless already hiding, chooses the option and hides.
    void addOption(const std::string& option);
    void animateIn();
    // Tweens the dialog's alpha and drop offset from where they stand to the goals, on the shared juggler.
    void slide(rt::EaseFn ease, double alphaTo, double offsetTo, std::function<void()> onComplete);

    std::vector<rt::ListenerId> stoppers_;
    std::optional<Deferred<std::string>> answer_;
    std::optional<std::string> chosen_;
    std::optional<Deferred<bool>> hidden_;
    std::shared_ptr<rt::Tween> tween_;
    double dialogY_ = 0;
    double offset_ = 0; // of the show and hide movement
    rt::Juggler* juggler_ = nullptr;
    bool hiding_ = false;
    bool disposed_ = false;
};

} // namespace orvane
