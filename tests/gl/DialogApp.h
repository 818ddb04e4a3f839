// A phone-sized app (540 × 960) over the packaged assets with the main atlas loaded and a blue
// backdrop, for screenshots of the app's dialogs: in the plain match-3 theme in English, or with
// the edition's theme in French. The objectives row stands as a grey band with its title.
#pragma once

#include "common/ManualLoop.h"

#include "runtime/display/BitmapData.h"

#include <functional>
#include <memory>

namespace match3 {
class CMain;
struct CMainFactories;
class Episode;
class VLevelPreviewDialog;
} // namespace match3

namespace gl_test {

// adjust changes the app's factory table before the app is made.
void withDialogApp(bool edition, const std::function<void(match3::CMain&, testing_support::ManualLoop&)>& body,
                   const std::function<void(match3::CMainFactories&)>& adjust = nullptr);

// The stage as drawn now.
rt::BitmapData capture(match3::CMain& app);

// The preview of the eighth level of an episode of eight (its document content/level/8.json, the
// player's boosters), shown through the level view-controller and settled; the episode stays with
// the preview while it is held.
struct EighthLevelPreview {
    std::shared_ptr<match3::Episode> episode;
    std::shared_ptr<match3::VLevelPreviewDialog> dialog;
};
EighthLevelPreview showEighthLevelPreview(match3::CMain& app, testing_support::ManualLoop& loop);

} // namespace gl_test
