/*
 * Keeps a scrolling list in step with a chat's items. The list holds small keys that carry an
 * item's id, while the items sit in a map beside it; rows and pools resolve a key through the
 * view, so the map is filled before the list is touched. Binding a chat drops the old
 * subscriptions, rebuilds map and list, then subscribes again. Posting runs apart from this: it
 * empties the input and hands the text out, and a new line reaches the list through the chat's
 * signals, not from the send itself.
 */
#include "orvane/minigames/community/view/VMiniGameChat.h"

#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/view/VMiniGameChatItem.h"
#include "orvane/minigames/view/MiniGameChatItem.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/animations/OnceAnimationShake.h"
#include "orvane/scene/containers/InfiniteDynamicListInverted.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane::community {

VMiniGameChat::VMiniGameChat(MiniGame* game) : orvane::VMiniGameChat(game) {
    list = std::make_shared<InfiniteDynamicListInverted>(
        [this](const Value& value) -> InfiniteDynamicList::Pool& { return poolOf(value); }, ROW_GAP);
    addChild(list);
}

// The chat is shared and may outlive the view, while its slots hold a bare this, so they have to
// go first.
VMiniGameChat::~VMiniGameChat() {
    unfollow();
}

void VMiniGameChat::addInput(const std::shared_ptr<Input>& i) {
    // An input that is replaced must lose its handler, or Enter in the old one would still send.
    if (input && keyUp_)
        input->signalKeyUp().remove(keyUp_);
    input = i;
    addChild(input);
    keyUp_ = input->signalKeyUp().add([this] {
        const auto& event = input->inputText()->keyEvent;
        if (event && event->keyCode() == KEY_ENTER)
            send();
    });
    place();
}

void VMiniGameChat::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    addChild(submit);
    submit->click = [this] { return send(); };
    place();
}

void VMiniGameChat::addItem(const Item& item) {
    if (!item)
        return;
    // Stored before the list hears of the key, because choosing a pool for the row looks the item
    // up here.
    items_[item->id] = item;
    list->addItem(keyOf(item));
    list->tail(SCROLL_TIME);
}

void VMiniGameChat::setup(const Data& data) {
    // Runs before chat is overwritten: the slot ids belong to the old chat and can be removed only
    // from that one.
    unfollow();
    chat = data.chat;
    postFn = data.postFn;
    items_.clear();
    Value values = Value::array();
    if (chat) {
        for (const auto& item : chat->items) {
            if (!item)
                continue;
            items_[item->id] = item;
            values.push_back(keyOf(item));
        }
    }
    list->setItems(values);
    list->tail();
    follow();
}

void VMiniGameChat::cleanup() {
    unfollow();
    orvane::VMiniGameChat::cleanup();
}

void VMiniGameChat::follow() {
    if (!chat)
        return;
    added_ = chat->signalItemAdded.add([this](const Item& item) { addItem(item); });
    removed_ = chat->signalItemRemoved.add([this](const Item& item) {
        if (!item)
            return;
        // The map entry goes last, so the key still resolves while the list drops its row.
        list->removeItem(keyOf(item));
        items_.erase(item->id);
    });
    updated_ = chat->signalItemUpdated.add([this](const Item& item) {
        if (!item)
            return;
        // The key holds nothing but the id, so it is the same before and after the change; the new
        // content is reached through the map.
        items_[item->id] = item;
        list->updateItem(keyOf(item));
    });
}

void VMiniGameChat::unfollow() {
    if (!chat)
        return;
    chat->signalItemAdded.remove(added_);
    chat->signalItemRemoved.remove(removed_);
    chat->signalItemUpdated.remove(updated_);
    added_ = removed_ = updated_ = 0;
}

Value VMiniGameChat::keyOf(const Item& item) {
    return Value{{"id", item->id}};
}

VMiniGameChat::Item VMiniGameChat::itemOf(const Value& value) const {
    if (!value.is_object() || !value.contains("id"))
        return nullptr;
    const auto found = items_.find(JSONUtils::toUint(value["id"]));
    return found == items_.end() ? nullptr : found->second;
}

// A key with no item in the map is treated as a plain MiniGameChatItem, so the list gets a pool
// for it too. When the theme offers no factory, the pool's maker returns null instead of a row.
InfiniteDynamicList::Pool& VMiniGameChat::poolOf(const Value& value) {
    static const MiniGameChatItem unknown;
    const Item item = itemOf(value);
    const MiniGameChatItem& shown = item ? *item : unknown;
    const std::type_index kind(typeid(shown));
    auto& pool = pools_[kind];
    if (!pool) {
        // One pool per kind of row, made empty on first use; rows find their item through the view.
        MiniGameTheme::ChatItemFactory factory = theme ? theme->getChatItemFactory(shown) : nullptr;
        // Rows can be asked for data after the view has gone. life_ is the last member declared,
        // so it expires before the other members are destroyed, and the check guards the bare
        // this.
        std::weak_ptr<int> life = life_;
        pool = std::make_unique<InfiniteDynamicList::Pool>([this, factory, life]() -> std::shared_ptr<Container> {
            auto row = factory ? factory() : nullptr;
            if (auto own = std::dynamic_pointer_cast<VMiniGameChatItem>(row)) {
                own->itemOf = [this, life](const Value& v) { return life.expired() ? nullptr : itemOf(v); };
                return own;
            }
            return row;
        });
    }
    return *pool;
}

// The input is emptied before the post is made, and posting_ turns further calls away until the
// promise settles. Either outcome clears the flag; a rejection also restores the text captured
// here. If the view has died meanwhile, both handlers leave it alone.
Promise<void> VMiniGameChat::send() {
    if (!postFn || posting_ || !input)
        return {};
    const std::string text = input->text();
    input->setText("");
    posting_ = true;
    std::weak_ptr<int> life = life_;
    return postFn(text).then(
        [this, life](const Value&) {
            if (!life.expired())
                posting_ = false;
        },
        [this, life, text](const Reason&) {
            if (life.expired())
                return;
            posting_ = false;
            input->setText(text);
            if (!shake_)
                shake_ = std::make_shared<OnceAnimationShake>(input);
            shake_->play();
        });
}

void VMiniGameChat::resize(double width, double height) {
    orvane::VMiniGameChat::resize(width, height);
    place();
}

// The bottom bar takes the button's height, or the input's when there is no button, and the list
// gets the rest. With a height of 600, a button of 100 by 60 and a gap of 10, the list is 530 high
// and the bar starts at 540; at a width of 400 the input is 400 - 100 - 10 = 290 wide.
void VMiniGameChat::place() {
    const double width = w() > 0 ? w() : 0;
    const double height = h() > 0 ? h() : 0;
    const double gap = spacing.gap;
    const double barH = submit ? submit->h() : (input ? input->h() : 0);
    const double listH = std::max(0.0, height - barH - gap);
    list->setPosition(0, 0);
    list->resize(width, listH);
    // Heights measured at another width no longer hold: the rows are measured again at this one.
    if (width != measuredWidth_ && list->items()) {
        // Stays at its old value while the list has no items, so the measuring happens on a later
        // placement. The initial -1 matches no real width.
        measuredWidth_ = width;
        // A copy, since setItems replaces the very value that items() points to.
        const Value shown = *list->items();
        list->setItems(shown);
    }
    list->tail();
    const double submitW = submit ? submit->w() : 0;
    if (submit)
        submit->setPosition(width - submitW, listH + gap);
    if (input) {
        input->setPosition(0, listH + gap);
        input->resize(std::max(0.0, width - submitW - (submit ? gap : 0)), barH);
    }
}

} // namespace orvane::community
