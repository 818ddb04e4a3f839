/*
 * Lays two dark bands along the sides in resize and shows or hides them together, as one
 * container, when the editor mode signal fires.
 */
#include "match3/view/story/track/VTrackEditorInfo.h"

#include "match3/view/story/track/VTrack.h"
#include "runtime/display/Quad.h"

#include <cmath>

namespace match3 {

namespace {

constexpr double BAND_ALPHA = 0.2;
constexpr double BAND_SHARE = 0.05;

std::shared_ptr<rt::Quad> band() {
    auto quad = std::make_shared<rt::Quad>(1, 1, 0x000000);
    quad->setAlpha(BAND_ALPHA);
    quad->setTouchable(false);
    return quad;
}

} // namespace

VTrackEditorInfo::VTrackEditorInfo(CMain* cmain, VTrack* vtrack)
    : VContainer(cmain), vtrack(vtrack), left(band()), right(band()) {
    setTouchable(false);
    addChild(left);
    addChild(right);
    if (VTrack::signalEditorModeChanged) {
        signal_ = VTrack::signalEditorModeChanged;
        // The slot holds a bare this, so it has to be removed before the object goes; both dispose
        // and the destructor do it, and the weak pointer covers a signal that dies first.
        slot_ = VTrack::signalEditorModeChanged->add([this] { toggle(); });
    }
}

VTrackEditorInfo::~VTrackEditorInfo() {
    if (auto signal = signal_.lock())
        signal->remove(slot_);
}

void VTrackEditorInfo::toggle() {
    setVisible(VTrack::EDITOR_MODE);
}

void VTrackEditorInfo::resize(double width, double height) {
    VContainer::resize(width, height);
    // A width of 1000 gives bands of 50, the right one starting at 950.
    const double bandWidth = width * BAND_SHARE;
    left->readjustSize(bandWidth, height);
    left->setPosition(0, 0);
    right->readjustSize(bandWidth, height);
    right->setPosition(width - bandWidth, 0);
}

void VTrackEditorInfo::dispose() {
    if (auto signal = signal_.lock())
        signal->remove(slot_);
    signal_.reset();
    VContainer::dispose();
}

} // namespace match3
