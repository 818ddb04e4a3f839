// A dialog whose message fills the inner rectangle.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

namespace orvane {

class VMiniGameDialogMessage : public VMiniGameDialog {
public:
    void resize(double width, double height) override;
};

} // namespace orvane
