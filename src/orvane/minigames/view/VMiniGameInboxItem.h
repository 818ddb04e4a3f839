// A row of the inbox: sender, subject and icon over a background, styled by the theme's format
// operations for the message it shows. Declared here with its builders; the community library
// gives the theme its own through the view makers, and VMiniGameInboxItemPlain only holds the
// parts.
#pragma once

#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace rt {
class Texture;
}

namespace orvane {

class Image;
class MiniGameInboxMessage;
class MiniGameTheme;
class Text;

class VMiniGameInboxItem : public InfiniteContainerItem {
public:
    explicit VMiniGameInboxItem(std::shared_ptr<MiniGameTheme> theme) : theme(std::move(theme)) {}

    virtual void addBackground(const std::shared_ptr<rt::DisplayObject>& background) = 0;
    virtual void addFrom(const std::shared_ptr<Text>& text) = 0;
    virtual void addTitle(const std::shared_ptr<Text>& text) = 0;
    virtual void addIcon(const std::shared_ptr<rt::Texture>& texture) = 0;
    // Shows the message, through the theme's three format operations.
    virtual void showMessage(const std::shared_ptr<MiniGameInboxMessage>& message) = 0;

    const std::shared_ptr<MiniGameTheme> theme;
    Spacing spacing;
};

} // namespace orvane
