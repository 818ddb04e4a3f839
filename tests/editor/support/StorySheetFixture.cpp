/*
 * Lets the story editor's sheets be tested without a drawn track editor or a playing story. The
 * constructor fills an app with a small zone and two chapters, then connects a scripted track
 * editor, a player and tab views, which keep what they were asked in plain fields and lists. A
 * test changes a prop with input or presses one with click, then reads the sheet, the selection or
 * the recorded calls. A drag is played by dragBy, which writes to the sheet given to
 * startAnimating.
 */
#include "editor/support/StorySheetFixture.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"

#include <algorithm>

namespace editor_testing {

using orvane::Value;
using utils::Prop;
using utils::Properties;

// ---- the track editor

void ScriptedTrackEditor::unselectAllVEntities() {
    selected.clear();
}

// Adds to the selection and skips entities already in it, compared by pointer, so the order of
// first selection is kept. To replace the selection, call unselectAllVEntities first.
void ScriptedTrackEditor::selectEntities(const Entities& entities) {
    for (const auto& entity : entities)
        if (std::find(selected.begin(), selected.end(), entity) == selected.end())
            selected.push_back(entity);
}

// Replaces the selection with the one entity. The sheet is held weakly, so the caller has to keep
// it alive for dragBy to find it.
void ScriptedTrackEditor::startAnimating(const std::shared_ptr<Properties>& properties,
                                         const std::shared_ptr<match3::TrackEntity>& entity) {
    selected = {entity};
    animating = properties;
    animated = entity;
}

void ScriptedTrackEditor::stopAnimating() {
    // Counted even when no animation is running. The end of a drag in dragBy does not come through
    // here and is not counted.
    ++stops;
    animating.reset();
    animated.reset();
}

// Builds two variants of the sheet. For the initial state the position props have views and the
// animation list is fixed; otherwise they have none, and a "fileHidden" prop drives the list.
void ScriptedTrackEditor::addStateProps(bool isInitialState, Properties& properties, const Value& state) {
    // A state that is not an object, or lacks the key, reads as null, so a sheet can be built from
    // an empty state.
    const auto valueOf = [&state](const char* key) -> Value {
        return state.is_object() && state.contains(key) ? state[key] : Value(nullptr);
    };
    auto file = createFileProp("file");
    file->setData(valueOf("file"));
    properties.add(file);
    std::shared_ptr<Prop> hidden;
    if (!isInitialState) {
        hidden = std::make_shared<Prop>("fileHidden");
        // Has no view because it only carries the file name to the listener below.
        hidden->hasView = false;
        properties.add(hidden);
    }
    for (const auto& [key, list] :
         {std::pair{"v", Value::array({nullptr, "y", "n"})}, std::pair{"f", Value::array({nullptr, "n", "y"})}}) {
        auto prop = std::make_shared<utils::PropText>(key, valueOf(key));
        prop->setSelect(list);
        properties.add(prop);
    }
    for (const char* key : {"x", "y", "z", "l"}) {
        const Value value = valueOf(key);
        // A missing or non-numeric value is passed on as 0, not as null.
        auto prop = std::make_shared<utils::PropNumber>(key, value.is_number() ? value.get<double>() : 0, true);
        prop->hasView = isInitialState;
        properties.add(prop);
    }
    auto animation = std::make_shared<utils::PropText>("a");
    animation->displayName = "animation";
    animation->setSelect(Value::array({nullptr, "none"}));
    properties.add(animation);
    auto mode = std::make_shared<utils::PropText>("am", valueOf("am"));
    mode->setSelect(Value::array({nullptr, "repeat", "once", "once_wait"}));
    properties.add(mode);
    if (!hidden)
        return;
    // The list follows the file announced in "fileHidden"; the animation last shown is kept when
    // the new list holds it.
    auto remembered = std::make_shared<Value>(valueOf("a"));
    // The listener is stored in the signal of the hidden prop itself, so a strong pointer to that
    // prop would be a cycle and neither would be freed.
    std::weak_ptr<Prop> hiddenHeld = hidden;
    std::weak_ptr<Prop> animationHeld = animation;
    // Captures this, so the track editor has to outlive any dispatch of the signal.
    hidden->signalSet.add([this, hiddenHeld, animationHeld, remembered]() {
        const auto from = hiddenHeld.lock();
        const auto to = animationHeld.lock();
        if (!from || !to)
            return;
        const Value& file = from->data();
        const auto names = file.is_string() ? animationNames(file.get<std::string>()) : std::nullopt;
        if (names) {
            Value list = Value::array({nullptr, "none", "auto"});
            for (const auto& name : *names)
                list.push_back(name);
            to->setSelect(list);
            // For the tree the list is null, none, auto, grow, sway. A remembered "sway" stays
            // chosen there, but with the house's idle and wave it is not found, so the choice
            // falls back to null, and null is what is remembered from then on.
            to->setData(std::find(list.begin(), list.end(), *remembered) != list.end() ? *remembered : list.front());
            *remembered = to->data();
        } else {
            // A file with no known skeleton leaves only null to choose, yet the remembered
            // animation survives: going from the tree with "sway" to the well's picture and back
            // shows "sway" again. Only a file that is not a string clears it.
            to->setSelect(Value::array({nullptr}));
            to->setData(nullptr);
            if (!file.is_string())
                *remembered = nullptr;
        }
        // Dispatched after both the list and the value are in place, so listeners see a pair that
        // fits together.
        to->signalSet.dispatch();
    });
}

std::shared_ptr<utils::PropButton> ScriptedTrackEditor::createFileProp(const std::string& name) {
    auto prop = std::make_shared<utils::PropButton>(name, true);
    prop->width = 300;
    return prop;
}

// An unknown file gives no value, which differs from a known skeleton with an empty list: that one
// still offers "none" and "auto".
std::optional<std::vector<std::string>> ScriptedTrackEditor::animationNames(const std::string& file) const {
    const auto found = skeletons.find(file);
    if (found == skeletons.end())
        return std::nullopt;
    return found->second;
}

// Plays a whole drag, release included. Returns false and changes nothing when no animation runs
// or its sheet is gone.
bool ScriptedTrackEditor::dragBy(double dx, double dy) {
    const auto sheet = animating.lock();
    if (!sheet)
        return false;
    for (const auto& [key, delta] : {std::pair{"x", dx}, std::pair{"y", dy}}) {
        const auto prop = sheet->getProp(key);
        // A prop without a number counts as 0, so a drag by 40 sets it to 40, while one at 10 goes
        // to 50.
        const double now = prop->data().is_number() ? prop->data().get<double>() : 0;
        prop->setData(now + delta);
        prop->signalSet.dispatch();
    }
    // Cleared before the input signal, so that a listener finds the animation finished and one it
    // starts itself is not wiped afterwards.
    animating.reset();
    animated.reset();
    // Sent once per drag, after both coordinates are set; the props' own signals went out one by
    // one above.
    sheet->signalInput.dispatch();
    return true;
}

std::vector<std::string> ScriptedTrackEditor::selectedIds() const {
    std::vector<std::string> ids;
    for (const auto& entity : selected)
        ids.push_back(entity->id);
    return ids;
}

// ---- the story player

orvane::Promise<void> ScriptedStoryPlayer::skipTo(std::shared_ptr<match3::StoryParagraph> paragraph) {
    return skipTo(std::move(paragraph), nullptr);
}

// Records the call and also moves the real story controller, while playOnly only records. The
// promise is already resolved on return.
orvane::Promise<void> ScriptedStoryPlayer::skipTo(std::shared_ptr<match3::StoryParagraph> paragraph,
                                                  const match3::StoryStep* step) {
    std::string call = "skipTo " + paragraph->id;
    if (step) {
        const auto& steps = paragraph->steps;
        const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.get() == step; });
        // The step is written as its index: the first step of paragraph "1" gives "skipTo 1@0". A
        // step that is not in the paragraph gives the number of steps.
        call += "@" + std::to_string(found - steps.begin());
    }
    calls.push_back(call);
    dynamic_cast<match3::CStory&>(*cmain.cstory).skipTo(*paragraph, step);
    return orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> ScriptedStoryPlayer::playOnly(std::shared_ptr<match3::StoryParagraph> paragraph) {
    calls.push_back("playOnly " + paragraph->id);
    return orvane::Promise<void>::resolvedWith();
}

