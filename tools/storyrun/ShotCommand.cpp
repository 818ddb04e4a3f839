/*
 * Renders zones of the story track offscreen and writes the view as a PNG, as a text dump or as
 * both. ShotApp owns the window, the renderer and the headless app; run starts the app, builds the
 * track view, loads the zones, selects entities, centres the view and then reads it. Asynchronous
 * work is driven by settle, which returns an error text on failure, so each stage is finished
 * before the next one relies on it. VTrack::EDITOR_MODE is a static that has to be set before the
 * view is made and cleared again on the way out. The dump and the picture are taken from the same
 * settled view.
 */
#include "storyrun/ShotCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/ContentId.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEdge.h"
#include "match3/view/story/track/VTrackEditorInfo.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/RendererSurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/scene/text/Text.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/loop/Loop.h"
#include "runtime/loop/ManualClock.h"
#include "runtime/platform/Window.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/HeadlessApp.h"
#include "storyrun/Problems.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

namespace storyrun {

using orvane::Value;

namespace {

// The largest width or height that --size accepts.
constexpr int MAX_SIDE = 4096;
// The track editor gives the full overlay to this many of a selection.
constexpr std::size_t DETAILED = 11;

struct Options {
    std::filesystem::path content = "content";
    std::vector<std::string> zones;
    // Empty only together with dump; parse insists on at least one of the two outputs.
    std::string out;
    int width = 1080;
    int height = 1920;
    bool editor = false;
    bool dump = false;
    std::vector<std::string> select;
};

// Drops empty parts, so "a,,b," gives a and b, and "," gives an empty list.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Writes width and height only on success, so a refused text leaves the defaults untouched.
bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    // Reading the last number has to run into the end of the text, which is what eof checks:
    // "1080x1920" passes, while "1080x1920px", "1080X1920" and "0x100" fail.
    if (!(in >> w >> x >> h) || x != 'x' || !in.eof() || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    // Prints the reason and the usage, then returns nullopt, which converts to the empty result of
    // parse.
    auto fail = [&err](const std::string& message) {
        err << "storyrun: shot: " << message << '\n' << Cli::usage();
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--editor") {
            o.editor = true;
        } else if (arg == "--dump") {
            o.dump = true;
        } else if (arg == "--content" && hasValue) {
            o.content = args[++i];
        } else if (arg == "--zone" && hasValue) {
            // A repeated --zone replaces the earlier list and does not add to it; --select behaves
            // the same way.
            o.zones = splitList(args[++i]);
        } else if (arg == "--out" && hasValue) {
            o.out = args[++i];
        } else if (arg == "--select" && hasValue) {
            o.select = splitList(args[++i]);
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(args[++i], o.width, o.height))
                return fail("--size takes WxH, each from 1 to " + std::to_string(MAX_SIDE));
        } else {
            return fail("unexpected argument \"" + arg + "\"");
        }
    }
    // run takes the front of this list without a test, to travel to and to centre on, so an empty
    // one must not get past here.
    if (o.zones.empty())
        return fail("no zone given (--zone ID)");
    for (const std::string& id : o.zones)
        if (!match3::ContentId::isValid(id))
            return fail("\"" + id + "\" is no zone id");
    if (o.out.empty() && !o.dump)
        return fail("no output file given (--out FILE)");
    return o;
}

std::string number(double value) {
    std::ostringstream out;
    out << std::setprecision(10) << value;
    return out.str();
}

// The shot's world: the app as the start-up makes it, against the stand-in in this process over
// the content folder, with an offscreen window and its renderer as its display.
class ShotApp {
public:
    // The order matters: the renderer draws through the window's presenter, and the app's scene
    // needs its surface before startDisplay. If a step throws, the destructor below does not run,
    // but the members already made are released in reverse order.
    ShotApp(const Options& options, const std::filesystem::path& assets) {
        orvane::AssetFolder::setApplicationDirectory(std::filesystem::absolute(assets).parent_path());
        rt::WindowOptions window;
        window.offscreen = true;
        window.width = options.width;
        window.height = options.height;
        window_ = std::make_unique<rt::Window>(window);
        renderer_ = std::make_shared<rt::GLRenderer>(window_->presenter());
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        headless_ = std::make_unique<HeadlessApp>(options.content, std::move(factories));
        match3::CMain& app = headless_->app();
        app.scene->surface = std::make_shared<orvane::RendererSurface>(renderer_, "GL");
        // Without this file the app keeps the texts it has; the shot goes on.
        const auto lang = options.content / "lang" / "en.json";
        if (auto text = Documents::readFile(lang.string(), std::cerr))
            app.lang.changeFromText("en", *text);
        headless_->startDisplay(assets);
    }

    // The resets follow the reverse order of construction. They are written out so that the app,
    // the renderer and the window are gone before the application directory is cleared.
    ~ShotApp() {
        // The app goes before the display it draws on.
        headless_.reset();
        renderer_.reset();
        window_.reset();
        orvane::AssetFolder::setApplicationDirectory({});
    }

