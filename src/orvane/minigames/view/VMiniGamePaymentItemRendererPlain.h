// The payment row without behaviour of its own: it holds its three texts and the item it is given.
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentItemRenderer.h"
#include "orvane/utils/Value.h"

namespace orvane {

class VMiniGamePaymentItemRendererPlain : public VMiniGamePaymentItemRenderer {
public:
    using VMiniGamePaymentItemRenderer::VMiniGamePaymentItemRenderer;

    void addItemText(const std::shared_ptr<Text>& text) override;
    void addBonusText(const std::shared_ptr<Text>& text) override;
    void addPriceText(const std::shared_ptr<Text>& text) override;
    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value& value) override { item = value; }

    std::shared_ptr<Text> itemText;
    std::shared_ptr<Text> bonusText;
    std::shared_ptr<Text> priceText;
    InfiniteContainer* list = nullptr;
    Value item;
};

} // namespace orvane
