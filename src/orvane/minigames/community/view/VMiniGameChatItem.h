// One row of the guild chat: the parts the theme's row factory gave it (background, title, text)
// showing one chat item, placed inside the row's spacing; its height follows its texts.
#pragma once

#include "orvane/minigames/view/VMiniGameChatItem.h"
#include "orvane/scene/containers/IInfiniteContainerItem.h"

#include <functional>
#include <memory>

namespace orvane {

class MiniGameChatItem;

namespace community {

class VMiniGameChatItem : public orvane::VMiniGameChatItem, public IInfiniteContainerItem {
public:
    // The chat item a list item stands for.
    using ItemOf = std::function<std::shared_ptr<MiniGameChatItem>(const Value& value)>;

    using orvane::VMiniGameChatItem::VMiniGameChatItem;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addTitle(const std::shared_ptr<Text>& t) override;
    void addText(const std::shared_ptr<Text>& t) override;

    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value& value) override;
    // Shows the item's title and text and takes the height they need.
    void setItem(const std::shared_ptr<MiniGameChatItem>& shown);

    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<MiniGameChatItem> item;
    ItemOf itemOf;
    InfiniteContainer* list = nullptr;

private:
    void placeX();
    void placeY();
    double measure() const;
};

} // namespace community
} // namespace orvane
