/*
 * Plays a story without a person at the screen and reports what happened, frame by frame on the
 * manual clock. The arguments become Options, PlayApp builds the app and its display from them,
 * and run logs in, loads the chapter, puts up the views and then turns the clock in a loop until
 * the play settles. TracingStory takes the place of the app's story player and records steps; the
 * loop reads those records to decide when to tap or skip. EventLog and StoryLog write into one
 * shared list of lines, so events and log lines keep the order in which they came. The trace is
 * printed after the loop, also when time ran out.
 */
#include "storyrun/PlayCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/seams/RendererSurface.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/Stage.h"
#include "runtime/gl/GLRenderer.h"
#include "runtime/platform/Window.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/HeadlessApp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

namespace storyrun {

using orvane::Value;

namespace {

constexpr double FRAME_MS = 16;
// A line is tapped once it has shown this long: its cast arrived and its bubble open.
constexpr double TAP_AFTER = 1;
// No play runs longer than this on the manual clock.
constexpr double LIMIT_S = 600;

// What parse hands to run. shotAt and out are either both set or both empty, and a skipAt of 0
// means no skip, since shown lines are counted from 1.
struct Options {
    std::filesystem::path content = "content";
    std::optional<Value> record;
    std::string paragraph;
    bool taps = true;
    unsigned skipAt = 0;
    std::vector<std::string> print;
    std::optional<double> shotAt;
    std::string out;
};

// Reads the arguments in pairs of option and value. When an option is repeated the last value
// wins, except for --print, which gathers them. A failure writes its message and the usage to err
// and gives nullopt, so the caller has nothing left to report.
std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    auto fail = [&err](const std::string& message) {
        err << "storyrun: play: " << message << '\n' << Cli::usage();
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Each option needs a value, so an option standing last is refused here before args[++i]
        // could read past the end.
        if (i + 1 >= args.size())
            return fail("unexpected argument \"" + arg + "\"");
        const std::string& value = args[++i];
        if (arg == "--content") {
            o.content = value;
        } else if (arg == "--record") {
            try {
                o.record = Documents::parse(value);
            } catch (const std::exception& e) {
                return fail("--record is no JSON: " + Documents::oneLine(e.what()));
            }
            if (!o.record->is_object())
                return fail("--record must be an object {\"chapter\", \"tasks\"}");
        } else if (arg == "--paragraph") {
            // An empty id counts as no paragraph, and run then plays the story on.
            o.paragraph = value;
        } else if (arg == "--taps" && (value == "auto" || value == "none")) {
            o.taps = value == "auto";
        } else if (arg == "--skip-at") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // The number must use up the whole text: "3x" stops at the x and is refused. An empty
            // text reads as 0 and fails the lower bound.
            if (*end || n < 1 || n > 10000)
                return fail("--skip-at takes a line number from 1");
            o.skipAt = static_cast<unsigned>(n);
        } else if (arg == "--print" && (value == "steps" || value == "events" || value == "states")) {
            o.print.push_back(value);
        } else if (arg == "--shot-at") {
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            // Written as !(s >= 0) so that "nan", which strtod accepts, is refused along with
            // negative numbers; a plain s < 0 would let it through.
            if (*end || !(s >= 0) || s > LIMIT_S)
                return fail("--shot-at takes seconds from 0 to " + std::to_string(static_cast<int>(LIMIT_S)));
            o.shotAt = s;
        } else if (arg == "--out") {
            o.out = value;
        } else {
            return fail("unexpected argument \"" + arg + "\"");
        }
    }
    // True when just one of the two was given: a time without a file, or a file without a time.
    if (o.shotAt.has_value() != !o.out.empty())
        return fail("--shot-at and --out go together");
    return o;
}

std::string seconds(double value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << value;
    return out.str();
}

// One played step as the trace shows it. Times are in seconds on the player's clock; end stays
// empty while the step runs and is also set when it fails. line marks a dialogue step, the kind
// the loop taps.
struct Step {
    std::string label;
    bool line = false;
    double start = 0;
    std::optional<double> end;
};

