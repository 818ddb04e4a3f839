/*
 * Marks a chosen cell with an icon that pops in and fades out. setup records the target and makes
 * the icon once, playShow moves to that target and animates in, and playHide animates out. Hiding
 * leaves the object in its parent, so the next show can reuse it.
 */
#include "match3/view/game/cells/VCellSelector.h"

#include "match3/model/game/Cell.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <numbers>

namespace match3 {

VCellSelector::VCellSelector(CGameRun& crun) : VGameContainer(crun) {}

void VCellSelector::setup(VGrid* grid, Cell* selected, unsigned selectionMode) {
    vgrid = grid;
    cell = selected;
    mode = selectionMode;
    // A null icon is not remembered as done: createIcon is asked again at the next set-up.
    if (!icon) {
        icon = createIcon();
        if (icon)
            addChild(icon);
    }
}

std::shared_ptr<rt::DisplayObject> VCellSelector::createIcon() {
    // The centre pivot keeps the turned square on the cell's centre; its 40-pixel side gives a
    // diamond about 57 pixels across.
    auto diamond = std::make_shared<rt::Quad>(40, 40, 0x000000);
    diamond->setPivotX(20);
    diamond->setPivotY(20);
    diamond->setRotation(std::numbers::pi / 4);
    diamond->setAlpha(0.5);
    return diamond;
}

std::shared_ptr<rt::Animatable> VCellSelector::playShow() {
    if (cell)
        setPosition(VGrid::toPixels(cell->gridX), VGrid::toPixels(cell->gridY));
    // The start state is set on each show, because an earlier show or hide may have left any scale
    // and alpha.
    setScale(0.5);
    setAlpha(0);
    // A show still running plays on beside it; this one, added later, wins each frame.
    auto self = shared_from_this();
    rt::TweenVars vars{{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}};
    // This ease overshoots, so the sign grows slightly past full size before it settles.
    vars.ease(rt::ease::easeOutBack);
    auto tween = rt::Tween::to(self, 0.3, vars);
    rt::Loop::current().juggler().add(tween);
    return tween;
}

std::shared_ptr<rt::Animatable> VCellSelector::playHide() {
    auto self = shared_from_this();
    auto tween = rt::Tween::to(self, 0.2, {{"scaleX", 0.5}, {"scaleY", 0.5}, {"alpha", 0}});
    rt::Loop::current().juggler().add(tween);
    return tween;
}

} // namespace match3
