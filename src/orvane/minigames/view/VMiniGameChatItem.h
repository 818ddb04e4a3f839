// A row of the guild chat: an optional background and title over its text, inside its spacing.
// Declared here with its builders; the community library gives the theme its own through the view
// makers, and VMiniGameChatItemPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {

class Text;

class VMiniGameChatItem : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;

    virtual void addBackground(const std::shared_ptr<rt::DisplayObject>& background) = 0;
    virtual void addTitle(const std::shared_ptr<Text>& text) = 0;
    virtual void addText(const std::shared_ptr<Text>& text) = 0;

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<Text> title;
    std::shared_ptr<Text> text;
    // Margins and insets around the parts, and the gap between title and text.
    Spacing spacing;
};

} // namespace orvane
