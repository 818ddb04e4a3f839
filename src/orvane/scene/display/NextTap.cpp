#include "orvane/scene/display/NextTap.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchEvent.h"

#include <algorithm>

namespace orvane {

NextTap::Exclusion NextTap::Exclusion::object(const std::shared_ptr<rt::DisplayObject>& o) {
    return Exclusion([weak = std::weak_ptr<rt::DisplayObject>(o)](const rt::DisplayObject& candidate) {
        const auto excluded = weak.lock();
        return excluded.get() == &candidate;
    });
}

NextTap::NextTap() : NextTap(std::function<Exclusions()>()) {}

NextTap::NextTap(Exclusions exclude)
    : NextTap(std::function<Exclusions()>([list = std::move(exclude)] { return list; })) {}

NextTap::NextTap(std::function<Exclusions()> exclude) : exclude_(std::move(exclude)) {
    if (rt::Scene* scene = rt::Scene::current())
        touch_.listen(scene->stage());
    touch_.click = [this] { onClick(); };
}

NextTap::~NextTap() {
    dispose();
}

void NextTap::dispose() {
    touch_.dispose();
}

void NextTap::onClick() {
    const rt::TouchEvent* event = touch_.event();
    const rt::DisplayObject* touched = event ? event->targetObject() : nullptr;
    if (exclude_ && touched) {
        const Exclusions excluded = exclude_();
        for (const rt::DisplayObject* o = touched; o; o = o->parent())
            if (std::any_of(excluded.begin(), excluded.end(), [o](const Exclusion& x) { return x.matches(*o); }))
                return;
    }
    touch_.dispose();
    deferred_.resolve(true);
}

} // namespace orvane
