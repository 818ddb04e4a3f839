// How the theme makes the views that belong to the community library: one maker per view, each
// starting as the plain view that only holds its parts. The community library puts its own views
// here once, at start-up; themes read the table whenever they build one.
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentItemRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class VMiniGamePaymentDialog;

struct MiniGameViewMakers {
    using PaymentDialog = std::function<std::shared_ptr<VMiniGamePaymentDialog>()>;
    using PaymentItem = std::function<std::shared_ptr<VMiniGamePaymentItemRenderer>(
        const std::string& currencyName, const std::string& freeText,
        VMiniGamePaymentItemRenderer::TextureChooser textureChooser)>;

    // The plain views.
    static MiniGameViewMakers plain();

    PaymentDialog paymentDialog;
    PaymentItem paymentItem;
};

} // namespace orvane
