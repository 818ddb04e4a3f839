// Queries over the display tree (real visibility on the stage, ancestors, ancestors of a class,
// containment, positions in another object's space) and the render of an object into a bitmap.
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Point.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class Scene;
}

namespace orvane {

class SceneUtils {
public:
    SceneUtils() = delete;

    // Visible flag set, alpha above 0 and neither scale 0.
    static bool hasVisibleArea(const rt::DisplayObject& o);
    // The object and every ancestor have a visible area and the chain ends at the stage.
    static bool hasVisibility(const rt::DisplayObject& o);

    // The ancestors, nearest first, up to the root, appended to out.
    static std::vector<rt::DisplayObjectContainer*>& getParents(const rt::DisplayObject& o,
                                                                std::vector<rt::DisplayObjectContainer*>& out);
    static std::vector<rt::DisplayObjectContainer*> getParents(const rt::DisplayObject& o);

    // The nearest (first) or farthest (last) ancestor, not o itself, that is a C; null for none or no o.
    template <class C> static C* getFirstParentLike(const rt::DisplayObject* o) {
        for (rt::DisplayObject* p = o ? o->parent() : nullptr; p; p = p->parent())
            if (auto* match = dynamic_cast<C*>(p))
                return match;
        return nullptr;
    }
    template <class C> static C* getLastParentLike(const rt::DisplayObject* o) {
        C* last = nullptr;
        for (rt::DisplayObject* p = o ? o->parent() : nullptr; p; p = p->parent())
            if (auto* match = dynamic_cast<C*>(p))
                last = match;
        return last;
    }

    // The children in index order, appended to out.
    static std::vector<std::shared_ptr<rt::DisplayObject>>&
    getChildren(const rt::DisplayObjectContainer& container, std::vector<std::shared_ptr<rt::DisplayObject>>& out);
    static std::vector<std::shared_ptr<rt::DisplayObject>> getChildren(const rt::DisplayObjectContainer& container);

    // o itself (with includeSelf) or one of its ancestors is parent.
    static bool isChildOf(const rt::DisplayObject& o, const rt::DisplayObject& parent, bool includeSelf = true);
    // ... or is a C.
    template <class C> static bool isChildOf(const rt::DisplayObject& o, bool includeSelf = true) {
        const rt::DisplayObject* p = includeSelf ? &o : o.parent();
        for (; p; p = p->parent())
            if (dynamic_cast<const C*>(p))
                return true;
        return false;
    }

    // Where o's origin lies in relativeTo's coordinates (through the stage's).
    static rt::Point getRelativePosition(const rt::DisplayObject& o, const rt::DisplayObject& relativeTo);
    static rt::Point& getRelativePosition(const rt::DisplayObject& o, const rt::DisplayObject& relativeTo,
                                          rt::Point& result);

    // A bitmap of the object as the display draws it, or of the whole stage when o is the scene's
    // stage; the scene is the current one when none is given. The background is color at alpha.
    static std::shared_ptr<rt::BitmapData> drawToBitmapData(rt::DisplayObject& o, rt::Scene* scene = nullptr,
                                                            std::shared_ptr<rt::BitmapData> out = nullptr,
                                                            std::uint32_t color = 0, double alpha = 0);
};

} // namespace orvane
