/*
 * Fills a ranking tile from a record and places its name, picture and score. Data flows through
 * setData, which writes the labels and then calls layout; setW and setH also end in layout, so
 * positions always follow the latest content and size. The labels and the picture may each be
 * absent, so every use is guarded.
 */
#include "orvane/minigames/ranking/view/VMiniGameFacebookRankingItemRenderer.h"

#include "orvane/minigames/ranking/FacebookRankingItem.h"
#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvane::community {

VMiniGameFacebookRankingItemRenderer::VMiniGameFacebookRankingItemRenderer() {
    inviteText = "!Invite Friends";
}

void VMiniGameFacebookRankingItemRenderer::setData(const Value& value) {
    item = value;
    const std::optional<FacebookRankingItem> ranked = FacebookRankingItem::fromRecord(value);
    if (ranked) {
        if (username)
            username->setText(std::to_string(ranked->position) + ". " + ranked->friend_.firstName());
        if (picture)
            picture->setFriend(ranked->friend_);
        // Goes through the virtual setScore, so a subclass can change the score's format without
        // repeating setData.
        setScore(*ranked);
        // A tile reused after an empty slot still has its score hidden, so it must be shown again.
        if (score)
            score->setVisible(true);
    } else {
        // A friend without an id shows the default picture and loads nothing.
        if (picture)
            picture->setFriend(FacebookFriend());
        if (username)
            username->setText(inviteText);
        if (score)
            score->setVisible(false);
    }
    // Must come last: layout reads the score's visibility and the name's height, both of which may
    // just have changed.
    layout();
}

void VMiniGameFacebookRankingItemRenderer::setScore(const FacebookRankingItem& ranked) {
    if (score)
        score->setText(Text::numberText(ranked.score));
}

void VMiniGameFacebookRankingItemRenderer::setW(double value) {
    VMiniGameFacebookRankingItemRendererPlain::setW(value);
    layout();
}

void VMiniGameFacebookRankingItemRenderer::setH(double value) {
    VMiniGameFacebookRankingItemRendererPlain::setH(value);
    layout();
}

void VMiniGameFacebookRankingItemRenderer::layout() {
    // Clamped because paddings wider than the tile would give a negative width: 10 wide with 8 on
    // both sides gives 0, not -6.
    const double innerW = std::max(0.0, w() - paddingL - paddingR);
    const double innerR = w() - paddingR;
    const bool scoreShown = score && score->visible();
    // A square tile is not stacked; it takes the side-by-side branch below.
    if (w() < h()) {
        // Stacked: the name at the top, the picture in the middle, the score at the bottom.
        if (username) {
            username->setWidth(innerW);
            username->setPosition(paddingL, paddingT);
        }
        if (picture)
            picture->setPosition(std::round((w() - picture->width()) / 2), std::round((h() - picture->height()) / 2));
        if (score) {
            score->setW(innerW);
            score->setPosition(paddingL, h() - paddingB - score->h());
        }
        return;
    }
    double left = paddingL;
    if (picture) {
        picture->setPosition(paddingL, std::round((h() - picture->height()) / 2));
        left = paddingL + picture->width() + gap;
    }
    // With a width of 200, paddings of 10, a picture 40 wide and a gap of 5, left is 55 and the
    // text gets 135.
    const double textW = std::max(0.0, innerR - left);
    const double nameH = username ? username->height() : 0;
    const double scoreH = scoreShown ? score->h() : 0;
    // The gap counts only when both texts show, so a name without a score is centred alone. In a
    // height of 60, a name of 20, a gap of 5 and a score of 15 make 40: the name starts at 10, the
    // score at 35.
    const double together = nameH + (scoreShown && username ? gap : 0) + scoreH;
    double y = std::round((h() - together) / 2);
    if (username) {
        username->setWidth(textW);
        username->setPosition(left, y);
        y += nameH + gap;
    }
    if (score) {
        score->setW(textW);
        score->setPosition(left, y);
    }
}

} // namespace orvane::community
