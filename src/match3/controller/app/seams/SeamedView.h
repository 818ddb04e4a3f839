// A view as the app holds it: the toolkit container that goes on a layer and the seam its caller
// drives, one object seen both ways. It is made only from a view that is both, so a maker whose
// view lacks the seam does not compile; the empty one stands for no view at all.
#pragma once

#include "orvane/scene/containers/Container.h"

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

namespace match3 {

template <class Seam> class SeamedView {
public:
    SeamedView() = default;
    template <class View>
    requires std::derived_from<View, orvane::Container> && std::derived_from<View, Seam>
    SeamedView(std::shared_ptr<View> made) : view_(made), seam_(std::move(made)) {}

    const std::shared_ptr<orvane::Container>& view() const { return view_; }
    Seam* seam() const { return seam_.get(); }
    Seam* operator->() const { return seam_.get(); }
    explicit operator bool() const { return static_cast<bool>(view_); }
    // The same object, or both empty.
    friend bool operator==(const SeamedView& a, const SeamedView& b) { return a.view_ == b.view_; }
    void reset() {
        view_.reset();
        seam_.reset();
    }

    // The view, or the named maker's error when it made none.
    const SeamedView& required(const std::string& maker) const {
        if (!view_)
            throw std::logic_error(maker + ": made no view");
        return *this;
    }

private:
    std::shared_ptr<orvane::Container> view_;
    std::shared_ptr<Seam> seam_;
};

} // namespace match3
