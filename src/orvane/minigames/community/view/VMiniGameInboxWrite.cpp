/*
 * Builds a form that edits a message draft. The add methods put the parts in the scroller and lay
 * the form out again, while setup() takes a new draft and rebuilds the chips and search items from
 * it. recipientButtons and recipientOrder change together, and place() follows the order to wrap
 * the chips before it stacks the parts. Callbacks given to child controls hold life_ weakly, so a
 * late one does nothing once the form is gone.
 */
#include "orvane/minigames/community/view/VMiniGameInboxWrite.h"

#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/TextArea.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/loop/Loop.h"

#include <algorithm>

namespace orvane::community {

VMiniGameInboxWrite::VMiniGameInboxWrite(MiniGame* game)
    : orvane::VMiniGameInboxWrite(game), scroller(std::make_shared<Scroller>()),
      recipientsWrapper(std::make_shared<Container>()) {
    scroller->scrollingX = false;
    addChild(scroller);
}

VMiniGameInboxWrite::~VMiniGameInboxWrite() = default;

void VMiniGameInboxWrite::dispose() {
    if (titleAutoComplete) {
        titleAutoComplete->hide();
        titleAutoComplete->dispose();
    }
    orvane::VMiniGameInboxWrite::dispose();
}

void VMiniGameInboxWrite::addRecipientInput(const std::shared_ptr<Input>& input) {
    recipientInput = input;
    scroller->addChild(recipientInput);
    // The chip container joins the scroller only here, together with the search input.
    scroller->addChild(recipientsWrapper);
    attachSearch();
    place();
}

void VMiniGameInboxWrite::addTitleInput(const std::shared_ptr<Input>& input) {
    titleInput = input;
    scroller->addChild(titleInput);
    place();
}

void VMiniGameInboxWrite::addAutoComplete(const std::shared_ptr<InputAutoComplete>& autoComplete) {
    titleAutoComplete = autoComplete;
    if (!titleAutoComplete)
        return;
    titleAutoComplete->itemSearchFormat = [](const Value& item) {
        return item.is_object() && item.contains("name") ? JSONUtils::toText(item["name"]) : std::string();
    };
    std::weak_ptr<int> life = life_;
    titleAutoComplete->signalSelected.add([this, life](const Value& item) {
        if (life.expired() || !item.is_object())
            return;
        MiniGameInboxRecipient chosen;
        chosen.fromJSON(item);
        // setup() writes isGuild beside the fields of toJSON(), so it is read back separately
        // here.
        if (const auto guild = item.find("isGuild"); guild != item.end())
            chosen.isGuild = JSONUtils::toBoolean(*guild);
        if (recipientInput)
            recipientInput->setText("");
        addRecipient(chosen);
    });
    attachSearch();
}

// The input and the list may arrive in either order: both add methods call this, and it attaches
// once both are there. The form must already be owned by a shared_ptr, or shared_from_this()
// throws.
void VMiniGameInboxWrite::attachSearch() {
    if (titleAutoComplete && recipientInput)
        titleAutoComplete->attachTo(recipientInput,
                                    std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()));
}

void VMiniGameInboxWrite::addMessageTextarea(const std::shared_ptr<TextArea>& textArea) {
    messageTextarea = textArea;
    scroller->addChild(messageTextarea);
    place();
}

void VMiniGameInboxWrite::addSend(const std::shared_ptr<Button>& button) {
    send = button;
    std::weak_ptr<int> life = life_;
    send->click = [this, life]() -> Promise<bool> {
        if (life.expired())
            return Promise<bool>::resolvedWith(false);
        return sendMessage();
    };
    scroller->addChild(send);
    place();
}

void VMiniGameInboxWrite::setup(const Data& data) {
    eligible = data.eligible;
    message = data.message;
    sendFn = data.sendFn;
    // The loop runs over a copy because each removal erases from recipientOrder. Only the chips
    // are removed: message is already the new draft, and removeRecipient() would strip recipients
    // from it.
    for (const auto& id : std::vector<std::string>(recipientOrder)) {
        MiniGameInboxRecipient gone(id);
        removeRecipientButton(gone);
    }
    if (message)
        for (const auto& recipient : message->to)
            addRecipientButton(recipient);
    if (titleInput)
        titleInput->setText(message ? message->title() : std::string());
    if (messageTextarea)
        messageTextarea->setText(message ? message->text() : std::string());
    if (titleAutoComplete) {
        Value items = Value::array();
        for (const auto& recipient : eligible) {
            Value item = recipient.toJSON();
            item["isGuild"] = recipient.isGuild;
            items.push_back(std::move(item));
        }
        titleAutoComplete->items = std::move(items);
    }
    place();
}

