// The full-screen overlay that shows the run's log: refreshed on a timer, following its end until
// the reader clicks the text, with a button that copies the log to the clipboard when asked.
#pragma once

#include "orvane/display/FullScreenView.h"
#include "runtime/classic/TextField.h"
#include "runtime/loop/Loop.h"

#include <memory>
#include <vector>

namespace orvane {

class LogViewer : public FullScreenView {
public:
    // Held by shared_ptr (std::make_shared).
    explicit LogViewer(double interval = 100);
    ~LogViewer() override;

    // The log's text inside a clipped area that the wheel scrolls.
    std::shared_ptr<rt::classic::TextField> field;
    std::shared_ptr<rt::classic::Sprite> area, areaMask;
    std::shared_ptr<rt::classic::Sprite> copyButton;
    std::shared_ptr<rt::classic::TextField> copyLabel;
    unsigned padding, paddingBottom;

    // Whether the field follows the end of the log.
    bool tail() const { return tail_; }
    // Shows the log now (what the timer does).
    void refresh();
    // Puts the log on the system clipboard as plain text; false when the system refused it.
    bool copy();

    void reposition() override;
    void dispose() override;

private:
    void layoutField();
    void scrollTo(double y);

    double interval_;
    double areaHeight_ = 0;
    rt::Loop* loop_ = nullptr;
    rt::TimerId timer_ = 0;
    std::vector<rt::ListenerId> fieldListeners_, copyListeners_;
    rt::ListenerId wheelListener_ = 0;
    bool tail_ = true;
};

} // namespace orvane
