// The guild chat: the rows of its entries, each made by the theme's row factory for that entry, an
// input and a submit button. Declared here with its builders; the community library gives the
// theme its own through the view makers, and VMiniGameChatPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {

class Button;
class Input;
class MiniGameChatItem;
class VMiniGameChatItem;

class VMiniGameChat : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;

    virtual void addInput(const std::shared_ptr<Input>& input) = 0;
    virtual void addSubmit(const std::shared_ptr<Button>& button) = 0;
    // A row for the entry, from the theme's getChatItemFactory.
    virtual void addItem(const std::shared_ptr<MiniGameChatItem>& item) = 0;

    Spacing spacing;
};

} // namespace orvane