void VMiniGameInboxWrite::focus() {
    if (messageTextarea)
        messageTextarea->focus();
}

// Gives false without a draft or a send action. The fields are written to the draft before sendFn
// runs and stay there if it fails.
Promise<bool> VMiniGameInboxWrite::sendMessage() {
    if (!message || !sendFn)
        return Promise<bool>::resolvedWith(false);
    if (titleInput)
        message->setTitle(titleInput->text());
    if (messageTextarea)
        message->setText(messageTextarea->text());
    return sendFn(message);
}

void VMiniGameInboxWrite::addRecipient(const MiniGameInboxRecipient& recipient) {
    if (!message || message->hasRecipient(recipient.id))
        return;
    message->to.push_back(recipient);
    addRecipientButton(recipient);
    place();
}

void VMiniGameInboxWrite::removeRecipient(const MiniGameInboxRecipient& recipient) {
    // A copy: the recipient may be one of the draft's.
    const MiniGameInboxRecipient gone = recipient;
    if (message)
        std::erase_if(message->to, [&](const MiniGameInboxRecipient& r) { return r.id == gone.id; });
    removeRecipientButton(gone);
    place();
}

// One chip per id, even if the draft lists an id twice, which keeps the map and the order in step.
// Without a theme the recipient stays in the draft with no chip.
void VMiniGameInboxWrite::addRecipientButton(const MiniGameInboxRecipient& recipient) {
    if (!theme || recipientButtons.count(recipient.id))
        return;
    auto chip = theme->createInboxRecipient(recipient);
    std::weak_ptr<int> life = life_;
    // The id is captured by value, as the recipient passed in need not outlive this call.
    chip->click = [this, life, id = recipient.id] {
        // The chip goes with its recipient: nothing of this closure is read after the removal.
        const MiniGameInboxRecipient gone(id);
        if (!life.expired())
            removeRecipient(gone);
    };
    recipientButtons[recipient.id] = chip;
    recipientOrder.push_back(recipient.id);
    recipientsWrapper->addChild(chip);
}

void VMiniGameInboxWrite::removeRecipientButton(const MiniGameInboxRecipient& recipient) {
    const auto found = recipientButtons.find(recipient.id);
    if (found == recipientButtons.end())
        return;
    const std::string id = recipient.id;
    // Keeps the chip alive past the erase; the timer below then holds it until it is disposed.
    std::shared_ptr<Button> chip = found->second;
    recipientButtons.erase(found);
    std::erase(recipientOrder, id);
    chip->removeFromParent();
    // A chip removed by its own tap is still running its click: disposed once that has returned.
    rt::Loop::current().setTimeout(0, [chip] { chip->dispose(); });
}

void VMiniGameInboxWrite::resize(double width, double height) {
    orvane::VMiniGameInboxWrite::resize(width, height);
    place();
}

void VMiniGameInboxWrite::place() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    scroller->setPosition(0, 0);
    // The chip row wraps at the full width.
    double x = 0, y = 0, rowH = 0;
    for (const auto& id : recipientOrder) {
        const auto& chip = recipientButtons[id];
        // A chip wraps only if it is not the first in its row, so one wider than the form leaves
        // no empty row above it. At width 100, chips of 45, 45 and 30 start at 0 and 49, and the
        // third, which would end at 98 + 30 = 128, opens the next row.
        if (x > 0 && x + chip->w() > width) {
            x = 0;
            y += rowH + CHIP_GAP;
            rowH = 0;
        }
        chip->setPosition(x, y);
        x += chip->w() + CHIP_GAP;
        rowH = std::max(rowH, chip->h());
    }
    recipientsWrapper->resize(width, recipientOrder.empty() ? 0 : y + rowH);
    double top = 0;
    // Each stacked part adds a GAP below itself, so top is already the place of the next one.
    // Missing parts are not stacked and leave no gap.
    const auto stack = [&](rt::DisplayObject* part, double partH) {
        part->setPosition(0, top);
        top += partH + GAP;
    };
    if (recipientInput) {
        recipientInput->setW(width);
        stack(recipientInput.get(), recipientInput->h());
    }
    if (!recipientOrder.empty())
        stack(recipientsWrapper.get(), recipientsWrapper->h());
    if (titleInput) {
        titleInput->setW(width);
        stack(titleInput.get(), titleInput->h());
    }
    if (messageTextarea) {
        messageTextarea->setW(width);
        stack(messageTextarea.get(), messageTextarea->h());
    }
    if (send) {
        send->setPosition(width - send->w(), top);
        top += send->h();
    }
    // The content gets the full stacked height and the scroller the form's own, which is what
    // makes the overflow scrollable.
    scroller->content()->resize(width, top);
    scroller->resize(width, height);
}

} // namespace orvane::community
