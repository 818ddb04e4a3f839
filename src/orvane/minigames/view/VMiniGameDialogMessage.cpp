/*
 * Lets the base place everything, then stretches the message over the inner rectangle, replacing
 * the base's placing of it.
 */
#include "orvane/minigames/view/VMiniGameDialogMessage.h"

#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/text/Text.h"

namespace orvane {

void VMiniGameDialogMessage::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    if (!message)
        return;
    message->setWidth(innerW());
    message->setHeight(innerH());
    // The pivot follows the size, so it is centred again after both sizes are set and before the
    // position is worked out.
    message->centerPivot();
    message->setX(innerL() + Spacing::integerHalf(innerW()));
    message->setY(innerB() - Spacing::integerHalf(message->height()));
}

} // namespace orvane
