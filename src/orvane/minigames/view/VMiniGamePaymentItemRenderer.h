// A row of the payment dialog's list: a button made with the currency's name, the text of a free
// item and the chooser of its picture by item and row. Declared here with its builders; the
// community library gives the theme its own through the view makers, and
// VMiniGamePaymentItemRendererPlain only holds the parts.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/controls/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Texture;
}

namespace orvane {

class PaymentItem;
class Text;

class VMiniGamePaymentItemRenderer : public Button, public IInfiniteContainerItem {
public:
    using TextureChooser = std::function<std::shared_ptr<rt::Texture>(const PaymentItem* item, int index)>;

    VMiniGamePaymentItemRenderer(std::string currencyName, std::string freeText, TextureChooser textureChooser);

    virtual void addItemText(const std::shared_ptr<Text>& text) = 0;
    virtual void addBonusText(const std::shared_ptr<Text>& text) = 0;
    virtual void addPriceText(const std::shared_ptr<Text>& text) = 0;

    const std::string currencyName;
    const std::string freeText;
    const TextureChooser textureChooser;
};

} // namespace orvane
