/*
 * Creates the layers in the initializer list, where const members have to be set, then adds them
 * from back to front. The order of the addChild calls, not that of the members, decides which
 * layer covers which.
 */
#include "orvane/minigames/view/VMiniGameRoot.h"

#include "orvane/minigames/view/VMiniGameDialogViewStack.h"

namespace orvane {

VMiniGameRoot::VMiniGameRoot()
    : layerViews(std::make_shared<rt::DisplayObjectContainer>()),
      layerControls(std::make_shared<rt::DisplayObjectContainer>()),
      layerDialogs(std::make_shared<VMiniGameDialogViewStack>()),
      layerCallouts(std::make_shared<rt::DisplayObjectContainer>()),
      layerTutorial(std::make_shared<rt::DisplayObjectContainer>()),
      layerModal(std::make_shared<rt::DisplayObjectContainer>()) {
    addChild(layerViews);
    addChild(layerControls);
    addChild(layerDialogs);
    addChild(layerCallouts);
    addChild(layerTutorial);
    addChild(layerModal);
}

} // namespace orvane
