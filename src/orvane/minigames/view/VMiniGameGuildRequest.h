// A row of the guild's join requests: who asks, their points, and accept and reject buttons over a
// background. Declared here with its builders; the community library gives the theme its own
// through the view makers, and VMiniGameGuildRequestPlain only holds the parts.
#pragma once

#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {

class Button;
class IconLabel;
class Text;

class VMiniGameGuildRequest : public InfiniteContainerItem {
public:
    virtual void addBackground(const std::shared_ptr<rt::DisplayObject>& background) = 0;
    virtual void addLabel(const std::shared_ptr<Text>& text) = 0;
    virtual void addPoints(const std::shared_ptr<IconLabel>& points) = 0;
    virtual void addAccept(const std::shared_ptr<Button>& button) = 0;
    virtual void addReject(const std::shared_ptr<Button>& button) = 0;

    Spacing spacing;
    std::shared_ptr<Text> label;
};

} // namespace orvane
