// The editor's side bands: a translucent black band along each side of the track view, 5% of its
// width, shown while the editor mode is on. They take no touches.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace rt {
class Quad;
}

namespace match3 {

class VTrack;

class VTrackEditorInfo : public VContainer {
public:
    VTrackEditorInfo(CMain* cmain, VTrack* vtrack);
    ~VTrackEditorInfo() override;

    VTrack* const vtrack;
    std::shared_ptr<rt::Quad> left;
    std::shared_ptr<rt::Quad> right;

    // Shown exactly while the editor mode is on.
    void toggle();
    void resize(double width, double height) override;
    void dispose() override;

private:
    std::weak_ptr<rt::Signal<>> signal_;
    rt::SlotId slot_ = 0;
};

} // namespace match3
