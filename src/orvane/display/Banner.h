// A rounded toast of one line of text at the top, middle or bottom of the classic stage, hidden
// after a time or, when shown without one, on a tap; its promise answers once it has gone.
#pragma once

#include "orvane/display/UIContainer.h"
#include "orvane/promise/Deferred.h"
#include "runtime/classic/TextField.h"
#include "runtime/classic/TextFormat.h"
#include "runtime/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Animatable;
class Juggler;
} // namespace rt

namespace orvane {

class Banner : public UIContainer {
public:
    // Held by shared_ptr (std::make_shared).
    Banner();
    ~Banner() override;

    // "top", "middle" or "bottom".
    std::string position = "bottom";
    std::uint32_t backgroundColor = 0x000000;
    double backgroundAlpha = 0.6;
    rt::classic::TextFormat formatText;
    std::shared_ptr<rt::classic::TextField> label;
    unsigned maxWidth, margin, paddingH, paddingV, animationHeight;

    // Shows the text (plain); seconds < 0 waits for a tap. clickToHide is taken for the callers'
    // sake: a timed banner ignores taps and an untimed one hides on its first, whatever it says.
    // True once the banner has gone.
    Promise<bool> show(const std::string& text, double seconds = -1, bool clickToHide = true);
    // Plays the hide; at its end the banner disposes itself and answers (once).
    void hide();

    virtual void redraw();
    void reposition() override;
    void dispose() override;

    // The box's size of the last drawing.
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }

protected:
    std::optional<Deferred<bool>> d;

private:
    void stopClicks();

    void removeAnimations();
    // Tweens alpha and the drop offset from where they stand to the goals, on the shared juggler.
    void slide(rt::EaseFn ease, double alphaTo, double offsetTo, std::function<void()> onComplete);

    double boxWidth_ = 0, boxHeight_ = 0;
    double boxY_ = 0, offset_ = 0;
    rt::Juggler* juggler_ = nullptr;
    rt::ListenerId clickListener_ = 0, tapListener_ = 0;
    std::shared_ptr<rt::Animatable> tween_, timer_;
    bool hiding_ = false;
    bool disposed_ = false;
};

} // namespace orvane
