// One inbox message read in full: a header with sender, recipients, details and subject, a body
// with the text, and a reply button below. Declared here with its builders; the community library
// gives the theme its own through the view makers, and VMiniGameInboxMessagePlain only holds the
// parts.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {

class Button;
class Text;

class VMiniGameInboxMessage : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;

    virtual void addHeaderBackground(const std::shared_ptr<rt::DisplayObject>& background) = 0;
    virtual void addBodyBackground(const std::shared_ptr<rt::DisplayObject>& background) = 0;
    virtual void addFrom(const std::shared_ptr<Text>& text) = 0;
    virtual void addTo(const std::shared_ptr<Text>& text) = 0;
    virtual void addDetails(const std::shared_ptr<Text>& text) = 0;
    virtual void addTitle(const std::shared_ptr<Text>& text) = 0;
    virtual void addText(const std::shared_ptr<Text>& text) = 0;
    virtual void addReply(const std::shared_ptr<Button>& button) = 0;

    Spacing spacingHeader;
    Spacing spacingBody;
    Spacing spacingFooter;

protected:
    // Stretches the header background over the header's height, then lays the text and the body
    // background below it; the body's height.
    double layoutBody(double width, double headerH, rt::DisplayObject* headerBackground, Text* text,
                      rt::DisplayObject* bodyBackground) const;
};

} // namespace orvane
