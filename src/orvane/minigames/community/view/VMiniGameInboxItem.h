// One row of the inbox: the sender ("Server" for the server's own messages) over the title, beside
// an optional icon, drawn faded once the message has been read. A list item is the message's place
// in the member's inbox.
#pragma once

#include "orvane/minigames/view/VMiniGameInboxItem.h"

#include <functional>
#include <memory>

namespace orvane {

class Image;

namespace community {

class VMiniGameInboxItem : public orvane::VMiniGameInboxItem {
public:
    using MessageOf = std::function<std::shared_ptr<MiniGameInboxMessage>(const Value& value)>;
    static constexpr const char* SERVER = "Server";

    using orvane::VMiniGameInboxItem::VMiniGameInboxItem;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addFrom(const std::shared_ptr<Text>& text) override;
    void addTitle(const std::shared_ptr<Text>& text) override;
    void addIcon(const std::shared_ptr<rt::Texture>& texture) override;
    void showMessage(const std::shared_ptr<MiniGameInboxMessage>& m) override;
    // A message's place in the game member's inbox, or what messageOf makes of it; anything else
    // empties the texts.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    MessageOf messageOf;
    std::shared_ptr<MiniGameInboxMessage> message;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Text> from;
    std::shared_ptr<Text> title;

private:
    void place();
};

} // namespace community
} // namespace orvane
