/*
 * Arranges the parts of a ranking row around its name. The builders and the size setters all end
 * in place, which recomputes the whole row from the parts present, so the order of adding does not
 * matter. The data plays no part in the layout.
 */
#include "orvane/minigames/view/VMiniGameFacebookRankingItemRendererPlain.h"

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include <algorithm>

namespace orvane {

void VMiniGameFacebookRankingItemRendererPlain::addUsername(const std::shared_ptr<Text>& text) {
    username = text;
    addChild(username);
    place();
}

void VMiniGameFacebookRankingItemRendererPlain::addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) {
    picture = p;
    addChild(picture);
    place();
}

void VMiniGameFacebookRankingItemRendererPlain::addScore(const std::shared_ptr<IconLabel>& s) {
    score = s;
    addChild(score);
    place();
}

void VMiniGameFacebookRankingItemRendererPlain::setW(double value) {
    // The base stores the width first, because place reads it back through w().
    VMiniGameFacebookRankingItemRenderer::setW(value);
    place();
}

void VMiniGameFacebookRankingItemRendererPlain::setH(double value) {
    VMiniGameFacebookRankingItemRenderer::setH(value);
    place();
}

void VMiniGameFacebookRankingItemRendererPlain::place() {
    // Picture and score each take their width plus a gap from their side. With w() 400, side
    // paddings 10, gap 10, a picture of 60 and a score of 80, the name runs from 80 to 300.
    double left = paddingL;
    double right = w() - paddingR;
    if (picture) {
        picture->setPosition(left, Spacing::integerHalf(h() - picture->height()));
        left += picture->width() + gap;
    }
    if (score) {
        right -= score->w();
        score->setPosition(right, Spacing::integerHalf(h() - score->h()));
        right -= gap;
    }
    if (username) {
        // The width never drops below 0, even when picture and score overlap.
        username->setWidth(std::max(0.0, right - left));
        username->setPosition(left, Spacing::integerHalf(h() - username->height()));
    }
}

} // namespace orvane
