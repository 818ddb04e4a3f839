// The dialog of a server-sent pop-up: a title, a message and at most one button, laid out as a
// message dialog; its caller sizes it.
#pragma once

#include "orvane/minigames/view/VMiniGameDialogMessage.h"

namespace orvane {

class VMiniGameDialogPopup : public VMiniGameDialogMessage {};

} // namespace orvane
