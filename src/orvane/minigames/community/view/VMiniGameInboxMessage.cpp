/*
 * Shows one inbox message and computes its layout. The add methods keep each part and attach it as
 * a child, setup() fills the parts from the message, and setup() and resize() both end in place(),
 * which sets the positions and the content height. Adding a part lays nothing out, so it waits for
 * the next setup() or resize(). Parts may be missing: setup() and place() test for each one.
 */
#include "orvane/minigames/community/view/VMiniGameInboxMessage.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace orvane::community {

namespace {

// The index is capped at the child count, so a background can be added while the container is
// still empty.
void putBehind(rt::DisplayObjectContainer& parent, const std::shared_ptr<rt::DisplayObject>& b, int at) {
    if (b)
        parent.addChildAt(b, std::min(at, parent.numChildren()));
}

} // namespace

void VMiniGameInboxMessage::addHeaderBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    headerBackground = b;
    putBehind(*this, b, 0);
}

void VMiniGameInboxMessage::addBodyBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    bodyBackground = b;
    // Slot 1 keeps it above the header background and below the texts added earlier.
    putBehind(*this, b, headerBackground ? 1 : 0);
}

void VMiniGameInboxMessage::addFrom(const std::shared_ptr<Text>& t) {
    from = t;
    addChild(from);
}

void VMiniGameInboxMessage::addTo(const std::shared_ptr<Text>& t) {
    to = t;
    to->setAutoSizeV(true);
    addChild(to);
}

void VMiniGameInboxMessage::addDetails(const std::shared_ptr<Text>& t) {
    details = t;
    // The width follows the text, as place() aligns the date by its right edge.
    details->setAutoSizeH(true);
    addChild(details);
}

void VMiniGameInboxMessage::addTitle(const std::shared_ptr<Text>& t) {
    title = t;
    title->setAutoSizeV(true);
    addChild(title);
}

void VMiniGameInboxMessage::addText(const std::shared_ptr<Text>& t) {
    text = t;
    text->setAutoSizeV(true);
    addChild(text);
}

void VMiniGameInboxMessage::addReply(const std::shared_ptr<Button>& button) {
    reply = button;
    // The view owns the button, so the click holds it weakly to avoid a cycle. A shared_ptr must
    // already own the view, else the click does nothing.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    reply->click = [this, weak] {
        if (!weak.expired() && data.replyFn && data.message)
            data.replyFn(data.message);
    };
    addChild(reply);
}

std::string VMiniGameInboxMessage::dateText(double ms) {
    // Rounded down, so times before 1970 stay in their own second: -1500 ms gives -2, not -1.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    char out[64];
    std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    return out;
}

void VMiniGameInboxMessage::setup(const Data& d) {
    data = d;
    const auto& m = data.message;
    const Lang* lang = game ? &game->lang : nullptr;
    // Without a game the labels are empty and the names still show.
    const auto t = [lang](const char* key) { return lang ? lang->t(key) : std::string(); };
    const bool hasSender = m && m->from;
    if (from) {
        // place() goes by visibility: an emptied but visible line would still take up a gap.
        from->setVisible(hasSender);
        from->setText(hasSender ? t("lib.inbox.from") + m->from->name : std::string());
    }
    if (reply)
        reply->setVisible(hasSender);
    const bool hasRecipients = m && !m->to.empty();
    if (to) {
        std::string names;
        for (std::size_t i = 0; hasRecipients && i < m->to.size(); ++i)
            names += (i ? ", " : "") + m->to[i].name;
        to->setVisible(hasRecipients);
        to->setText(hasRecipients ? t("lib.inbox.to") + names : std::string());
    }
    if (details)
        details->setText(m ? t("lib.inbox.date") + dateText(m->date) : std::string());
    if (title)
        title->setText(m ? m->title() : std::string());
    if (text)
        text->setText(m ? m->text() : std::string());
    place();
}

void VMiniGameInboxMessage::resize(double width, double height) {
    orvane::VMiniGameInboxMessage::resize(width, height);
    place();
}

void VMiniGameInboxMessage::place() {
    const double width = std::max(0.0, w());
    const Spacing& head = spacingHeader;
    double detailsW = 0;
    if (details) {
        detailsW = details->width();
        details->setPosition(width - head.paddingR - detailsW, head.paddingT);
    }
    // The first line shares the top with the date.
    double y = head.paddingT;
    double bottom = head.paddingT;
    bool first = true;
    for (const auto& line : {from, to, title}) {
        if (!line || !line->visible())
            continue;
        const double lineW = width - head.paddingH() - (first && detailsW > 0 ? detailsW + head.gap : 0);
        // Set before the height is read, because wrapped text grows taller as it narrows.
        line->setWidth(std::max(0.0, lineW));
        line->setPosition(head.paddingL, y);
        bottom = y + line->height();
        y = bottom + head.gap;
        first = false;
    }
    const double headerH = bottom + head.paddingB;
    const double bodyH = layoutBody(width, headerH, headerBackground.get(), text.get(), bodyBackground.get());
    contentHeight_ = headerH + bodyH;
    // A hidden button adds nothing to the content height.
    if (reply && reply->visible()) {
        const double footerY = contentHeight_ + spacingFooter.marginT;
        reply->setPosition(width - spacingFooter.marginR - reply->w(), footerY);
        contentHeight_ = footerY + reply->h();
    }
}

} // namespace orvane::community