// ---- the tabs

void RecordingStoryViews::showChapterEdition(const std::shared_ptr<match3::StoryChapter>& chapter) {
    calls.push_back("chapter " + chapter->id);
}

void RecordingStoryViews::showParagraphEdition(const std::shared_ptr<match3::StoryParagraph>& paragraph) {
    calls.push_back("paragraph " + paragraph->id);
}

// ---- the fixture

StorySheetFixture::StorySheetFixture() {
    makeApp();
    // Static, so it outlasts this app; the base class's destructor sets it back to false.
    match3::CMain::IS_EDITOR = true;
    player = std::make_shared<ScriptedStoryPlayer>(*app);
    app->vcstory = player;
    track().setZonesData(Value::parse(R"({"zones": [{"id": "1", "name": "square", "height": 1024},
                                                   {"id": "2", "name": "harbour", "height": 1024}]})"));
    zone = track().track->getZone("1");
    // Marked as loaded by hand, since its entities are added below and not fetched.
    zone->isLoaded = true;
    // The entries cover the forms a group can take: none, a single name, and a list of names. The
    // well uses a plain picture, so it has no entry in the skeletons set further down.
    for (
        const char* entry : {
            R"({"i": "tree#1", "s": {"file": "track\\skeletal\\tree\\skeleton", "x": 100, "y": 200}})",
            R"({"i": "house#1", "g": "north", "s": {"file": "track\\skeletal\\house\\skeleton", "x": 300, "y": 400}})",
            R"({"i": "house#2", "g": ["north", "market"], "s": {"file": "track\\skeletal\\mill\\skeleton", "x": 500, "y": 400}})",
            R"({"i": "well#1", "s": {"file": "track\\images\\well", "x": 700, "y": 420}})",
        })
        zone->addEntity(track().createEntity(Value::parse(entry)));
    story().setStoryData(Value::parse(R"({"chapters": [{"id": "intro", "name": "Intro", "zone": "1"},
                                                      {"id": "1", "name": "Square", "zone": "1"}]})"));
    trackEditor = std::make_shared<ScriptedTrackEditor>();
    trackEditor->skeletons = {{"track\\skeletal\\tree\\skeleton", {"grow", "sway"}},
                              {"track\\skeletal\\house\\skeleton", {"idle", "wave"}},
                              {"track\\skeletal\\mill\\skeleton", {"turn"}}};
    views = std::make_shared<RecordingStoryViews>();
    editor = std::make_shared<match3::CEditorStory>(app.get());
    editor->trackEditor = trackEditor;
    editor->vceditorStory = views;
}

