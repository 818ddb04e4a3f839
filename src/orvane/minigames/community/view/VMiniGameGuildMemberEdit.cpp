/*
 * Builds the form for one guild member's rights and feeds it from a data record. The constructor
 * makes the controls once from the game's theme and throws when there is none, so the rest of the
 * class can use them unchecked. A later setup call fills the same controls for a member, and can
 * be repeated for another. The choice is not written to the member here: selectedRights reads it
 * out of the select.
 */
#include "orvane/minigames/community/view/VMiniGameGuildMemberEdit.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameGuildMember.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvane::community {

VMiniGameGuildMemberEdit::VMiniGameGuildMemberEdit(MiniGame* game) : orvane::VMiniGameGuildMemberEdit(game) {
    if (!theme)
        throw std::logic_error("VMiniGameGuildMemberEdit: the game has no shell theme");
    rights = theme->createSelect();
    // A null level, as setup gives when there is no member, shows as empty text. Any other level
    // is appended to the language key, so each level offered needs its own entry there.
    rights->setFormatText([game](const Value& level) {
        return level.is_null() ? std::string() : game->lang.t("lib.guilds.rights." + JSONUtils::toText(level));
    });
    rightsText = theme->createText();
    auto format = rightsText->format();
    format.setHorizontalAlign("left");
    rightsText->setFormat(format);
    rightsText->setAutoSizeV(true);
    rightsText->setText(game->lang.t("lib.guilds.rights.details"));

    buttons = std::make_shared<Container>();
    buttons->layout = std::make_shared<LayoutHorizontal>(buttons.get(), BUTTONS_GAP);
    kick = theme->createButtonCancel(game->lang.t("lib.guilds.kick"));
    submit = theme->createButtonMain(game->lang.t("lib.general.submit"));
    // Both handlers look up their function at the tap, so the ones given to setup after
    // construction are the ones called.
    kick->click = [this] { return kickFn ? kickFn() : Promise<void>(); };
    submit->click = [this] { return submitFn ? submitFn() : Promise<void>(); };
    buttons->addChild(kick);
    buttons->addChild(submit);

    addChild(rights);
    addChild(rightsText);
    addChild(buttons);
    layout = std::make_shared<LayoutVertical>(this, GAP);
}

void VMiniGameGuildMemberEdit::setup(const Data& data) {
    rightsMax = data.rightsMax;
    member = data.member;
    submitFn = data.submitFn;
    kickFn = data.kickFn;
    Value levels = Value::array();
    // The upper bound is included: a rightsMax of 2 offers 0, 1 and 2, and a rightsMax of 0 still
    // offers level 0.
    for (std::uint32_t level = 0; level <= rightsMax; ++level)
        levels.push_back(level);
    rights->setValues(std::move(levels));
    rights->setValue(member ? Value(member->rights) : Value());
    const auto& me = game->member ? game->member->me() : nullptr;
    // Ids are compared, not pointers, since the same player may be held in two records. When the
    // player's own record or its id is not known, self is false and kick stays enabled for the
    // member shown.
    const bool self = member && me && me->memberId && *me->memberId == member->memberId;
    kick->setEnabled(member && !self);
}

std::uint32_t VMiniGameGuildMemberEdit::selectedRights() const {
    return JSONUtils::toUint(rights->value());
}

void VMiniGameGuildMemberEdit::resize(double width, double height) {
    orvane::VMiniGameGuildMemberEdit::resize(width, height);
    rights->setW(width);
    rightsText->setWidth(width);
    // The two buttons share what the gap leaves, rounded down to whole units: a width of 501 gives
    // floor(481 / 2) = 240 each. A width below the gap gives 0, not a negative size.
    const double buttonW = std::floor(std::max(0.0, width - BUTTONS_GAP) / 2);
    kick->setW(buttonW);
    submit->setW(buttonW);
    buttons->resize(width, std::max(kick->h(), submit->h()));
    buttons->layout->update();
    layout->update();
}

} // namespace orvane::community
