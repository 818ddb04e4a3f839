// A headless app's display, dialogs and theme textures started over the repository's packaged
// assets (assets/, SD), as the app's and the story views' tests need them.
#pragma once

#include "common/ManualLoop.h"
#include "match3/controller/app/CMain.h"

#include <gtest/gtest.h>

namespace app_testing {

::testing::AssertionResult startPackagedDisplay(match3::CMain& app, testing_support::ManualLoop& loop);

} // namespace app_testing