// The first matching type gives a one-letter label, such as "w 1.5" for a wait of 1.5 seconds; any
// other step shows its type and identifier.
std::string labelOf(const match3::StoryStep& step) {
    if (const auto* line = dynamic_cast<const match3::StoryStepDialogue*>(&step))
        return "d " + line->key;
    if (const auto* black = dynamic_cast<const match3::StoryStepBlack*>(&step))
        return "b " + black->key;
    if (const auto* wait = dynamic_cast<const match3::StoryStepWait*>(&step)) {
        std::ostringstream out;
        out << "w " << wait->seconds;
        return out.str();
    }
    if (const auto* sound = dynamic_cast<const match3::StoryStepSound*>(&step))
        return "s " + sound->sound.value_or("");
    return step.type + " " + step.identifier();
}

// The player, noting each step's start and end.
class TracingStory : public match3::VCStory {
public:
    using match3::VCStory::VCStory;

    // In the order the steps began, and only ever added to, so an index stays good while a
    // reference may not outlast the next step.
    std::vector<Step> steps;
    // Seconds since the first paragraph started; none before.
    std::function<double()> clock;
    // Called once, before the first paragraph, and then dropped.
    std::function<void()> started;

protected:
    // started runs before the base class plays anything, so the time origin is set by the time the
    // first step reads the clock. Clearing it keeps later paragraphs from moving the origin.
    orvane::Promise<void> playParagraph(std::shared_ptr<match3::StoryParagraph> paragraph) override {
        if (started)
            started();
        started = nullptr;
        return match3::VCStory::playParagraph(std::move(paragraph));
    }
    // The step is noted before it plays, so one that never finishes still shows in the trace.
    // clock must have been set by then, as calling an empty function throws.
    orvane::Promise<void> playStep(std::shared_ptr<match3::StoryStep> step) override {
        const std::size_t index = steps.size();
        steps.push_back({labelOf(*step), dynamic_cast<const match3::StoryStepDialogue*>(step.get()) != nullptr, clock(),
                         std::nullopt});
        // Keeps the index and not a reference, because steps pushed before this one ends can move
        // the vector's storage.
        auto note = [this, index] { steps[index].end = clock(); };
        // The end is noted on both ways out, and the reason is thrown again so that the player
        // still sees the failure.
        return match3::VCStory::playStep(step).then(note, [note](const orvane::Reason& reason) {
            note();
            throw reason;
        });
    }
};

// Notes each analytics event in the shared list, then passes it on to the base class.
class EventLog : public orvane::AnalyticsAPI {
public:
    explicit EventLog(std::shared_ptr<std::vector<std::string>> lines) : lines_(std::move(lines)) {}
    void event(const std::string& category, const std::string& name, const Value& data) override {
        lines_->push_back("event " + category + " " + name);
        AnalyticsAPI::event(category, name, data);
    }

private:
    std::shared_ptr<std::vector<std::string>> lines_;
};

// The player's own log lines, from their message on.
class StoryLog {
public:
    // The old level is saved in the initialiser, before the body changes it. The listener holds
    // its own share of the list.
    explicit StoryLog(std::shared_ptr<std::vector<std::string>> lines) : level_(orvane::Log::globalLogLevel()) {
        orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_INFO);
        orvane::Log::setLogListener([lines](const std::string& line) {
            // A line without any of these marks is dropped. The first mark found decides where the
            // text is cut, and the return keeps a line that holds two marks from being noted
            // twice.
            for (const char* mark : {"playParagraph:", "playBlack:", "playStep"})
                if (const auto at = line.find(mark); at != std::string::npos) {
                    lines->push_back("log " + Documents::oneLine(line.substr(at)));
                    return;
                }
        });
    }
    // The listener and the level are global to the process, so both are put back as soon as the
    // play's block ends.
    ~StoryLog() {
        orvane::Log::setLogListener(nullptr);
        orvane::Log::setGlobalLogLevel(level_);
    }
    StoryLog(const StoryLog&) = delete;
    StoryLog& operator=(const StoryLog&) = delete;

private:
    unsigned level_;
};

