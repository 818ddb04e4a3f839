/*
 * Puts a log viewer on the stage and keeps only a weak reference to it, so one closed by its own
 * square counts as closed and the next open makes another.
 */
#include "orvane/display/ClassicLogScreen.h"

#include "runtime/classic/Stage.h"

namespace orvane {

ClassicLogScreen::ClassicLogScreen(rt::classic::Stage& stage) : stage_(stage) {}

void ClassicLogScreen::open() {
    if (isOpen())
        return;
    auto viewer = std::make_shared<LogViewer>();
    viewer->addTo(stage_);
    viewer->refresh();
    viewer_ = viewer;
}

void ClassicLogScreen::close() {
    if (auto viewer = viewer_.lock())
        viewer->dispose();
    viewer_.reset();
}

bool ClassicLogScreen::isOpen() const {
    auto viewer = viewer_.lock();
    // A disposed viewer may still be held elsewhere.
    return viewer && !viewer->disposed();
}

std::shared_ptr<LogViewer> ClassicLogScreen::viewer() const {
    return isOpen() ? viewer_.lock() : nullptr;
}

} // namespace orvane
