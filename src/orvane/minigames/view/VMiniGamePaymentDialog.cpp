/*
 * Adds the class name "payment" to those of the base dialog.
 */
#include "orvane/minigames/view/VMiniGamePaymentDialog.h"

namespace orvane {

VMiniGamePaymentDialog::VMiniGamePaymentDialog() {
    classNames.push_back("payment");
}

} // namespace orvane