// Owns the app together with what it draws on. The window and renderer exist only when a picture
// was asked for; otherwise the scene gets a null surface and no window is opened.
class PlayApp {
public:
    PlayApp(const Options& options, const std::filesystem::path& assets) {
        // Made absolute first, because the parent of a bare "assets" would be an empty path; so
        // "assets" gives the working folder.
        orvane::AssetFolder::setApplicationDirectory(std::filesystem::absolute(assets).parent_path());
        if (options.shotAt) {
            rt::WindowOptions window;
            window.offscreen = true;
            window.width = match3::CMain::DESIGN_WIDTH;
            window.height = match3::CMain::DESIGN_HEIGHT;
            window_ = std::make_unique<rt::Window>(window);
            renderer_ = std::make_shared<rt::GLRenderer>(window_->presenter());
        }
        match3::CMainFactories factories;
        match3::StoryFactories::addTo(factories);
        // Set after addTo so that the tracing player is the one that stands in the table; run
        // casts the app's vcstory to TracingStory and would throw on any other.
        factories.vcStory = [](match3::CMain& app) { return std::make_shared<TracingStory>(&app); };
        headless_ = std::make_unique<HeadlessApp>(options.content, std::move(factories));
        match3::CMain& app = headless_->app();
        if (renderer_)
            app.scene->surface = std::make_shared<orvane::RendererSurface>(renderer_, "GL");
        else
            app.scene->surface = std::make_shared<orvane::NullDisplaySurface>();
        const auto lang = options.content / "lang" / "en.json";
        // When no text can be read the app keeps the language it has and the start goes on.
        if (auto text = Documents::readFile(lang.string(), std::cerr))
            app.lang.changeFromText("en", *text);
        // The surface and the size must both be in place before startDisplay, which starts the
        // display on them.
        app.scene->width = match3::CMain::DESIGN_WIDTH;
        app.scene->height = match3::CMain::DESIGN_HEIGHT;
        headless_->startDisplay(assets);
    }
    // Taken down from the user to the used: the app, then the renderer, then the window whose
    // presenter the renderer was made with. The resets are written out because the members would
    // otherwise outlive this body, and the folder is to be cleared only after the app is gone.
    ~PlayApp() {
        headless_.reset();
        renderer_.reset();
        window_.reset();
        orvane::AssetFolder::setApplicationDirectory({});
    }
    PlayApp(const PlayApp&) = delete;
    PlayApp& operator=(const PlayApp&) = delete;

    match3::CMain& app() { return headless_->app(); }
    HeadlessApp& headless() { return *headless_; }
    rt::BitmapData capture() {
        const auto& scene = app().scene->instance();
        return *scene->drawToBitmapData(*scene->stage());
    }
    // Takes stage coordinates. Press and release are queued together and two frames run, so the
    // clock is 32 ms further on return and steps may have ended or begun meanwhile.
    void tapAt(double x, double y) {
        auto& touches = app().scene->instance()->touchProcessor();
        touches.enqueue(0, rt::TouchPhase::began, x, y);
        touches.enqueue(0, rt::TouchPhase::ended, x, y);
        headless_->advance(FRAME_MS);
        headless_->advance(FRAME_MS);
    }

private:
    std::unique_ptr<rt::Window> window_;
    std::shared_ptr<rt::GLRenderer> renderer_;
    std::unique_ptr<HeadlessApp> headless_;
};

bool printing(const Options& options, const std::string& what) {
    return std::find(options.print.begin(), options.print.end(), what) != options.print.end();
}

} // namespace

int PlayCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto options = parse(args, err);
    if (!options)
        return ExitCodes::USAGE;
    // Shared because the analytics object and the log listener both write to it.
    auto lines = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<PlayApp> made;
    try {
        // The assets lie beside the content folder: "data/content" gives "data/assets", and a bare
        // "content" gives "assets".
        made = std::make_unique<PlayApp>(*options, options->content.parent_path() / "assets");
    } catch (const std::exception& e) {
        err << "storyrun: play: " << Documents::oneLine(e.what()) << '\n';
        return ExitCodes::INTERNAL_ERROR;
    }
    PlayApp& shot = *made;
    match3::CMain& app = shot.app();
    HeadlessApp& headless = shot.headless();
    // For what goes wrong between the start-up and the play: one line on err, and the exit code to
    // return.
    const auto refuse = [&err](const std::string& message) {
        err << "storyrun: play: " << Documents::oneLine(message) << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    };
    if (const auto failed = headless.settle(headless.start()))
        return refuse("the start-up failed: " + *failed);
    auto& story = dynamic_cast<match3::CStory&>(*app.cstory);
    // Applied after the login, which brings the server's story for the member, and before the
    // chapter is loaded from it. A key that is absent leaves the member's value alone, while a
    // chapter that is no string, such as null, clears the chapter.
    if (options->record) {
        const Value& record = *options->record;
        if (const auto chapter = record.find("chapter"); chapter != record.end())
            app.player->chapterId =
                chapter->is_string() ? std::optional<std::string>(chapter->get<std::string>()) : std::nullopt;
        if (const auto tasks = record.find("tasks"); tasks != record.end())
            app.player->paragraphTasks = *tasks;
    }
    if (const auto failed = headless.settle(story.loadCurrentChapter()))
        return refuse("loadCurrentChapter: " + *failed);
    const auto chapter = story.getCurrentChapter();
    // Stays null without --paragraph, and that is what later chooses between play and playOn.
    std::shared_ptr<match3::StoryParagraph> paragraph;
    if (!options->paragraph.empty()) {
        paragraph = chapter->getParagraph(options->paragraph);
        if (!paragraph)
            return refuse("no paragraph \"" + options->paragraph + "\" in chapter \"" + chapter->id + "\"");
    }

    // What the start-up would show: the story's pictures, the track on the chapter's zone and the
    // dialogue overlay on the main screen.
    auto& assets = *app.cassets;
    std::vector<orvane::Promise<void>> loads;
    // The loads yield different types, while Promise<void>::all takes one list of void promises,
    // so each result is dropped here.
    auto asVoid = [](auto promise) { return promise.then([](const auto&) {}); };
    loads.push_back(asVoid(
        assets.loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC_TRACK, match3::CAssets::EX_TRACK)));
    for (const char* atlas : {match3::CAssets::MAIN, "dialogues"})
        loads.push_back(asVoid(assets.loadAtlas(atlas, match3::CAssets::SC, match3::CAssets::EX)));
    // The loads were all started above and run side by side; this one wait covers them and reports
    // a failure.
    if (const auto failed = headless.settle(orvane::Promise<void>::all(std::move(loads))))
        return refuse("the story's pictures do not load: " + *failed);
    // The track view and the overlay as the story library's entries make them for the main screen,
    // without the HUD; the main screen holds them.
    auto& ui = dynamic_cast<orvane::MiniGameUI&>(*app.ui);
    auto& vctrack = match3::VCTrack::of(app);
    auto& ctrack = dynamic_cast<match3::CTrack&>(*app.ctrack);
    auto& main = dynamic_cast<match3::VCMain&>(app.vcmain());
    main.vtrack = app.createVTrack();
    // The view gets its player and track before it is put on the screen and sized, and the move to
    // the zone comes last, when there is a view to move.
    main.vtrack->setupTrack(app.player, ctrack.track);
    const auto vtrack = main.vtrack.view();
    ui.root()->layerViews->addChild(vtrack);
    vtrack->resize(match3::CMain::DESIGN_WIDTH, match3::CMain::DESIGN_HEIGHT);
    if (const auto failed = headless.settle(vctrack.goToZoneView(chapter->zone, 0)))
        return refuse("the zone did not load: " + *failed);
    main.vdialogue = app.createVDialogue();
    const auto dialogue = match3::VCStory::of(app).vdialogue;
    ui.root()->layerViews->addChild(dialogue);
    dialogue->resize(match3::CMain::DESIGN_WIDTH, match3::CMain::DESIGN_HEIGHT);
    // Set only now, so events of the login and of the loading above do not reach the list.
    app.external()->setAnalytics(std::make_shared<EventLog>(lines));

    auto& player = dynamic_cast<TracingStory&>(*app.vcstory);
    // Times count from the first paragraph's start, after the overlay has come in.
    auto origin = std::make_shared<std::optional<double>>();
    // Gives 0 until a paragraph has started. With the origin at 3400 ms and the clock at 5000 ms
    // it gives 1.6.
    const auto now = [&headless, origin] { return *origin ? (headless.nowMs() - **origin) / 1000 : 0.0; };
    player.clock = now;
    player.started = [&headless, origin] { *origin = headless.nowMs(); };
    // The time limit counts from here and not from the origin, so it also ends a play whose first
    // paragraph never starts.
    const double began = headless.nowMs();
    int code = ExitCodes::OK;
    {
        StoryLog storyLog(lines);
        // Empty while the play runs, then "done" or the failure's text. It is shared with the
        // promise's callbacks, which may still hold it after this block when the time limit ends
        // the loop.
        auto outcome = std::make_shared<std::optional<std::string>>();
        auto note = [outcome](const std::string& text) { *outcome = text; };
        if (paragraph)
            player.play(paragraph).then([note](bool) { note("done"); },
                                        [note](const orvane::Reason& r) { note(HeadlessApp::textOf(r)); });
        else
            player.playOn().then([note] { note("done"); },
                                 [note](const orvane::Reason& r) { note(HeadlessApp::textOf(r)); });
        // Index of the first step not yet dealt with. It only moves forward, so no line is tapped
        // twice.
        std::size_t handled = 0;
        unsigned linesShown = 0;
        bool shotTaken = false;
        // Normally ends with the play. A picture still due keeps the clock turning after that, so
        // a moment past the last step can be drawn, but only if a paragraph ever started; without
        // an origin its time would never come.
        while ((headless.nowMs() - began) / 1000 < LIMIT_S &&
               (!outcome->has_value() || (options->shotAt && *origin && !shotTaken))) {
            // Takes the first pass at or after the asked time. One pass moves the clock by a
            // frame, or by three when it taps, so the picture comes less than 48 ms late.
            if (options->shotAt && *origin && !shotTaken && now() >= *options->shotAt) {
                const auto png = rt::BitmapCodec::encodePng(shot.capture());
                std::ofstream file(options->out, std::ios::binary);
                file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                // A failed write changes the exit code but does not stop the play, and shotTaken
                // is set all the same, so it is not tried again.
                if (!file) {
                    err << "storyrun: play: cannot write " << options->out << '\n';
                    code = ExitCodes::INTERNAL_ERROR;
                }
                shotTaken = true;
            }
            headless.advance(FRAME_MS);
            // Each line once, as a player would read it.
            while (handled < player.steps.size()) {
                const Step& step = player.steps[handled];
                // Steps that are not lines need no tap, and a line that has already ended is
                // passed over too, without counting towards --skip-at.
                if (!step.line || step.end) {
                    handled += 1;
                    continue;
                }
                // Not due yet: handled stays where it is and the same line is looked at again next
                // frame. A line begun at 0 waits through 0.992 and is taken at 1.008.
                if (now() - step.start < TAP_AFTER)
                    break;
                // Both counters move before the tap. tapAt runs frames that can push new steps,
                // after which the reference step may no longer be used.
                handled += 1;
                linesShown += 1;
                // On the Nth line the skip text is tapped in place of the usual tap, also with
                // --taps none. Its bounds are taken now, in stage coordinates, which tapAt
                // expects.
                if (options->skipAt == linesShown) {
                    const auto bounds = dialogue->skip->getBounds(app.scene->instance()->stage().get());
                    shot.tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
                } else if (options->taps) {
                    shot.tapAt(match3::CMain::DESIGN_WIDTH / 2.0, match3::CMain::DESIGN_HEIGHT / 2.0);
                }
                // At most one line is dealt with per pass, so the time and the picture are checked
                // again before the next.
                break;
            }
        }
        if (printing(*options, "steps"))
            for (const Step& step : player.steps)
                out << "step " << step.label << " start " << seconds(step.start) << " end "
                    << (step.end ? seconds(*step.end) : std::string("-")) << '\n';
        if (printing(*options, "events"))
            for (const std::string& line : *lines)
                out << line << '\n';
        if (printing(*options, "states")) {
            // Asked for again, because playing on may have moved to another chapter than the one
            // loaded at first. With no chapter or no such zone nothing is printed.
            const auto current = story.getCurrentChapter();
            if (const auto zone = current ? ctrack.track->getZone(current->zone) : nullptr)
                for (const auto& entity : zone->entities)
                    out << "state " << Documents::quoted(entity->id) << " " << entity->state.dump() << '\n';
        }
        // Reached without an outcome only through the time limit. The trace above is already
        // written by then, so it shows where the play stood.
        if (!outcome->has_value()) {
            err << "storyrun: play: the story was still playing after " << LIMIT_S << " s\n";
            code = ExitCodes::INVALID_DOCUMENT;
        } else {
            out << "played " << **outcome << '\n';
        }
    }
    // Both views leave the screen while the app still exists; made takes it down on return.
    vtrack->removeFromParent(true);
    dialogue->removeFromParent(true);
    out.flush();
    return code;
}

} // namespace storyrun
