/*
 * Runs a two-pane inbox inside one scroller that slides sideways between the list and an opened
 * message. The back button's visibility doubles as the state: while it is visible, the message
 * pane is the one kept in view. List items are indexes into the member's inbox, resolved to
 * messages only when tapped. The add methods may come in any order, as each one lays out again
 * whatever is there, and setup supplies the member and the functions to call.
 */
#include "orvane/minigames/community/view/VMiniGameInbox.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace orvane::community {

VMiniGameInbox::VMiniGameInbox(MiniGame* game)
    : orvane::VMiniGameInbox(game), menu(std::make_shared<Container>()), scroller(std::make_shared<Scroller>()) {
    spacing.gap = 20;
    // Both directions start off, so a drag cannot move between the panes; only showMessage and
    // showInbox do that. Vertical scrolling is turned on while a message is open.
    scroller->scrollingX = false;
    scroller->scrollingY = false;
    addChild(menu);
    addChild(scroller);
}

VMiniGameInbox::~VMiniGameInbox() = default;

void VMiniGameInbox::dispose() {
    if (message)
        message->dispose();
    message.reset();
    orvane::VMiniGameInbox::dispose();
}

void VMiniGameInbox::addWrite(const std::shared_ptr<Button>& button) {
    write = button;
    // The handler holds a weak pointer to life_, which expires with this view. A button that
    // outlives the view then finds it expired and does not touch the captured this.
    std::weak_ptr<int> life = life_;
    write->click = [this, life] {
        if (!life.expired() && data.writeFn)
            data.writeFn();
    };
    menu->addChild(write);
    place();
}

void VMiniGameInbox::addBack(const std::shared_ptr<Button>& button) {
    back = button;
    back->setVisible(false);
    std::weak_ptr<int> life = life_;
    back->click = [this, life]() -> Promise<bool> {
        if (life.expired())
            return Promise<bool>::resolvedWith(false);
        return showInbox();
    };
    menu->addChild(back);
    place();
}

void VMiniGameInbox::addList(const std::shared_ptr<InfiniteList>& l) {
    list = l;
    std::weak_ptr<int> life = life_;
    list->signalClick.add([this, life] {
        if (life.expired() || !list)
            return;
        const Value* chosen = list->selectedItem();
        // The message is looked up before the selection is cleared, as chosen points at the list's
        // own item and may not be valid afterwards.
        const Message m = chosen && chosen->is_number() ? messageAt(JSONUtils::toUint(*chosen)) : nullptr;
        // A later tap on the same row opens it again.
        list->setSelectedIndex(-1);
        if (m)
            showMessage(m);
    });
    scroller->addChild(list);
    refresh();
    place();
}

void VMiniGameInbox::setup(const Data& d) {
    data = d;
    refresh();
}

VMiniGameInbox::Message VMiniGameInbox::messageAt(std::size_t index) const {
    const auto inbox = data.member ? data.member->inbox : nullptr;
    // No member, no inbox or an index past the end all give no message.
    return inbox && index < inbox->messages.size() ? inbox->messages[index] : nullptr;
}

void VMiniGameInbox::refresh() {
    if (!list)
        return;
    const auto inbox = data.member ? data.member->inbox : nullptr;
    auto items = std::make_shared<Value>(Value::array());
    for (std::size_t i = 0; inbox && i < inbox->messages.size(); ++i)
        items->push_back(i);
    // Equal indexes do not mean equal messages: with 3 messages before and after, both arrays are
    // 0, 1, 2 although a message may have been read since. The rows are therefore updated in
    // place, and the items are replaced only when their number has changed.
    if (list->items() && *list->items() == *items)
        list->updateItems();
    else
        list->setItems(std::move(items));
}

Promise<bool> VMiniGameInbox::showMessage(const Message& m) {
    if (!m || !theme)
        return Promise<bool>::resolvedWith(false);
    // Cleared on the message itself; its row in the list catches up at the refresh in showInbox.
    m->isNew = false;
    // One message view exists at a time. The previous one stays after showInbox, so that it can
    // still be seen sliding out, and is removed here when the next is opened.
    if (message) {
        message->removeFromParent();
        message->dispose();
        message.reset();
    }
    message = std::dynamic_pointer_cast<VMiniGameInboxMessage>(theme->createInboxMessage(m.get()));
    if (!message)
        return Promise<bool>::resolvedWith(false);
    VMiniGameInboxMessage::Data shown;
    shown.message = m;
    shown.replyFn = data.replyFn;
    message->setup(shown);
    scroller->addChild(message);
    // Called before the back button is shown, so that coming from the list the content is not
    // moved at once and the slide starts from the list pane.
    placeMessage();
    scroller->scrollingY = true;
    if (back)
        back->setVisible(true);
    auto tween = scroller->scrollTo(-w(), 0, SLIDE_TIME, rt::ease::easeInOutCubic);
    return Promise<bool>::delayTween(tween, true);
}

Promise<bool> VMiniGameInbox::showInbox() {
    refresh();
    // Hidden before the slide starts, so that a resize on the way does not put the content back on
    // the message pane.
    if (back)
        back->setVisible(false);
    scroller->scrollingY = false;
    auto tween = scroller->scrollTo(0, 0, SLIDE_TIME, rt::ease::easeInOutCubic);
    return Promise<bool>::delayTween(tween, true);
}

void VMiniGameInbox::resize(double width, double height) {
    orvane::VMiniGameInbox::resize(width, height);
    place();
}

void VMiniGameInbox::place() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    // The write button sets the menu's height, and back does so only when there is no write
    // button. With a height of 80 and a gap of 20 the scroller starts at 100; with neither button
    // it starts at 0, without the gap.
    const double menuH = write ? write->h() : (back ? back->h() : 0);
    menu->resize(width, menuH);
    if (back)
        back->setPosition(0, 0);
    if (write)
        write->setPosition(width - write->w(), 0);
    const double top = menuH > 0 ? menuH + spacing.gap : 0;
    scroller->setPosition(0, top);
    const double paneH = std::max(0.0, height - top);
    scroller->resize(width, paneH);
    if (list) {
        list->setPosition(0, 0);
        list->resize(width, paneH);
    }
    placeMessage();
}

void VMiniGameInbox::placeMessage() {
    const double width = std::max(0.0, w());
    const double paneH = scroller->h();
    double contentH = paneH;
    if (message) {
        message->setPosition(width, 0);
        message->resize(width, paneH);
        // A message taller than the pane makes the content taller, which gives the vertical
        // scrolling its range; a shorter one still fills the pane.
        contentH = std::max(paneH, message->contentHeight());
    }
    // Two panes wide: at a width of 400 the content is 800, the list lies at 0 and the message at
    // 400, and a content x of -400 shows the message.
    scroller->content()->resize(2 * width, contentH);
    // The pane shown stays in view.
    if (message && back && back->visible())
        scroller->content()->setX(-width);
    scroller->update();
}

} // namespace orvane::community