// The editor and the player were both built on the app, so they are released while it still
// exists; the base destructor disposes it afterwards.
StorySheetFixture::~StorySheetFixture() {
    editor.reset();
    if (app)
        app->vcstory.reset();
    player.reset();
}

std::shared_ptr<match3::StoryChapter> StorySheetFixture::addChapter(const std::string& id, const Value& document) {
    // A chapter with the same id is replaced, so a test can call this repeatedly without leaving
    // duplicates in the story.
    if (const auto earlier = story().story->getChapter(id))
        story().story->remove(*earlier);
    auto chapter = std::make_shared<match3::StoryChapter>(id, id, "1");
    story().story->add(chapter);
    chapter->read(document);
    chapter->isLoaded = true;
    chapter->path();
    return chapter;
}

// Wraps one step as paragraph "1" of chapter "c". A second call replaces that chapter, so a
// paragraph returned earlier is no longer part of the story.
std::shared_ptr<match3::StoryParagraph> StorySheetFixture::paragraphWith(const Value& step) {
    auto chapter =
        addChapter("c", Value{{"paragraphs", Value::array({Value{{"id", "1"}, {"steps", Value::array({step})}}})}});
    return chapter->getParagraph("1");
}

void StorySheetFixture::input(Properties& sheet, const std::string& name, const Value& value) {
    Prop& changed = prop(sheet, name);
    changed.setData(value);
    // Follows the new value, so listeners read what was entered and not what was there before.
    changed.signalInput.dispatch();
}

void StorySheetFixture::click(Properties& sheet, const std::string& name) {
    // Throws std::bad_cast when the named prop is not a button.
    auto& pressed = dynamic_cast<utils::PropButton&>(prop(sheet, name));
    ASSERT_TRUE(pressed.click) << name;
    auto outcome = settle(pressed.click());
    flush();
    // Asserts only that the click's promise has settled; a test that cares about the result has to
    // check its effects.
    ASSERT_TRUE(outcome->settled()) << name;
}

// Throws with the missing name, so a wrong name in input, click or data shows up as a clear
// failure and not as a null dereference.
Prop& StorySheetFixture::prop(Properties& sheet, const std::string& name) {
    const auto found = sheet.getProp(name);
    if (!found)
        throw std::logic_error("no prop " + name);
    return *found;
}

Value StorySheetFixture::data(Properties& sheet, const std::string& name) {
    return prop(sheet, name).data();
}

std::vector<std::string> StorySheetFixture::names(const Properties& sheet) {
    std::vector<std::string> out;
    for (const auto& each : sheet.props)
        out.push_back(each->name);
    return out;
}

// Work run in one round may queue more, so the loop is flushed a fixed ten times; it does not wait
// until nothing is left.
void StorySheetFixture::flush() {
    for (int i = 0; i < 10; ++i)
        loop.flush();
}

} // namespace editor_testing
