/*
 * Answers questions about the display tree by following parent pointers upward, and converts
 * positions by way of global coordinates. Nothing is stored between calls. The forms with an
 * output argument fill what the caller passes in, so a buffer can be reused, and the others return
 * a fresh value.
 */
#include "orvane/scene/SceneUtils.h"

#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"

#include <stdexcept>

namespace orvane {

bool SceneUtils::hasVisibleArea(const rt::DisplayObject& o) {
    return o.hasVisibleArea();
}

bool SceneUtils::hasVisibility(const rt::DisplayObject& o) {
    const rt::DisplayObject* p = &o;
    for (;;) {
        if (!p->hasVisibleArea())
            return false;
        // The object without a parent is the top of the chain. A detached tree fails here even
        // when every object in it has a visible area.
        if (!p->parent())
            return dynamic_cast<const rt::Stage*>(p) != nullptr;
        p = p->parent();
    }
}

std::vector<rt::DisplayObjectContainer*>& SceneUtils::getParents(const rt::DisplayObject& o,
                                                                 std::vector<rt::DisplayObjectContainer*>& out) {
    // Starts at the parent, so o itself is left out. The pointers do not own the ancestors.
    for (rt::DisplayObjectContainer* p = o.parent(); p; p = p->parent())
        out.push_back(p);
    return out;
}

std::vector<rt::DisplayObjectContainer*> SceneUtils::getParents(const rt::DisplayObject& o) {
    std::vector<rt::DisplayObjectContainer*> out;
    getParents(o, out);
    return out;
}

std::vector<std::shared_ptr<rt::DisplayObject>>&
SceneUtils::getChildren(const rt::DisplayObjectContainer& container,
                        std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
    out.insert(out.end(), container.children().begin(), container.children().end());
    return out;
}

std::vector<std::shared_ptr<rt::DisplayObject>> SceneUtils::getChildren(const rt::DisplayObjectContainer& container) {
    return container.children();
}

bool SceneUtils::isChildOf(const rt::DisplayObject& o, const rt::DisplayObject& parent, bool includeSelf) {
    for (const rt::DisplayObject* p = includeSelf ? &o : o.parent(); p; p = p->parent())
        if (p == &parent)
            return true;
    return false;
}

rt::Point SceneUtils::getRelativePosition(const rt::DisplayObject& o, const rt::DisplayObject& relativeTo) {
    rt::Point result;
    return getRelativePosition(o, relativeTo, result);
}

rt::Point& SceneUtils::getRelativePosition(const rt::DisplayObject& o, const rt::DisplayObject& relativeTo,
                                           rt::Point& result) {
    // Measures the local point (0, 0) of o, which need not be the corner of its bounds.
    result = relativeTo.globalToLocal(o.localToGlobal({0, 0}));
    return result;
}

std::shared_ptr<rt::BitmapData> SceneUtils::drawToBitmapData(rt::DisplayObject& o, rt::Scene* scene,
                                                             std::shared_ptr<rt::BitmapData> out, std::uint32_t color,
                                                             double alpha) {
    if (!scene)
        scene = rt::Scene::current();
    // Reached with null only when the caller gave no scene and none is current.
    if (!scene)
        throw std::logic_error("drawToBitmapData: no display to draw with");
    return scene->drawToBitmapData(o, std::move(out), color, alpha);
}

} // namespace orvane