    match3::CMain& app() { return headless_->app(); }
    HeadlessApp& headless() { return *headless_; }

    // Draws the scene's stage into a bitmap of its own, so the window need not be shown or read
    // back.
    rt::BitmapData capture() {
        const auto& scene = app().scene->instance();
        return *scene->drawToBitmapData(*scene->stage());
    }

private:
    std::unique_ptr<rt::Window> window_;
    std::shared_ptr<rt::GLRenderer> renderer_;
    std::unique_ptr<HeadlessApp> headless_;
};

// Expects entities on which select has been called, because their info is dereferenced without a
// test.
void dumpView(const match3::VTrack& view, const std::vector<std::shared_ptr<match3::VTrackEntity>>& selected,
              std::ostream& out) {
    out << "content " << match3::VTrackZone::WIDTH << " x " << view.totalH() << '\n';
    for (const auto& vzone : view.vzones)
        out << "zone " << Documents::quoted(vzone->zone->id) << " y " << number(vzone->y()) << " to "
            << number(vzone->y() + vzone->h()) << '\n';
    out << "edge upper y " << number(view.vedgeAfter->y()) << " height " << number(view.vedgeAfter->h()) << '\n';
    out << "edge lower y " << number(view.vedgeBefore->y()) << " height " << number(view.vedgeBefore->h()) << '\n';
    out << "scale " << number(view.panner->scaleMin()) << " to " << number(view.panner->scaleMax()) << " at "
        << number(view.vzonesLayer->scaleX()) << '\n';
    out << "centre " << number(view.panner->centerX()) << ", " << number(view.panner->centerY()) << '\n';
    if (view.info)
        out << "bands " << number(view.info->left->width()) << " wide, visible "
            << (view.info->visible() ? "yes" : "no") << '\n';
    // Children of the entity layer that belong to no entity are passed over. Adding 0.0 to the tip
    // turns a negative zero into a plain one, so that it prints as 0 and not as -0.
    for (const auto& vzone : view.vzones) {
        for (std::size_t i = 0; i < vzone->vbackgrounds.size(); ++i)
            out << "tile "
                << Documents::quoted(match3::CAssets::zoneBackgroundName(vzone->zone->id, static_cast<unsigned>(i)))
                << " y " << number(match3::VTrackZone::tileY(static_cast<unsigned>(i)))
                << (vzone->vbackgrounds[i] ? "" : " empty") << '\n';
        // Back to front, as drawn.
        for (const auto& child : vzone->vlayerEntities->children())
            if (const auto ventity = vzone->getVEntityByDisplay(child.get()))
                out << "entity " << Documents::quoted(ventity->entity->id) << " layer "
                    << static_cast<std::int32_t>(ventity->layer) << " at " << ventity->x << ", " << ventity->y
                    << " tip " << number(ventity->tipX + 0.0) << ", " << number(ventity->tipY + 0.0) << '\n';
    }
    // In the order of --select, with the parts an overlay may lack tested first. lineDown is read
    // on the strength of lineUp alone, so the two must exist together.
    for (const auto& ventity : selected) {
        const auto& info = *ventity->info;
        out << "overlay " << Documents::quoted(ventity->entity->id) << " at " << number(info.x()) << ", "
            << number(info.y()) << " box " << number(info.outline->width()) << " x " << number(info.outline->height());
        if (info.lineUp)
            out << " lineUp " << number(info.lineUp->width()) << " lineDown " << number(info.lineDown->width());
        if (info.label)
            out << " label " << Documents::quoted(info.label->text()) << " y " << number(info.label->y());
        if (info.lineZ->visible())
            out << " lineZ " << number(info.lineZ->height());
        out << '\n';
    }
}

} // namespace

int ShotCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = parse(args, err);
    if (!options)
        return ExitCodes::USAGE;

    // Set before the app and its view exist. Being a static it would carry over into later work in
    // the process, so the catch block, refuse and the normal end each set it back to false.
    match3::VTrack::EDITOR_MODE = options->editor;
    std::unique_ptr<ShotApp> shot;
    try {
        // The assets are looked for beside the content folder: "x/content" goes with "x/assets",
        // and the default "content" with "assets".
        shot = std::make_unique<ShotApp>(*options, options->content.parent_path() / "assets");
    } catch (const std::exception& e) {
        match3::VTrack::EDITOR_MODE = false;
        err << "storyrun: shot: " << e.what() << '\n';
        return ExitCodes::INTERNAL_ERROR;
    }
    match3::CMain& app = shot->app();
    HeadlessApp& headless = shot->headless();
    int code = ExitCodes::OK;
    {
        // For failures that end the command. It does not detach the view, so a caller that has
        // already added the view to the scene must remove it first.
        const auto refuse = [&err](const std::string& message) {
            err << "storyrun: shot: " << message << '\n';
            match3::VTrack::EDITOR_MODE = false;
            return ExitCodes::INVALID_DOCUMENT;
        };
        // The story configuration and the asset table come from the stand-in as at start-up.
        if (const auto failed = headless.settle(headless.start()))
            return refuse("the app did not start on the content: " + *failed);
        auto& ctrack = dynamic_cast<match3::CTrack&>(*app.ctrack);
        // Created once the start-up is done, so what is collected begins with the zone lookup. It
        // ends with this block, before the app does.
        Problems problems;
        auto& track = *ctrack.track;
        for (const std::string& id : options->zones)
            if (!track.getZone(id))
                return refuse("no zone \"" + id + "\" in the story configuration");
        // A returned text means failure, so the picture is given up here and not drawn without its
        // clouds.
        if (headless.settle(app.cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC_TRACK,
                                                     match3::CAssets::EX_TRACK)))
            return refuse("the clouds do not load from the asset folder");

        // The track view as the story library's entry makes it for the main screen.
        auto& vctrack = match3::VCTrack::of(app);
        // Has to come before vtrack is read on the next line, since that is where the view made
        // here is picked up.
        app.createVTrack()->setupTrack(app.player, ctrack.track);
        const auto view = vctrack.vtrack;
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        ui.root()->layerViews->addChild(view);
        // Gives the view the size of the window, as ShotApp was built with the same two numbers.
        view->resize(options->width, options->height);
        // One zone travels as the game does; several are loaded and shown together, the first lowest.
        std::optional<std::string> failed;
        // goToZoneView does the loading and the showing for a single zone. The other branch spells
        // the steps out: load the zones, record them as displayed, load their assets, then add
        // them to the view.
        if (options->zones.size() == 1) {
            failed = headless.settle(vctrack.goToZoneView(options->zones.front(), 0));
        } else {
            std::vector<orvane::Promise<std::shared_ptr<match3::TrackZone>>> zones;
            for (const std::string& id : options->zones)
                zones.push_back(ctrack.loadZone(id));
            // The callbacks hold references to app, track and options. That works because settle
            // runs the whole chain below, while those are still in scope.
            auto shown = orvane::Promise<std::shared_ptr<match3::TrackZone>>::all(std::move(zones))
                             .then([&app, &track](const std::vector<std::shared_ptr<match3::TrackZone>>& loaded) {
                                 // Set before playAdd is called, so that the view is filled with
                                 // this whole list and not just the zone named in that call.
                                 track.zonesDisplayed = loaded;
                                 std::vector<orvane::Promise<void>> loads;
                                 for (const auto& zone : loaded)
                                     loads.push_back(app.cassets->loadTrackZoneAssets(*zone));
                                 return orvane::Promise<void>::all(std::move(loads));
                             })
                             .then([view, &options] { return view->playAdd(options->zones.front(), 0); });
            failed = headless.settle(shown);
        }
        if (failed) {
            view->removeFromParent(true);
            return refuse("the zone did not load: " + *failed);
        }
        std::vector<std::shared_ptr<match3::VTrackEntity>> selected;
        // The count of entities found so far picks the overlay: the first is marked as such and
        // the first 11, counts 0 to 10, get the detailed form. An id that is not found uses up no
        // place, so in "x,a" with x unknown, a is the first. The search stops at the first zone
        // that holds the id.
        for (const std::string& id : options->select) {
            std::shared_ptr<match3::VTrackEntity> found;
            for (const auto& vzone : view->vzones)
                if (auto v = vzone->getVEntity(id)) {
                    found = v;
                    v->select(vzone->vlayerInfo.get(), selected.size() < DETAILED, selected.empty());
                    break;
                }
            // An unknown entity does not stop the shot. The others are still selected and the
            // output is written, but the exit code tells of the failure.
            if (!found) {
                err << "storyrun: shot: no drawn entity " << Documents::quoted(id) << '\n';
                code = ExitCodes::INVALID_DOCUMENT;
                continue;
            }
            selected.push_back(found);
        }
        view->centerAtZoneStart(options->zones.front()).done();
        // Lets a wait of 50 run out after the centring and the selection, so that work they left
        // pending can take place before the view is read.
        headless.settle(orvane::Promise<void>::resolvedWith().wait(50));
        if (options->dump)
            dumpView(*view, selected, out);
        if (!options->out.empty()) {
            const rt::BitmapData picture = shot->capture();
            const auto png = rt::BitmapCodec::encodePng(picture);
            // Binary mode keeps the PNG bytes from being changed by newline translation on
            // platforms that do it.
            std::ofstream file(options->out, std::ios::binary);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            // A file that did not open leaves the stream failed and the write does nothing, so
            // this one test covers both cases. The code set here replaces that of an entity not
            // found.
            if (!file) {
                err << "storyrun: shot: cannot write " << options->out << '\n';
                code = ExitCodes::INTERNAL_ERROR;
            }
        }
        // Detached while the app is still alive. The messages are read afterwards, so warnings
        // raised by the removal are reported too.
        view->removeFromParent(true);
        for (const std::string& warning : problems.messages())
            err << Documents::oneLine(warning) << '\n';
    }
    match3::VTrack::EDITOR_MODE = false;
    out.flush();
    return code;
}

} // namespace storyrun
