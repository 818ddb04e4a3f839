// The price-point tile: one store item as a tappable card with its amount of coins, an optional
// picture and title, the price and a sticker for a "value" or "popular" item. A tap calls the
// purchase function with the item; while its promise is pending the tile stays disabled. The
// theme adds the parts; the game's own price point places the sticker.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

class IconLabel;
class MiniGame;
class PaymentItem;
class Text;

class VMiniGamePaymentItem : public Button {
public:
    using Item = std::shared_ptr<PaymentItem>;
    using PurchaseFn = std::function<Promise<void>(const Item&)>;

    struct Setup {
        std::vector<Item> payments;
        Item paymentItem;
        PurchaseFn purchaseFn;
    };

    explicit VMiniGamePaymentItem(MiniGame* game);

    void addTitle(const std::shared_ptr<Text>& text);
    void addQuantity(const std::shared_ptr<IconLabel>& label);
    void addDisplay(const std::shared_ptr<rt::DisplayObject>& picture);
    void addPriceText(const std::shared_ptr<Text>& text);
    void addPriceButton(const std::shared_ptr<Button>& button);
    void addStickerBackground(const std::shared_ptr<rt::DisplayObject>& background);
    void addStickerLabel(const std::shared_ptr<Text>& text);

    void setup(const Setup& data);
    void setW(double value) override;
    void setH(double value) override;

    MiniGame* game;
    std::vector<Item> payments;
    Item paymentItem;
    PurchaseFn purchaseFn;

    std::shared_ptr<Text> title;
    std::shared_ptr<IconLabel> quantity;
    std::shared_ptr<rt::DisplayObject> display;
    std::shared_ptr<Text> priceText;
    std::shared_ptr<Button> priceButton;
    std::shared_ptr<rt::DisplayObject> stickerBackground;
    std::shared_ptr<Text> stickerLabel;

    Spacing spacing;
    int displayOffsetX = 0;
    int displayOffsetY = 0;

protected:
    virtual void setupInfo();
    virtual void reposition();
};

} // namespace orvane
