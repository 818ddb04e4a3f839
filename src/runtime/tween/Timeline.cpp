#include "runtime/tween/Timeline.h"

namespace rt {

Timeline& Timeline::append(std::shared_ptr<Animatable> animation) {
    if (animation) {
        items_.push_back(std::move(animation));
        done_ = false;
    }
    return *this;
}

double Timeline::advance(double seconds) {
    if (done_) return seconds;
    if (!started_) {
        started_ = true;
        fire(onStart);
    }
    double left = seconds;
    while (index_ < items_.size()) {
        auto item = items_[index_]; // kept alive while it runs
        left = item->advance(left);
        if (!item->isComplete()) break;
        ++index_;
    }
    fire(onUpdate);
    if (index_ < items_.size()) return 0;
    done_ = true;
    fire(onComplete);
    return left;
}

double Timeline::totalTime() const {
    double total = 0;
    for (const auto& a : items_) total += a->totalTime();
    return total;
}

void Timeline::finish() {
    if (done_) return;
    if (!started_) {
        started_ = true;
        fire(onStart);
    }
    while (index_ < items_.size()) {
        auto item = items_[index_++];
        item->finish();
    }
    done_ = true;
    fire(onComplete);
}

void Timeline::rewind() {
    for (auto& a : items_) a->rewind();
    index_ = 0;
    started_ = done_ = false;
}

} // namespace rt
