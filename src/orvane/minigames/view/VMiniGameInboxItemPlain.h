// An inbox row without behaviour of its own: the background over the whole row, the icon at the
// left, the sender over the subject beside it, inside the paddings; a message shown goes through
// the theme's format operations.
#pragma once

#include "orvane/minigames/view/VMiniGameInboxItem.h"
#include "orvane/utils/Value.h"

namespace orvane {

class VMiniGameInboxItemPlain : public VMiniGameInboxItem {
public:
    using VMiniGameInboxItem::VMiniGameInboxItem;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addFrom(const std::shared_ptr<Text>& text) override;
    void addTitle(const std::shared_ptr<Text>& text) override;
    void addIcon(const std::shared_ptr<rt::Texture>& texture) override;
    void showMessage(const std::shared_ptr<MiniGameInboxMessage>& m) override;
    void setData(const Value& value) override { item = value; }
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<Text> from;
    std::shared_ptr<Text> title;
    std::shared_ptr<Image> icon;
    std::shared_ptr<MiniGameInboxMessage> message;
    Value item;

private:
    void place();
};

} // namespace orvane
