// A tile of the friends ranking: the place and first name, the friend's picture and the score; or,
// for a slot without a ranked person, the invitation text over the default picture. A tile higher
// than wide stacks name, picture and score; any other puts the picture at the left and the name
// over the score beside it.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRankingItemRendererPlain.h"

namespace orvane {
class FacebookRankingItem;
}

namespace orvane::community {

class VMiniGameFacebookRankingItemRenderer : public VMiniGameFacebookRankingItemRendererPlain {
public:
    VMiniGameFacebookRankingItemRenderer();

    // A ranking item's record (FacebookRankingItem::toRecord) shows the person; anything else an
    // empty slot.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

protected:
    // Writes the item's score into the score label, by default as plain decimal text.
    virtual void setScore(const FacebookRankingItem& item);
    void layout();
};

} // namespace orvane::community
