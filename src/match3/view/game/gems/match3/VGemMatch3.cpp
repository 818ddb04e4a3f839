/*
 * Builds the short timelines that slide, nudge or pulse a gem's view for a swap or a tap. The
 * accepted and rejected moves raise isTweeningPosition at the call and go through start(); the two
 * hints are returned without it, for the caller to run. The closing position tween lowers the flag
 * in its completion callback. Home is the cell the model gem is in now, and dest stands in for it
 * when there is no gem or no cell.
 */
#include "match3/view/game/gems/match3/VGemMatch3.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

std::shared_ptr<rt::Animatable> VGemMatch3::playCombineAcceptedWith(Gem&) {
    return nullptr;
}

std::shared_ptr<rt::Animatable> VGemMatch3::playStayAcceptedWith(Gem&) {
    return nullptr;
}

std::shared_ptr<rt::Timeline> VGemMatch3::playMoveAcceptedTo(const Cell& dest) {
    isTweeningPosition = true;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    std::weak_ptr<rt::DisplayObject> weak = self;
    // The slide runs from dest to the gem's own cell. Without a cell both ends are dest, so the
    // view stays there for the 0.3 seconds.
    const Cell* home = gem ? gem->cell : nullptr;
    const double hx = toPixels(home ? home->gridX : dest.gridX);
    const double hy = toPixels(home ? home->gridY : dest.gridY);
    rt::TweenVars slide{{"x", hx}, {"y", hy}};
    // The callback tests the weak pointer before it touches this, so it does nothing once the view
    // is gone.
    slide.onComplete([weak, this] {
        if (!weak.expired())
            isTweeningPosition = false;
    });
    // On dest from the call, wherever the view was drawn (a bounce, a fall).
    setPosition(toPixels(dest.gridX), toPixels(dest.gridY));
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::set(self, {{"x", toPixels(dest.gridX)}, {"y", toPixels(dest.gridY)}}));
    line->append(rt::Tween::to(self, 0.3, slide));
    return std::static_pointer_cast<rt::Timeline>(start(line));
}

std::shared_ptr<rt::Timeline> VGemMatch3::nudgeToward(const Cell& dest, bool flagAtStart) {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    std::weak_ptr<rt::DisplayObject> weak = self;
    const Cell* home = gem ? gem->cell : nullptr;
    const double cx = home ? home->gridX : dest.gridX;
    const double cy = home ? home->gridY : dest.gridY;
    // The offset is in cells. From home (2, 3) toward dest (3, 3) it is (1, 0), so the view goes
    // to 2.15 cells across and returns to 2. Without a home it is zero and the nudge goes nowhere.
    const double dx = static_cast<double>(dest.gridX) - cx;
    const double dy = static_cast<double>(dest.gridY) - cy;
    rt::TweenVars back{{"x", toPixels(cx)}, {"y", toPixels(cy)}};
    back.onComplete([weak, this] {
        if (!weak.expired())
            isTweeningPosition = false;
    });
    auto line = std::make_shared<rt::Timeline>();
    // A hint is built before it is played, so its flag is raised from inside the timeline.
    // playMoveRejectedTo has already raised it by the time it calls here.
    if (flagAtStart)
        line->call(
            [weak, this] {
                if (!weak.expired())
                    isTweeningPosition = true;
            },
            0);
    line->append(rt::Tween::set(self, {{"x", toPixels(cx)}, {"y", toPixels(cy)}}));
    line->append(rt::Tween::to(self, 0.2, {{"x", toPixels(cx + 0.15 * dx)}, {"y", toPixels(cy + 0.15 * dy)}}));
    line->append(rt::Tween::to(self, 0.1, back));
    return line;
}

std::shared_ptr<rt::Timeline> VGemMatch3::playMoveRejectedTo(const Cell& dest) {
    isTweeningPosition = true;
    // Puts the view on its cell at the call instead of waiting for the timeline's first step.
    if (const Cell* home = gem ? gem->cell : nullptr)
        setPosition(toPixels(home->gridX), toPixels(home->gridY));
    return std::static_pointer_cast<rt::Timeline>(start(nudgeToward(dest, false)));
}

std::shared_ptr<rt::Timeline> VGemMatch3::playMoveHighlightedSwap(const Cell& dest) {
    // The game screen puts it into its repeating hint timeline.
    return nudgeToward(dest, true);
}

// A hint cut off midway does not reach the callback that lowers the flag, so the flag is lowered
// here. The timeline itself is not stopped here.
void VGemMatch3::stopMoveHighlightedSwap(const Cell&) {
    isTweeningPosition = false;
    snapToGrid();
}

std::shared_ptr<rt::Timeline> VGemMatch3::playMoveHighlightedTap() {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(self, 0.2, {{"scaleX", 0.5}, {"scaleY", 0.5}}));
    line->append(rt::Tween::to(self, 0.4, {{"scaleX", 1}, {"scaleY", 1}}));
    return line;
}

// A pulse cut off midway leaves the scale between 0.5 and 1, so full size is set directly.
void VGemMatch3::stopMoveHighlightedTap() {
    setScale(1);
}

} // namespace match3
