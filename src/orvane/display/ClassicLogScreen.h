// The log screen of the UI toolkit: a log viewer on the classic stage, made anew at each opening.
#pragma once

#include "orvane/display/LogViewer.h"
#include "orvane/log/LogScreen.h"

#include <memory>

namespace rt::classic {
class Stage;
}

namespace orvane {

class ClassicLogScreen : public LogScreen {
public:
    // The stage must outlive the screen.
    explicit ClassicLogScreen(rt::classic::Stage& stage);

    void open() override;
    void close() override;
    bool isOpen() const override;
    // The viewer shown now, or null.
    std::shared_ptr<LogViewer> viewer() const;

private:
    rt::classic::Stage& stage_;
    std::weak_ptr<LogViewer> viewer_;
};

} // namespace orvane
