// The episodes' view-controller: nothing to show in this game.
#pragma once

#include "match3/viewcontroller/VCController.h"

namespace match3 {

class VCEpisodes : public VCController {
public:
    using VCController::VCController;
};

} // namespace match3
