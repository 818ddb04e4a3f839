// The view of a teleporter: its two mouths, which the layer stack puts on the lower edge of the
// source cell and the upper edge of the target cell above the board, and the link between them
// under the gems (none when the skin draws no link).
#pragma once

#include "match3/view/game/VGameItem.h"
#include "match3/view/game/grids/IVGridElement.h"

#include <memory>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Teleporter;

class VTeleporter : public VGameItem, public IVGridElement {
public:
    using VGameItem::VGameItem;

    // The skins that follow the viewport override these.
    void maskOn() override {}
    void maskOff() override {}

    Teleporter* teleporter = nullptr;
    std::shared_ptr<rt::DisplayObject> entry;
    std::shared_ptr<rt::DisplayObject> exit;
    std::shared_ptr<rt::DisplayObject> link;
};

} // namespace match3
