/*
 * Maps a touch's stage position into its current target, or keeps it if that isn't a
 * DisplayObject.
 */
#include "runtime/classic/TouchEvent.h"

#include "runtime/classic/DisplayObject.h"

namespace rt::classic {

Point TouchEvent::local() const {
    const auto* o = dynamic_cast<const DisplayObject*>(currentTarget());
    return o ? o->globalToLocal({stageX_, stageY_}) : Point{stageX_, stageY_};
}

} // namespace rt::classic
