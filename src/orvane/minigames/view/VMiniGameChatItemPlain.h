// A chat row without behaviour of its own: the background over the whole row, the title at the
// top and the text under it (at the top when there is no title); its height follows them.
#pragma once

#include "orvane/minigames/view/VMiniGameChatItem.h"

namespace orvane {

class VMiniGameChatItemPlain : public VMiniGameChatItem {
public:
    using VMiniGameChatItem::VMiniGameChatItem;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addTitle(const std::shared_ptr<Text>& t) override;
    void addText(const std::shared_ptr<Text>& t) override;
    void setW(double value) override;

    // Places the parts again, after a text changed.
    void place();
};

} // namespace orvane
