/*
 * Subscribes to mouse-down and click on the native stage and turns a click into handler calls.
 * onMouseDown() keeps the position; onClick() drops clicks that strayed too far from it, converts
 * the rest to stage points and walks the registered objects in the order they were added. The list
 * holds that order, while the map holds one handler per object.
 */
#include "orvane/scene/display/SyncClickListener.h"

#include "orvane/log/Log.h"
#include "orvane/scene/SceneUtils.h"
#include "orvane/utils/DebugUtils.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Scene.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

Log& log() {
    static Log& logger = Log::use(LogClass("orvane.scene.display.SyncClickListener"));
    return logger;
}

} // namespace

SyncClickListener::SyncClickListener(const std::shared_ptr<rt::EventDispatcher>& nativeStage)
    : nativeStage_(nativeStage) {
    if (!nativeStage)
        return;
    downId_ = nativeStage->addEventListener(rt::NativeMouseEvent::MOUSE_DOWN, [this](rt::Event& e) { onMouseDown(e); });
    clickId_ = nativeStage->addEventListener(rt::NativeMouseEvent::CLICK, [this](rt::Event& e) { onClick(e); });
}

SyncClickListener::~SyncClickListener() {
    *alive_ = false;
    dispose();
}

void SyncClickListener::dispose() {
    if (auto native = nativeStage_.lock()) {
        if (downId_)
            native->removeEventListener(downId_);
        if (clickId_)
            native->removeEventListener(clickId_);
    }
    // With the ids cleared a second call does nothing, as when the destructor follows an explicit
    // dispose().
    downId_ = clickId_ = 0;
}

void SyncClickListener::addListener(const std::shared_ptr<rt::DisplayObject>& o, Callback<void()> handler) {
    log().debug("addListener:", DebugUtils::getMemoryHash(o.get()), handler ? "handler" : "null");
    items_.push_back(o);
    handlers_.insert_or_assign(std::weak_ptr<rt::DisplayObject>(o), std::move(handler));
}

void SyncClickListener::removeListener(const std::shared_ptr<rt::DisplayObject>& o) {
    log().debug("removeListener:", DebugUtils::getMemoryHash(o.get()));
    const std::weak_ptr<rt::DisplayObject> key(o);
    const auto same = [&key](const std::weak_ptr<rt::DisplayObject>& item) {
        // Two weak pointers mean the same object when neither orders before the other, which also
        // works once the object has expired.
        return !item.owner_before(key) && !key.owner_before(item);
    };
    if (auto it = std::find_if(items_.begin(), items_.end(), same); it != items_.end())
        items_.erase(it);
    // A second listing of the object stays in items_ but finds no handler any more.
    handlers_.erase(key);
}

void SyncClickListener::onMouseDown(rt::Event& e) {
    if (const auto* native = dynamic_cast<const rt::NativeMouseEvent*>(&e))
        startPoint_ = {native->stageX(), native->stageY()};
}

void SyncClickListener::onClick(rt::Event& e) {
    const auto* native = dynamic_cast<const rt::NativeMouseEvent*>(&e);
    if (!native)
        return;
    const rt::Point at{native->stageX(), native->stageY()};
    // With the default of 30, a click 29 pixels away counts and one at exactly 30 does not.
    if (!(rt::Point::distance(at, startPoint_) < dragDistance))
        return;
    // Native positions are window pixels; the objects live in stage points.
    const rt::Scene* scene = rt::Scene::current();
    const rt::Point onStage = scene ? scene->windowToStage(at.x, at.y) : at;
    // Handlers may add and remove listeners, or end this one, meanwhile.
    const std::vector<std::weak_ptr<rt::DisplayObject>> items = items_;
    const std::shared_ptr<bool> alive = alive_;
    for (const auto& item : items) {
        const auto o = item.lock();
        if (!o || !SceneUtils::hasVisibility(*o) || !o->hitTest(o->globalToLocal(onStage)))
            continue;
        // Looked up afresh for each item, so an object removed by an earlier handler in this pass
        // is skipped.
        const auto it = handlers_.find(item);
        if (it == handlers_.end() || !it->second)
            continue;
        log().debug("stage_click: item found");
        // Running a copy lets the handler remove its own map entry while it runs.
        const Callback<void()> handler = it->second;
        handler();
        // The handler may have destroyed this listener; handlers_ must not be touched then.
        if (!*alive)
            return;
    }
}

} // namespace orvane
