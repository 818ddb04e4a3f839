// The view of the requests to join the guild. It builds its own contents through the theme; the
// community library gives the theme its own through the view makers.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"

namespace orvane {

class VMiniGameGuildRequestList : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;
};

} // namespace orvane
