/*
 * Places the parts of the game screen from its current size and its top and bottom padding. Each
 * pass computes positions afresh, so update can be called again after any size change.
 */
#include "match3/view/game/games/layouts/LayoutVGameSmartphone.h"

#include "match3/view/game/games/VGame.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Button.h"

#include <cmath>

namespace match3 {

namespace {

using orvane::Container;

// Rounded down to a whole pixel: a part 301 wide in 400 gets 49. A part wider than the screen gets
// a negative x and overhangs both sides.
double centred(double outer, const rt::DisplayObject& part) {
    return std::floor((outer - Container::getWidth(part)) / 2);
}

} // namespace

void LayoutVGameSmartphone::update(bool resize) {
    LayoutVGame::update(resize);
    const double W = vgame->w();
    const double H = vgame->h();
    const orvane::Spacing spacing = vgame->getSpacing();
    const double T = spacing.paddingT;
    const double B = spacing.paddingB;

    if (rt::DisplayObject* background = vgame->vbackground.get()) {
        // The scale returns to 1 first so that the natural height is measured: 1000 on a screen of
        // 800 gives 0.8. Without the reset, a later pass would measure the already scaled height.
        // A height of 0 skips the division.
        background->setScale(1);
        const double height = Container::getHeight(*background);
        if (height > 0)
            background->setScale(H / height);
        background->setX(centred(W, *background));
    }
    if (VGrid* board = vgame->vgrid.get())
        board->setPosition(centred(W, *board), std::floor((H - Container::getHeight(*board)) / 2));
    if (rt::DisplayObject* panel = vgame->vobjectives.get())
        panel->setPosition(centred(W, *panel), 50 + T);
    if (rt::DisplayObject* limit = vgame->vobjectiveLimit.get())
        limit->setPosition(30, 50 + T);
    if (rt::DisplayObject* score = vgame->vobjectiveScore.get())
        score->setPosition(30, 100 + T);
    if (rt::DisplayObject* prompt = vgame->vboosterPrompt.get()) {
        // The width is set before the height is read, so the prompt's bottom edge is placed with
        // the height it has at that width.
        Container::setWidth(*prompt, W);
        prompt->setPosition(0, H - Container::getHeight(*prompt) - B);
    }
    if (rt::DisplayObject* boosters = vgame->vboosters.get())
        boosters->setPosition(centred(W, *boosters), H - Container::getHeight(*boosters) - B);
    if (orvane::Button* options = vgame->voptions.get())
        options->setPosition(10, H - Container::getHeight(*options) - 10 - B);
}

} // namespace match3
