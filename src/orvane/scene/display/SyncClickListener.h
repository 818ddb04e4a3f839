// Delivers the native stage's mouse clicks straight to registered display objects under the click
// (visible on the stage and hit there), for buttons that take their clicks from the native stage.
#pragma once

#include "orvane/scene/Callback.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Point.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

class SyncClickListener {
public:
    // The initial dragDistance of every new listener.
    inline static std::uint32_t defaultDragDistance = 30;

    explicit SyncClickListener(const std::shared_ptr<rt::EventDispatcher>& nativeStage);
    ~SyncClickListener();
    SyncClickListener(const SyncClickListener&) = delete;
    SyncClickListener& operator=(const SyncClickListener&) = delete;

    // Appends the object (held weakly) and sets its handler; an object added twice is listed twice
    // with the last handler.
    void addListener(const std::shared_ptr<rt::DisplayObject>& o, Callback<void()> handler);
    // Removes the first listing of the object and forgets its handler.
    void removeListener(const std::shared_ptr<rt::DisplayObject>& o);
    // Drops both native subscriptions.
    void dispose();

    // Where the last mouse-down happened, in native stage coordinates.
    const rt::Point& startPoint() const { return startPoint_; }

    // A click counts only when it ends less than this many pixels from its mouse-down.
    std::uint32_t dragDistance = defaultDragDistance;

private:
    void onMouseDown(rt::Event& e);
    void onClick(rt::Event& e);

    std::weak_ptr<rt::EventDispatcher> nativeStage_;
    rt::ListenerId downId_ = 0;
    rt::ListenerId clickId_ = 0;
    std::vector<std::weak_ptr<rt::DisplayObject>> items_;
    std::map<std::weak_ptr<rt::DisplayObject>, Callback<void()>, std::owner_less<>> handlers_;
    rt::Point startPoint_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace orvane
