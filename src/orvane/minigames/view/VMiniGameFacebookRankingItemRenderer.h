// A row of the friends ranking: the friend's name, picture and score, or the invitation text for
// an empty place. Declared here with its builders; the community library gives the theme its own
// through the view makers, and VMiniGameFacebookRankingItemRendererPlain only holds the parts.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/controls/Button.h"

#include <memory>
#include <string>

namespace orvane {

class VMiniGameFacebookPicture;

class VMiniGameFacebookRankingItemRenderer : public Button, public IInfiniteContainerItem {
public:
    virtual void addUsername(const std::shared_ptr<Text>& text) = 0;
    virtual void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& picture) = 0;
    virtual void addScore(const std::shared_ptr<IconLabel>& score) = 0;

    std::string inviteText;
};

} // namespace orvane
