// A join-request row without behaviour of its own: the background over the whole row, the name at
// the left, then the points, and accept and reject at the right, inside the paddings.
#pragma once

#include "orvane/minigames/view/VMiniGameGuildRequest.h"

namespace orvane {

class VMiniGameGuildRequestPlain : public VMiniGameGuildRequest {
public:
    void addBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addLabel(const std::shared_ptr<Text>& text) override;
    void addPoints(const std::shared_ptr<IconLabel>& p) override;
    void addAccept(const std::shared_ptr<Button>& button) override;
    void addReject(const std::shared_ptr<Button>& button) override;
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<IconLabel> points;
    std::shared_ptr<Button> accept;
    std::shared_ptr<Button> reject;

private:
    void place();
};

} // namespace orvane
