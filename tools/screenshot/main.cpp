// screenshot [--scene SCENE] [SCENE...]: draws the named scenes (all by default) offscreen and compares each with
// its golden picture; a mismatch writes the capture and a diff image into --out and exits 1.
// --update writes the captures as the new goldens. --show SCENE opens the game's window on it.
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/loop/Loop.h"
#include "runtime/platform/Window.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"
#include "screenshot/SceneAssets.h"
#include "screenshot/ScreenshotScenes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// What the command line sets. A show that isn't empty selects the window mode, the only reader of
// scale, frames and capture; golden, out, update and scenes serve the comparing run. The default
// folders are relative to the working directory.
struct Options {
    std::filesystem::path assets = "tests/fixtures/screenshot";
    std::filesystem::path golden = "tests/golden";
    std::filesystem::path out = ".";
    bool update = false;
    bool list = false;
    std::string show;
    double scale = 1;
    // A negative count means no limit: the window stays until it is closed.
    long frames = -1;
    std::filesystem::path capture;
    std::vector<std::string> scenes;
};

const char* const kUsage =
    "usage: screenshot [--assets DIR] [--golden DIR] [--out DIR] [--update] [--list] [--scene SCENE] [SCENE...]\n"
    "       screenshot --show SCENE [--scale F] [--frames N] [--capture FILE]\n";

// True only if the whole text is one finite number. The end test turns away "1.5x", and isfinite
// turns away "inf" and "nan", which from_chars accepts. out may have changed even when the result
// is false.
bool number(const std::string& text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Opens the game's window on one scene, scaled to the stage's width, until it is closed.
int show(const Options& o) {
    rt::WindowOptions wo;
    wo.title = "screenshot: " + o.show;
    // 540 by 960 at scale 1; a scale of 0.5 gives 270 by 480.
    wo.width = static_cast<int>(std::lround(540 * o.scale));
    wo.height = static_cast<int>(std::lround(960 * o.scale));
    rt::Window window(wo);
    auto renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    rt::Scene scene(renderer);
    rt::Loop& loop = rt::Loop::current();
    screenshot::SceneAssets assets(o.assets, renderer);
    loop.runDue(); // the uploads complete
    auto root = screenshot::ScreenshotScenes::build(o.show, assets);
    // Scaled to the stage's width by its backdrop, centred upright.
    const double fit = rt::Scene::kDesignWidth / root->width();
    const double height = root->height() * fit;
    root->setScale(fit);
    root->setY((rt::Scene::kDesignHeight - height) / 2);
    scene.stage()->setColor(0x101018);
    scene.stage()->addChild(root);
    window.attach(&scene);
    scene.start();
    std::cout << "screenshot: showing " << o.show << " in a " << window.width() << " x " << window.height()
              << " window (" << window.videoDriver() << ", " << renderer->deviceName() << ")\n";
    int status = 0;
    long frames = 0;
    const auto handler = loop.addFrameHandler([&](double) {
        // Without a limit the handler returns here on each frame, so a capture is taken only
        // together with --frames. With --frames 3, the first two frames return and the third goes
        // on to capture and close.
        if (o.frames < 0 || ++frames < o.frames)
            return;
        if (!o.capture.empty()) {
            try {
                screenshot::GoldenCheck::writePng(
                    *scene.drawToBitmapData(*scene.stage(), nullptr, scene.stage()->color(), 1), o.capture);
                std::cout << "screenshot: wrote " << o.capture.string() << '\n';
            } catch (const std::exception& e) {
                // Handled inside the callback, so a file that can't be written doesn't break out
                // of the running loop; the window still closes below and the exit code becomes 1.
                std::cerr << "screenshot: " << e.what() << '\n';
                status = 1;
            }
        }
        window.close();
    });
    window.run(loop);
    // The handler refers to locals of this function, while the loop is the shared current one and
    // lives on, so it must be taken off before they are gone.
    loop.removeFrameHandler(handler);
    return status;
}

} // namespace

// Reads all arguments, checks the scene names, then works. A wrong command line returns 2 before
// anything is drawn; a mismatch or a failure while drawing returns 1.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i along, so the loop doesn't read the
        // value as an option of its own. A missing value ends in the catch below, with the usage
        // text.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--assets") {
                o.assets = value();
            } else if (arg == "--golden") {
                o.golden = value();
            } else if (arg == "--out") {
                o.out = value();
            } else if (arg == "--update") {
                o.update = true;
            } else if (arg == "--scene") {
                o.scenes.push_back(value());
            } else if (arg == "--list") {
                o.list = true;
            } else if (arg == "--show") {
                o.show = value();
            } else if (arg == "--scale") {
                if (!number(value(), o.scale) || o.scale <= 0 || o.scale > 8)
                    throw std::invalid_argument("--scale takes a factor above 0, up to 8");
            } else if (arg == "--frames") {
                double n = 0;
                // Read as a double so that one helper serves both options; the floor test then
                // turns away 2.5.
                if (!number(value(), n) || n < 1 || n != std::floor(n))
                    throw std::invalid_argument("--frames takes a whole number above 0");
                o.frames = static_cast<long>(n);
            } else if (arg == "--capture") {
                o.capture = value();
            } else if (arg == "--help") {
                std::cout << kUsage;
                return 0;
            } else if (!arg.empty() && arg[0] == '-') {
                throw std::invalid_argument("unknown option " + arg);
            } else {
                o.scenes.push_back(arg);
            }
        } catch (const std::invalid_argument& e) {
            std::cerr << "screenshot: " << e.what() << '\n' << kUsage;
            return 2;
        }
    }
    const auto& names = screenshot::ScreenshotScenes::names();
    if (o.list) {
        for (const auto& n : names)
            std::cout << n << '\n';
        return 0;
    }
    // Names are checked before the first capture, so a typo in the last one can't leave a run half
    // done, with some goldens already rewritten under --update.
    auto known = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (const std::string& n : o.scenes) {
        if (!known(n)) {
            std::cerr << "screenshot: no scene is called \"" << n << "\"\n";
            return 2;
        }
    }
    if (!o.show.empty() && !known(o.show)) {
        std::cerr << "screenshot: no scene is called \"" << o.show << "\"\n";
        return 2;
    }
    // Filled in only after the check, so an empty list still means that no scene was named.
    if (o.scenes.empty())
        o.scenes = names;
    try {
        // --show wins over any scenes named for comparison.
        if (!o.show.empty())
            return show(o);
        screenshot::Capture capture(o.assets);
        int status = 0;
        for (const std::string& name : o.scenes) {
            const rt::BitmapData bitmap = capture.take(name);
            if (o.update) {
                screenshot::GoldenCheck::update(screenshot::ScreenshotScenes::goldenName(name), bitmap, o.golden);
                std::cout << name << ": golden written\n";
                // A golden just written from this bitmap has nothing to be compared with, so the
                // status stays 0.
                continue;
            }
            const auto outcome =
                screenshot::GoldenCheck::check(screenshot::ScreenshotScenes::goldenName(name), bitmap, o.golden, o.out);
            std::cout << name << ": " << (outcome.matches ? "matches" : "MISMATCH") << " (" << outcome.message << ")\n";
            if (!outcome.matches) {
                std::cout << "  capture: " << outcome.capture.string() << '\n';
                if (!outcome.diff.empty())
                    std::cout << "  diff: " << outcome.diff.string() << '\n';
                // A mismatch doesn't end the loop: with one bad scene among six, all six are still
                // reported and the exit code is 1.
                status = 1;
            }
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "screenshot: " << e.what() << '\n';
        return 1;
    }
}
