#include "match3/viewcontroller/VCController.h"

#include "match3/controller/app/CMain.h"

namespace match3 {

std::shared_ptr<orvane::MiniGameTheme> VCController::theme() const {
    return cmain->themeM3;
}

} // namespace match3
