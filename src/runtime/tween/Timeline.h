// Animations played one after another; time left over by one goes to the next.
#pragma once

#include "runtime/tween/Animatable.h"

#include <memory>
#include <vector>

namespace rt {

class Timeline : public Animatable {
public:
    Timeline() = default;

    Timeline& append(std::shared_ptr<Animatable> animation);
    const std::vector<std::shared_ptr<Animatable>>& animations() const { return items_; }
    std::size_t size() const { return items_.size(); }

    double advance(double seconds) override;
    bool isComplete() const override { return done_; }
    double totalTime() const override;
    void finish() override;
    void rewind() override;
    bool isRunning() const override { return started_ && !done_; }

private:
    std::vector<std::shared_ptr<Animatable>> items_;
    std::size_t index_ = 0;
    bool started_ = false;
    bool done_ = false;
};

} // namespace rt
