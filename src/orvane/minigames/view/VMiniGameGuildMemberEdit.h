// The view of a member of the guild, as its officers edit it. It builds its own contents through the theme; the
// community library gives the theme its own through the view makers.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"

namespace orvane {

class VMiniGameGuildMemberEdit : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;
};

} // namespace orvane
