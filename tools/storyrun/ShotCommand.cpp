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

constexpr int MAX_SIDE = 4096;
// The track editor gives the full overlay to this many of a selection.
constexpr std::size_t DETAILED = 11;

struct Options {
    std::filesystem::path content = "content";
    std::vector<std::string> zones;
    std::string out;
    int width = 1080;
    int height = 1920;
    bool editor = false;
    bool dump = false;
    std::vector<std::string> select;
};

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || x != 'x' || !in.eof() || w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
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
    if (o.zones.empty())
        return fail("no zone given (--zone ID)");
    for (const std::string& id : o.zones)
        if (!match3::ContentId::isValid(id))
            return fail("\"" + id + "\" is no zone id");
    if (o.out.empty() && !o.dump)
        return fail("no output file given (--out FILE)");
    return o;
}

std::optional<Value> readJson(const std::filesystem::path& path, std::ostream& err) {
    const auto text = Documents::readFile(path.string(), err);
    if (!text)
        return std::nullopt;
    try {
        return Documents::parse(*text);
    } catch (const std::exception& e) {
        err << path.string() << ": " << Documents::oneLine(e.what()) << '\n';
        return std::nullopt;
    }
}

std::string number(double value) {
    std::ostringstream out;
    out << std::setprecision(10) << value;
    return out.str();
}

// The shot's world: a manual-clock loop, the offscreen window and its renderer, and the app on them.
class ShotApp {
public:
    ShotApp(const Options& options, const std::filesystem::path& assets)
        : clock_(std::make_shared<rt::ManualClock>()), loop_(std::make_unique<rt::Loop>(clock_)),
          previous_(&rt::Loop::current()) {
        rt::Loop::setCurrent(loop_.get());
        rt::WindowOptions window;
        window.offscreen = true;
        window.width = options.width;
        window.height = options.height;
        window_ = std::make_unique<rt::Window>(window);
        renderer_ = std::make_shared<rt::GLRenderer>(window_->presenter());
        auto stage = std::make_shared<rt::classic::Stage>(options.width, options.height);
        auto sprite = stage->addChild(std::make_shared<rt::classic::Sprite>());
        if (!orvane::MiniGame::boot) {
            orvane::MiniGame::boot = [] {};
            ownBoot_ = true;
        }
        orvane::AssetFolder::setApplicationDirectory(std::filesystem::absolute(assets).parent_path());
        auto facade = std::make_shared<orvane::ExternalAPI>();
        facade->setDevice(std::make_shared<orvane::DeviceAPI>(std::make_shared<rt::ScriptedDevice>(
            rt::ScriptedDevice::Screen{options.width, options.height, options.width, options.height, 420})));
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        app_ = orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", std::move(factories));
        app_->scene->surface = std::make_shared<orvane::RendererSurface>(renderer_, "GL");
        const auto lang = options.content / "lang" / "en.json";
        if (auto text = Documents::readFile(lang.string(), std::cerr))
            app_->lang.changeFromText("en", *text);
        app_->scene->init();
        app_->scene->setup();
        loop_->advance(0);
        if (!app_->scene->instance())
            throw std::runtime_error("the display did not start");
        app_->ui->initScene();
        orvane::AssetFolderOptions folder;
        folder.url = std::filesystem::absolute(assets).filename().string() + "/";
        app_->options.assetsCustomFolder = std::make_shared<orvane::LocalFolder>(std::move(folder));
        app_->assets->init();
        app_->assets->setDefinition("SD");
    }

    ~ShotApp() {
        if (app_) {
            app_->dispose();
            loop_->advance(0);
            app_.reset();
        }
        renderer_.reset();
        window_.reset();
        orvane::AssetFolder::setApplicationDirectory({});
        if (ownBoot_)
            orvane::MiniGame::boot = nullptr;
        rt::Loop::setCurrent(previous_ == loop_.get() ? nullptr : previous_);
    }

    match3::CMain& app() { return *app_; }
    void advance(double ms) { loop_->advance(ms); }

    // The texture, or null when it does not load.
    std::shared_ptr<rt::Texture> texture(const std::string& name) {
        std::optional<std::shared_ptr<rt::Texture>> got;
        bool failed = false;
        app_->cassets->loadTexture(name, match3::CAssets::SC_TRACK, match3::CAssets::EX_TRACK)
            .then([&got](const std::shared_ptr<rt::Texture>& t) { got = t; },
                  [&failed](const orvane::Reason&) { failed = true; });
        for (int i = 0; i < 2000 && !got && !failed; ++i)
            loop_->advance(5);
        return got ? *got : nullptr;
    }

