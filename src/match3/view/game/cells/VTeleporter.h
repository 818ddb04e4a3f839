// The view of a teleporter: its two mouths, which the layer stack puts on the lower edge of the
// source cell and the upper edge of the target cell above the board, and the link between them
// under the gems (none when the skin draws no link). The engine draws a red entry bar, a blue exit
// bar and a faint blue link that the stack stretches from the entry to the exit.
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

    // Makes the entry, the exit and the link, in that order.
    virtual void setup(Teleporter& teleporter);
    // Each mouth follows its own cell.
    void maskOn() override;
    void maskOff() override;

    Teleporter* teleporter = nullptr;
    std::shared_ptr<rt::DisplayObject> entry;
    std::shared_ptr<rt::DisplayObject> exit;
    std::shared_ptr<rt::DisplayObject> link;

protected:
    virtual std::shared_ptr<rt::DisplayObject> createEntryDisplay();
    virtual std::shared_ptr<rt::DisplayObject> createExitDisplay();
    virtual std::shared_ptr<rt::DisplayObject> createLinkDisplay();
};

} // namespace match3
