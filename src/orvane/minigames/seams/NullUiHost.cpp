/*
 * Gives a headless game a new, empty root container on each call.
 */
#include "orvane/minigames/seams/NullUiHost.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace orvane {

std::shared_ptr<rt::DisplayObjectContainer> NullUiHost::createRoot() {
    return std::make_shared<rt::DisplayObjectContainer>();
}

} // namespace orvane
