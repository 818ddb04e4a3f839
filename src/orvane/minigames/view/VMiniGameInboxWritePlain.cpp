/*
 * Arranges the message form in one column and keeps the suggestions tied to the recipient field.
 * resize() walks down with a running y, wraps the recipient chips into rows and skips parts that
 * are not there. Inputs and the send button are placed at the next resize(), whereas
 * addRecipient() lays out the form itself.
 */
#include "orvane/minigames/view/VMiniGameInboxWritePlain.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/TextArea.h"

namespace orvane {

namespace {
constexpr double kGap = 10;
}

void VMiniGameInboxWritePlain::addRecipientInput(const std::shared_ptr<Input>& input) {
    recipientInput = input;
    addChild(recipientInput);
    // Attaching needs both the field and the suggestions, so whichever builder runs second does
    // it. shared_from_this() requires this form to be held by a shared_ptr already.
    if (autoComplete)
        autoComplete->attachTo(recipientInput,
                               std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()));
}

void VMiniGameInboxWritePlain::addTitleInput(const std::shared_ptr<Input>& input) {
    titleInput = input;
    addChild(titleInput);
}

void VMiniGameInboxWritePlain::addAutoComplete(const std::shared_ptr<InputAutoComplete>& a) {
    autoComplete = a;
    if (autoComplete && recipientInput)
        autoComplete->attachTo(recipientInput,
                               std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()));
}

void VMiniGameInboxWritePlain::addMessageTextarea(const std::shared_ptr<TextArea>& t) {
    textArea = t;
    addChild(textArea);
}

void VMiniGameInboxWritePlain::addSend(const std::shared_ptr<Button>& button) {
    send = button;
    addChild(send);
}

void VMiniGameInboxWritePlain::addRecipient(const MiniGameInboxRecipient& recipient) {
    if (!theme)
        return;
    recipients.push_back(theme->createInboxRecipient(recipient));
    addChild(recipients.back());
    // A new chip can start another row and push down what follows.
    resize(w(), h());
}

void VMiniGameInboxWritePlain::resize(double width, double height) {
    VMiniGameInboxWrite::resize(width, height);
    double y = 0;
    if (recipientInput) {
        recipientInput->setPosition(0, y);
        recipientInput->setW(width);
        y += recipientInput->h() + kGap;
    }
    double x = 0, rowH = 0;
    for (const auto& chip : recipients) {
        // The x > 0 test lets a chip wider than the form keep a row of its own. At width 200,
        // chips 90, 90 and 60 wide go to x 0 and 100, then to 0 on the next row.
        if (x > 0 && x + chip->w() > width) {
            x = 0;
            y += rowH + kGap;
            rowH = 0;
        }
        chip->setPosition(x, y);
        x += chip->w() + kGap;
        rowH = std::max(rowH, chip->h());
    }
    if (rowH > 0)
        y += rowH + kGap;
    // Casting a null pointer gives null, so a missing text area is skipped below.
    for (const std::shared_ptr<Input>& part : {titleInput, std::static_pointer_cast<Input>(textArea)}) {
        if (!part)
            continue;
        part->setPosition(0, y);
        part->setW(width);
        y += part->h() + kGap;
    }
    if (send)
        send->setPosition(width - send->w(), y);
    // The suggestions start right under the field, where the chips do too, and take no room in the
    // column.
    if (autoComplete && recipientInput) {
        autoComplete->setPosition(0, recipientInput->y() + recipientInput->h());
        autoComplete->setW(width);
    }
}

} // namespace orvane
