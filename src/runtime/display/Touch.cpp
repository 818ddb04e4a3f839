/*
 * Converts the stage positions a touch has stored into any object's coordinates, and tests its
 * target by walking up the parents.
 */
#include "runtime/display/Touch.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

Point Touch::getLocation(const DisplayObject* space) const {
    const Point global{globalX_, globalY_};
    return space ? space->globalToLocal(global) : global;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    const Point global{previousGlobalX_, previousGlobalY_};
    return space ? space->globalToLocal(global) : global;
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Each point is converted before subtracting, so the result is in space's own units: inside an
    // object scaled by 2, a 10-unit stage movement is 5.
    return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* object) const {
    if (!object || !target_)
        return false;
    for (const DisplayObject* o = target_.get(); o; o = o->parent())
        if (o == object)
            return true;
    return false;
}

} // namespace rt
