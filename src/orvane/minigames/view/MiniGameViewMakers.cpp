/*
 * Fills a new table of plain makers on each call, so a caller can replace entries without
 * affecting another table.
 */
#include "orvane/minigames/view/MiniGameViewMakers.h"

#include "orvane/minigames/view/VMiniGamePaymentDialogPlain.h"
#include "orvane/minigames/view/VMiniGamePaymentItemRendererPlain.h"

namespace orvane {

MiniGameViewMakers MiniGameViewMakers::plain() {
    MiniGameViewMakers makers;
    makers.paymentDialog = [] { return std::make_shared<VMiniGamePaymentDialogPlain>(); };
    makers.paymentItem = [](const std::string& currencyName, const std::string& freeText,
                            VMiniGamePaymentItemRenderer::TextureChooser textureChooser) {
        // The chooser arrived by value, so it is moved into the item instead of being copied
        // again.
        return std::make_shared<VMiniGamePaymentItemRendererPlain>(currencyName, freeText, std::move(textureChooser));
    };
    return makers;
}

} // namespace orvane
