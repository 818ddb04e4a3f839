/*
 * Checks that the loading modal is shown while a promise is pending, is hidden once it settles,
 * and leaves a destroyed host alone.
 */
#include "orvane/minigames/seams/UiHost.h"

#include "shell/support/ShellTest.h"

using orvane::Deferred;
using orvane::Promise;

namespace {

using UiHostTest = shell_testing::ShellTest;

TEST_F(UiHostTest, TheLoadingModalStaysUntilThePromiseSettlesWhichIsReturnedItself) {
    game = makeGame();
    auto& ui = *game->recordingUi;
    // A positive delay takes the delayed call and zero shows the modal at once.
    for (const double delay : {1.0, 0.0}) {
        SCOPED_TRACE(delay);
        ui.calls.clear();
        Deferred<int> work;
        const Promise<int> returned = ui.withLoadingModal(work.promise(), delay);
        EXPECT_TRUE(returned == work.promise());
        EXPECT_EQ(ui.calls, (std::vector<std::string>{delay > 0 ? "showLoadingModalDelayed: 1" : "showLoadingModal"}));
        loop.flush();
        EXPECT_EQ(ui.calls.size(), 1u);
        // A rejection must hide the modal just as a success would, or the player would stay locked
        // behind it.
        work.reject("failed");
        loop.flush();
        EXPECT_EQ(ui.calls.back(), "hideLoadingModal");
    }
    // A host gone before the promise settles is not called.
    Deferred<void> late;
    ui.withLoadingModal(late.promise());
    // A weak pointer, so that watching the host does not keep it alive. From the reset on, the
    // reference taken at the top dangles and must not be used.
    const std::weak_ptr<shell_testing::RecordingUiHost> host = game->recordingUi;
    game.reset();
    // If something still held the host, resolving below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(host.expired());
    late.resolve();
    loop.flush();
}

} // namespace
