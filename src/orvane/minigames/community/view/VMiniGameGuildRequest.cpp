/*
 * Turns a tap on a request row's buttons into a call with the guild member the row shows. The list
 * that owns the row sets memberOf, acceptFn and rejectFn; setData then resolves a list item
 * through memberOf and setMember fills the texts.
 */
#include "orvane/minigames/community/view/VMiniGameGuildRequest.h"

#include "orvane/minigames/MiniGameGuildMember.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/StringUtils.h"

namespace orvane::community {

void VMiniGameGuildRequest::addAccept(const std::shared_ptr<Button>& button) {
    VMiniGameGuildRequestPlain::addAccept(button);
    Button* tapped = button.get();
    // The member is read at the tap, not captured, so a row given another item answers for the one
    // it shows now. With no function or no member the tap does nothing.
    button->click = [this, tapped] {
        tapped->stopPropagation();
        if (acceptFn && member)
            acceptFn(member);
    };
}

void VMiniGameGuildRequest::addReject(const std::shared_ptr<Button>& button) {
    VMiniGameGuildRequestPlain::addReject(button);
    Button* tapped = button.get();
    button->click = [this, tapped] {
        tapped->stopPropagation();
        if (rejectFn && member)
            rejectFn(member);
    };
}

void VMiniGameGuildRequest::setData(const Value& item) {
    // Without a resolver, or when it finds no record, the row is emptied.
    setMember(memberOf ? memberOf(item) : nullptr);
}

void VMiniGameGuildRequest::setMember(const std::shared_ptr<MiniGameGuildMember>& shown) {
    member = shown;
    if (label)
        label->setText(member ? member->pseudo : std::string());
    if (points)
        points->setText(member ? StringUtils::numberToText(member->points) : std::string());
    setH(h());
}

} // namespace orvane::community
