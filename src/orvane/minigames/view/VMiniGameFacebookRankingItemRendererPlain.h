// A ranking row without behaviour of its own: the picture at the left, the name beside it and the
// score at the right, centred on the height.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRankingItemRenderer.h"
#include "orvane/utils/Value.h"

namespace orvane {

class VMiniGameFacebookRankingItemRendererPlain : public VMiniGameFacebookRankingItemRenderer {
public:
    void addUsername(const std::shared_ptr<Text>& text) override;
    void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) override;
    void addScore(const std::shared_ptr<IconLabel>& s) override;
    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value& value) override { item = value; }
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<Text> username;
    std::shared_ptr<VMiniGameFacebookPicture> picture;
    std::shared_ptr<IconLabel> score;
    InfiniteContainer* list = nullptr;
    Value item;

private:
    void place();
};

} // namespace orvane