    rt::BitmapData capture() { return *app_->scene->instance()->drawToBitmapData(*app_->scene->instance()->stage()); }

private:
    std::shared_ptr<rt::ManualClock> clock_;
    std::unique_ptr<rt::Loop> loop_;
    rt::Loop* previous_;
    std::unique_ptr<rt::Window> window_;
    std::shared_ptr<rt::GLRenderer> renderer_;
    std::shared_ptr<match3::CMain> app_;
    bool ownBoot_ = false;
};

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
    for (const auto& vzone : view.vzones) {
        for (std::size_t i = 0; i < vzone->vbackgrounds.size(); ++i)
            out << "tile " << Documents::quoted(match3::CAssets::zoneBackgroundName(vzone->zone->id, static_cast<unsigned>(i)))
                << " y " << number(match3::VTrackZone::tileY(static_cast<unsigned>(i)))
                << (vzone->vbackgrounds[i] ? "" : " empty") << '\n';
        // Back to front, as drawn.
        for (const auto& child : vzone->vlayerEntities->children())
            if (const auto ventity = vzone->getVEntityByDisplay(child.get()))
                out << "entity " << Documents::quoted(ventity->entity->id) << " layer "
                    << static_cast<std::int32_t>(ventity->layer) << " at " << ventity->x << ", " << ventity->y
                    << " tip " << number(ventity->tipX + 0.0) << ", " << number(ventity->tipY + 0.0) << '\n';
    }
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
    const auto config = readJson(options->content / "story" / "config.json", err);
    if (!config)
        return ExitCodes::INVALID_DOCUMENT;
    const auto assetTable = readJson(options->content / "track" / "assets.json", err);
    if (!assetTable)
        return ExitCodes::INVALID_DOCUMENT;
    std::vector<Value> documents;
    for (const std::string& id : options->zones) {
        auto document = readJson(options->content / "track" / "zone" / (id + ".json"), err);
        if (!document)
            return ExitCodes::INVALID_DOCUMENT;
        documents.push_back(std::move(*document));
    }

    match3::VTrack::EDITOR_MODE = options->editor;
    std::unique_ptr<ShotApp> shot;
    try {
        shot = std::make_unique<ShotApp>(*options, options->content.parent_path() / "assets");
    } catch (const std::exception& e) {
        match3::VTrack::EDITOR_MODE = false;
        err << "storyrun: shot: " << e.what() << '\n';
        return ExitCodes::INTERNAL_ERROR;
    }
    match3::CMain& app = shot->app();
    int code = ExitCodes::OK;
    {
        auto& ctrack = dynamic_cast<match3::CTrack&>(*app.ctrack);
        Problems problems;
        const auto zones = config->find("zones");
        ctrack.setZonesData(zones != config->end() ? *zones : Value::object());
        auto& track = *ctrack.track;
        track.zonesDisplayed.clear();
        for (std::size_t i = 0; i < options->zones.size(); ++i) {
            auto zone = track.getZone(options->zones[i]);
            if (!zone) {
                err << "storyrun: shot: no zone \"" << options->zones[i] << "\" in the story configuration\n";
                match3::VTrack::EDITOR_MODE = false;
                return ExitCodes::INVALID_DOCUMENT;
            }
            ctrack.buildZone(documents[i], *zone);
            zone->isLoaded = true;
            track.zonesDisplayed.push_back(zone);
        }
        if (!shot->texture(match3::CAssets::TRACK_CLOUDS)) {
            err << "storyrun: shot: the clouds do not load from the asset folder\n";
            match3::VTrack::EDITOR_MODE = false;
            return ExitCodes::INVALID_DOCUMENT;
        }

        auto& vctrack = dynamic_cast<match3::VCTrack&>(*app.vctrack);
        vctrack.setAssetData(*assetTable);
        auto view = std::make_shared<match3::VTrack>(&app);
        auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
        ui.root()->layerViews->addChild(view);
        view->setup(ctrack.track);
        view->resize(options->width, options->height);
        vctrack.vtrack = view;
        // One zone travels as the game does; several are shown together, the first lowest.
        std::optional<std::string> failed;
        bool done = false;
        const auto note = [&done, &failed](const orvane::Reason& reason) {
            failed = reason.toString();
            done = true;
        };
        if (options->zones.size() == 1) {
            vctrack.goToZoneView(options->zones.front(), 0)
                .then([&done](const std::shared_ptr<match3::VTrackZone>&) { done = true; }, note);
        } else {
            std::vector<orvane::Promise<void>> loads;
            for (const auto& zone : track.zonesDisplayed)
                loads.push_back(app.cassets->loadTrackZoneAssets(*zone));
            orvane::Promise<void>::all(std::move(loads))
                .then([view, &options] { return view->playAdd(options->zones.front(), 0); })
                .then([&done](bool) { done = true; }, note);
        }
        for (int i = 0; i < 4000 && !done; ++i)
            shot->advance(5);
        if (!done || failed) {
            err << "storyrun: shot: the zone did not load: " << (failed ? *failed : std::string("no answer")) << '\n';
            view->removeFromParent(true);
            match3::VTrack::EDITOR_MODE = false;
            return ExitCodes::INVALID_DOCUMENT;
        }
        std::vector<std::shared_ptr<match3::VTrackEntity>> selected;
        for (const std::string& id : options->select) {
            std::shared_ptr<match3::VTrackEntity> found;
            for (const auto& vzone : view->vzones)
                if (auto v = vzone->getVEntity(id)) {
                    found = v;
                    v->select(vzone->vlayerInfo.get(), selected.size() < DETAILED, selected.empty());
                    break;
                }
            if (!found) {
                err << "storyrun: shot: no drawn entity " << Documents::quoted(id) << '\n';
                code = ExitCodes::INVALID_DOCUMENT;
                continue;
            }
            selected.push_back(found);
        }
        view->centerAtZoneStart(options->zones.front()).done();
        shot->advance(50);
        if (options->dump)
            dumpView(*view, selected, out);
        if (!options->out.empty()) {
            const rt::BitmapData picture = shot->capture();
            const auto png = rt::BitmapCodec::encodePng(picture);
            std::ofstream file(options->out, std::ios::binary);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!file) {
                err << "storyrun: shot: cannot write " << options->out << '\n';
                code = ExitCodes::INTERNAL_ERROR;
            }
        }
        view->removeFromParent(true);
        for (const std::string& warning : problems.messages())
            err << Documents::oneLine(warning) << '\n';
    }
    match3::VTrack::EDITOR_MODE = false;
    out.flush();
    return code;
}

} // namespace storyrun
