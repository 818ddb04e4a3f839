// The root of the GPU display: six layers, each drawn above the one before: full-screen views,
// the game's controls, the dialog stack, callouts, the tutorial and the modal layer (loading modal,
// network indicator, toasts).
#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <memory>

namespace orvane {

class VMiniGameDialogViewStack;

class VMiniGameRoot : public rt::DisplayObjectContainer {
public:
    VMiniGameRoot();

    const std::shared_ptr<rt::DisplayObjectContainer> layerViews;
    const std::shared_ptr<rt::DisplayObjectContainer> layerControls;
    const std::shared_ptr<VMiniGameDialogViewStack> layerDialogs;
    const std::shared_ptr<rt::DisplayObjectContainer> layerCallouts;
    const std::shared_ptr<rt::DisplayObjectContainer> layerTutorial;
    const std::shared_ptr<rt::DisplayObjectContainer> layerModal;
};

} // namespace orvane
