// A phone-sized app (540 × 960) over the packaged assets with the main atlas loaded and a blue
// backdrop, for screenshots of the app's dialogs: in the plain match-3 theme in English, or with
// the edition's theme in French. The objectives row stands as a grey band with its title.
#pragma once

#include "common/ManualLoop.h"

#include <functional>

namespace match3 {
class CMain;
}

namespace gl_test {

void withDialogApp(bool edition, const std::function<void(match3::CMain&, testing_support::ManualLoop&)>& body);

} // namespace gl_test
