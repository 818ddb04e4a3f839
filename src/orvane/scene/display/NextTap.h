// A promise of the next tap anywhere on the stage that does not land on an excluded object: on an
// excluded object itself, inside one, or on or inside an instance of an excluded class.
#pragma once

#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/display/TouchListener.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

class NextTap {
public:
    // One excluded object (held weakly) or class.
    class Exclusion {
    public:
        static Exclusion object(const std::shared_ptr<rt::DisplayObject>& o);
        template <class C> static Exclusion classOf() {
            return Exclusion([](const rt::DisplayObject& o) { return dynamic_cast<const C*>(&o) != nullptr; });
        }
        // Whether o is the excluded object or an instance of the excluded class.
        bool matches(const rt::DisplayObject& o) const { return test_(o); }

    private:
        explicit Exclusion(std::function<bool(const rt::DisplayObject&)> test) : test_(std::move(test)) {}
        std::function<bool(const rt::DisplayObject&)> test_;
    };
    using Exclusions = std::vector<Exclusion>;

    // Listens on the current display's stage at once; no exclusion, a fixed list, or a function
    // asked at each tap (so the exclusion may change while waiting).
    NextTap();
    explicit NextTap(Exclusions exclude);
    explicit NextTap(std::function<Exclusions()> exclude);
    ~NextTap();
    NextTap(const NextTap&) = delete;
    NextTap& operator=(const NextTap&) = delete;

    // Resolves with true on the first tap that counts; never rejects.
    Promise<bool> promise() const { return deferred_.promise(); }
    // Stops listening; a pending promise stays pending for good.
    void dispose();

private:
    void onClick();

    std::function<Exclusions()> exclude_;
    Deferred<bool> deferred_;
    TouchListener touch_;
};

} // namespace orvane
