/*
 * Binds a view to its app and theme; the null check sits in the first initialiser, before the
 * theme lookup dereferences the pointer, so cmain must stay declared before theme.
 */
#include "match3/view/ui/VContainer.h"

#include "match3/controller/app/CMain.h"
#include "orvane/minigames/view/MiniGameTheme.h"

#include <stdexcept>

namespace match3 {

namespace {

CMain* required(CMain* cmain) {
    if (!cmain)
        throw std::logic_error("VContainer: an app is required");
    return cmain;
}

} // namespace

VContainer::VContainer(CMain* cmain)
    : cmain(required(cmain)), theme(std::dynamic_pointer_cast<orvane::MiniGameTheme>(cmain->theme())) {}

} // namespace match3
