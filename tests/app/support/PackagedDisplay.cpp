/*
 * Starts the scene first, then the dialogs' side of it, and last points the assets at the local
 * folder and picks their definition; a scene that does not start ends the sequence with a failure
 * for the caller to assert on.
 */
#include "app/support/PackagedDisplay.h"

#include "common/PromiseOutcome.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"

#include <memory>
#include <utility>

namespace app_testing {

::testing::AssertionResult startPackagedDisplay(match3::CMain& app, testing_support::ManualLoop& loop) {
    app.ui->setup();
    app.scene->init();
    auto started = testing_support::watch(app.scene->setup());
    // Runs what the setup queued on the manual loop before its outcome is read.
    loop.flush();
    if (!started->value)
        return ::testing::AssertionFailure() << "the display did not start";
    app.ui->initScene();
    loop.flush();
    orvane::AssetFolderOptions folder;
    folder.url = "assets/";
    app.options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
    app.assets->init();
    app.assets->setDefinition("SD");
    return ::testing::AssertionSuccess();
}

} // namespace app_testing
