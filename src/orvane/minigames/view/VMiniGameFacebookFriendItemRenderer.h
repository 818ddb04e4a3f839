// A cell of the friend picker: the friend's picture and name with a check box. Declared here with
// its builders; the community library gives the theme its own through the view makers, and
// VMiniGameFacebookFriendItemRendererPlain only holds the parts.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/controls/Button.h"

#include <memory>

namespace orvane {

class VMiniGameFacebookPicture;

class VMiniGameFacebookFriendItemRenderer : public Button, public IInfiniteContainerItem {
public:
    virtual void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& picture) = 0;
    virtual void addUsername(const std::shared_ptr<Text>& text) = 0;
    virtual void addCheck(const std::shared_ptr<Button>& button) = 0;
};

} // namespace orvane
