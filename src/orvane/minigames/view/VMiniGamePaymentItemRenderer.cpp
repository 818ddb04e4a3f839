/*
 * Takes the texts and the chooser by value and moves them into const members, which stay fixed for
 * the row's life.
 */
#include "orvane/minigames/view/VMiniGamePaymentItemRenderer.h"

namespace orvane {

VMiniGamePaymentItemRenderer::VMiniGamePaymentItemRenderer(std::string currencyName, std::string freeText,
                                                           TextureChooser textureChooser)
    : currencyName(std::move(currencyName)), freeText(std::move(freeText)), textureChooser(std::move(textureChooser)) {}

} // namespace orvane
