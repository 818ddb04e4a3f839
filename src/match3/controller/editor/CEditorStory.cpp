/*
 * Builds the property sheets of the story editor from chapters, paragraphs and steps, and writes
 * what the user enters back into those models. The create methods fill a sheet with props and then
 * add a signalInput reaction that reads them back; signalSet is used where code changes a prop and
 * the view must follow. Order matters: a reaction put on a prop before the prop joins its sheet
 * runs ahead of the sheet's own. Callbacks hold models strongly but editors and props weakly, and
 * continuations of slow work test the life token before using the controller. selectedParagraph is
 * shared by the chapter editor's selection, publishing and deletion. Track selection goes through
 * editorTrack, replays through cmain->vcstory and screens through storyViews.
 */
#include "match3/controller/editor/CEditorStory.h"

#include "editorstory/ChapterEditor.h"
#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/PropStep.h"
#include "editorstory/StoryEditor.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/editor/IStoryEditorTrack.h"
#include "match3/controller/editor/IVCEditorStory.h"
#include "match3/controller/editor/StoryEditorTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTasks.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/viewcontroller/VCController.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/promise/Reason.h"
#include "orvane/utils/StringUtils.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <stdexcept>
#include <typeinfo>

namespace match3 {

using editorstory::ChapterEditor;
using editorstory::ParagraphEditor;
using editorstory::PropDialogueText;
using editorstory::PropStep;
using editorstory::StoryEditor;
using orvane::Value;
using utils::Prop;
using utils::PropButton;
using utils::Properties;
using utils::PropLabel;
using utils::PropNumber;
using utils::PropText;
using Done = orvane::Promise<void>;

namespace {

// Null reads as the empty text, so a cleared field and the null entry of a select list look the
// same to callers. Other kinds of value go through utils::valueText.
std::string textOf(const Prop& prop) {
    const Value& value = prop.data();
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return utils::valueText(value);
}

// A value that is not a number reads as 0, since get<double> would throw on a text or a null.
double numberOf(const Prop& prop) {
    const Value& value = prop.data();
    return value.is_number() ? value.get<double>() : 0;
}

// A prop missing from the sheet reads as empty, just like a cleared one; callers that must tell
// the two apart have to use getProp.
std::string textOf(const Properties& properties, const std::string& name) {
    const auto prop = properties.getProp(name);
    return prop ? textOf(*prop) : std::string();
}

// A text prop's value: null for the empty text.
Value textValue(const std::string& text) {
    return text.empty() ? Value(nullptr) : Value(text);
}

// Gives back the same pointer with its concrete type, so a prop can be made, sized and added in
// one expression.
template <class P> std::shared_ptr<P> sized(std::shared_ptr<P> prop, int width) {
    prop->width = width;
    return prop;
}

std::shared_ptr<PropButton> button(const std::string& name, PropButton::Click click, int width = 200) {
    auto made = std::make_shared<PropButton>(name, false, nullptr, std::move(click));
    made->width = width;
    return made;
}

Done resolved() {
    return Done::resolvedWith();
}

// The validator checks only that the value is a number from 0 to TASKS_MAX. It lets a fraction
// such as 2.5 through; tasksOf brings that down to a whole count.
std::shared_ptr<PropNumber> tasksProp(unsigned tasks, int width) {
    auto prop = std::make_shared<PropNumber>("tasks", tasks, true);
    prop->width = width;
    prop->validator = [](const Value& value) {
        if (!value.is_number())
            return false;
        const double n = value.get<double>();
        return n >= 0 && n <= CEditorStory::TASKS_MAX;
    };
    return prop;
}

// Accepts both the readable kind sent by the editor's buttons and the step's own type code, and
// gives the code. An unknown kind gives the empty text, which addStepToParagraphEditor takes as a
// refusal.
std::string stepCode(const std::string& type) {
    if (type == "dialogue" || type == StoryStep::TYPE_DIALOGUE)
        return std::string(StoryStep::TYPE_DIALOGUE);
    if (type == "animation" || type == StoryStep::TYPE_ANIMATION)
        return std::string(StoryStep::TYPE_ANIMATION);
    if (type == "focus" || type == StoryStep::TYPE_FOCUS)
        return std::string(StoryStep::TYPE_FOCUS);
    if (type == "wait" || type == StoryStep::TYPE_WAIT)
        return std::string(StoryStep::TYPE_WAIT);
    if (type == "sound" || type == StoryStep::TYPE_SOUND)
        return std::string(StoryStep::TYPE_SOUND);
    if (type == "black" || type == StoryStep::TYPE_BLACK)
        return std::string(StoryStep::TYPE_BLACK);
    return {};
}

// Compares addresses, not contents, so two steps with equal values stay distinct. The result is -1
// when the step is not in this paragraph.
int indexOf(const StoryParagraph& paragraph, const StoryStep* step) {
    const auto& steps = paragraph.steps;
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.get() == step; });
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

bool contains(const Value& list, const Value& value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

// The first filled field wins, in the order group, file, id. The prefix is what the "select"
// reaction later splits off: a step with group "trees" gives "group:trees", even if its id is also
// set.
std::string identification(const StoryStepTrack& step) {
    if (!step.group.empty())
        return "group:" + step.group;
    if (!step.groupFile.empty())
        return "file:" + step.groupFile;
    if (!step.id.empty())
        return "id:" + step.id;
    return {};
}

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Value wholeNumber(double value) {
    return static_cast<std::int64_t>(std::llround(value));
}

} // namespace

orvane::Log& CEditorStory::log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.editor.CEditorStory"));
    return log;
}

CEditorStory::CEditorStory(CMain* cmain_) : CEditorStoryController(cmain_) {}

// Defined here because StoryEditorTrack is a complete type in this file, which destroying the
// owned appTrackEditor_ needs.
CEditorStory::~CEditorStory() = default;

// A trackEditor that has been set takes precedence. Otherwise a StoryEditorTrack is made on the
// first call and kept, so later calls share its state.
IStoryEditorTrack* CEditorStory::editorTrack() {
    if (trackEditor)
        return trackEditor.get();
    if (!appTrackEditor_)
        appTrackEditor_ = std::make_unique<StoryEditorTrack>(*cmain);
    return appTrackEditor_.get();
}

// Prefers the view held by the controller, else the app's own if it implements IVCEditorStory. The
// cast gives null when it does not, so callers must test the result.
IVCEditorStory* CEditorStory::storyViews() const {
    if (vceditorStory)
        return vceditorStory.get();
    return dynamic_cast<IVCEditorStory*>(cmain->vceditorStory.get());
}

// The cast to a reference throws std::bad_cast when the app's story controller is not a CStory.
// cmain->cstory must be set before any call.
CStory& CEditorStory::story() const {
    return dynamic_cast<CStory&>(*cmain->cstory);
}

std::vector<std::shared_ptr<TrackEntity>> CEditorStory::stepEntities(const StoryStep& step) const {
    return story().getStepEntities(step);
}

// Clears the old selection first, so entities of the step shown before do not stay marked beside
// the new ones.
void CEditorStory::selectStepEntities(const StoryStep& step) {
    if (!editorTrack())
        return;
    editorTrack()->unselectAllVEntities();
    editorTrack()->selectEntities(stepEntities(step));
}

// Without a story view the promise resolves at once, so what is chained to it, such as
// setProgressTo, still runs. Callers pass a null step to rewind, and also for a paragraph that has
// no steps.
Done CEditorStory::replay(const std::shared_ptr<StoryParagraph>& paragraph, const StoryStep* step) {
    if (!cmain->vcstory)
        return resolved();
    return cmain->vcstory->skipTo(paragraph, step);
}

unsigned CEditorStory::tasksOf(Properties& properties) const {
    const auto prop = properties.getProp("tasks");
    if (!prop)
        return 0;
    const double read = numberOf(*prop);
    // NaN is replaced before the clamp, because comparisons with NaN are false and it would pass
    // through to the cast. Otherwise the value is floored and then limited: 2.7 gives 2, and -0.5
    // becomes -1 and then 0.
    const double limited = std::clamp(std::isnan(read) ? 0.0 : std::floor(read), 0.0, double(TASKS_MAX));
    const auto tasks = static_cast<unsigned>(limited);
    // Puts the corrected count back into the field when it differs from what was entered. It is
    // announced with signalSet because this already runs inside the sheet's input reaction.
    if (prop->data() != Value(tasks)) {
        prop->setData(tasks);
        prop->signalSet.dispatch();
    }
    return tasks;
}

// ---- story

std::shared_ptr<StoryEditor> CEditorStory::createEditorStory(const std::shared_ptr<Story>& storyModel) {
    auto editor = std::make_shared<StoryEditor>();
    editor->story = storyModel;
    editor->properties = std::make_shared<Properties>("Chapters", Properties::WHITE);
    // The editor owns the sheet, the sheet the button, and the button this click. A strong pointer
    // in the click would close that circle and keep the editor alive for good.
    std::weak_ptr<StoryEditor> held = editor;
    editor->properties->add(button("Add Chapter", [this, held]() {
        const auto editing = held.lock();
        if (!editing || !editing->story)
            return resolved();
        const std::string id = editing->story->getNewChapterId();
        std::string zone;
        // A new chapter starts in the track's first zone; without a track or without zones its
        // zone stays empty.
        if (const auto track = cmain->ctrack ? cmain->ctrack->getTrack() : nullptr; track && !track->zones.empty())
            zone = track->zones.front()->id;
        auto chapter = std::make_shared<StoryChapter>(id, id, zone);
        // The chapter joins the story and its sheet joins the editor's list before the signal, so
        // a listener finds both in place.
        editing->story->add(chapter);
        Sheet sheet = createChapterProperties(chapter);
        editing->chapters.push_back(sheet);
        editing->signalChapterAdded.dispatch(sheet);
        return resolved();
    }));
    if (storyModel)
        for (const auto& chapter : storyModel->chapters)
            editor->chapters.push_back(createChapterProperties(chapter));
    return editor;
}

// One chapter's row in the story editor. Input writes back the name and the zone only; text typed
// into "id" does not reach the chapter. Without a track the zone list is empty.
CEditorStory::Sheet CEditorStory::createChapterProperties(const std::shared_ptr<StoryChapter>& chapter) {
    auto sheet = std::make_shared<Properties>("", Properties::WHITE);
    sheet->add(sized(std::make_shared<PropText>("id", textValue(chapter->id)), 80));
    sheet->add(sized(std::make_shared<PropText>("name", textValue(chapter->name)), 400));
    auto zone = sheet->add(std::make_shared<PropText>("zone", textValue(chapter->zone)));
    Value zones = Value::array();
    if (const auto track = cmain->ctrack ? cmain->ctrack->getTrack() : nullptr)
        for (const auto& id : track->zoneIds)
            zones.push_back(id);
    zone->setSelect(zones);
    std::weak_ptr<void> life = lifeToken();
    sheet->add(button("Edit", [this, life, chapter]() {
        auto load = story().loadChapter(chapter->id);
        // With a UI the loading modal wraps the same load; without one the bare promise is used,
        // and both lead to the same two handlers.
        auto shown = cmain->ui ? cmain->ui->withLoadingModal(load) : load;
        return shown.then(
            [this, life](const std::shared_ptr<StoryChapter>& loaded) {
                // The load may outlast the controller, and a load can also resolve with no
                // chapter; neither may reach the views.
                if (life.expired() || !loaded)
                    return;
                if (storyViews())
                    storyViews()->showChapterEdition(loaded);
                // The chapter's screen is opened first and does not wait for the track. If the
                // move to the zone fails, that is only logged and the edition stays open.
                if (cmain->vctrack)
                    cmain->vctrack->goToZone(loaded->zone, 2).otherwise([](const orvane::Reason& reason) {
                        log().warn("Edit: the track could not go to the zone", reason.toString());
                    });
            },
            [](const orvane::Reason& reason) {
                log().warn("Edit: the chapter could not be loaded", reason.toString());
            });
    }));
    // The total is taken when the sheet is built.
    sheet->add(std::make_shared<PropLabel>("Total levels", chapter->getTotalLevels()));
    // A raw pointer is enough because the reaction belongs to the sheet itself; a shared one would
    // make the sheet own itself.
    Properties* self = sheet.get();
    sheet->signalInput.add([self, chapter]() {
        chapter->name = textOf(*self, "name");
        chapter->zone = textOf(*self, "zone");
    });
    return sheet;
}

// ---- chapter

std::shared_ptr<ChapterEditor> CEditorStory::createEditorChapter(const std::shared_ptr<StoryChapter>& chapter) {
    // The selection belongs to the chapter being edited. Without this reset, the publish buttons
    // of the new editor could take the distance of a paragraph from the chapter edited before.
    selectedParagraph = nullptr;
    chapter->path();
    auto editor = std::make_shared<ChapterEditor>();
    editor->chapter = chapter;
    std::weak_ptr<ChapterEditor> held = editor;
    std::weak_ptr<void> life = lifeToken();
    // Runs when a paragraph is picked. The selection and the sheet are updated at once, while the
    // replay goes on behind them; the player's progress follows only if the replay succeeds, and a
    // failure leaves it as it was.
    editor->edit = [this, held, life, chapter](const std::shared_ptr<StoryParagraph>& paragraph) {
        const auto editing = held.lock();
        if (!editing || !paragraph)
            return;
        selectedParagraph = paragraph;
        Sheet sheet = createParagraphProperties(chapter, paragraph, editing);
        editing->signalParagraphSelected.dispatch(sheet);
        const StoryStep* last = paragraph->steps.empty() ? nullptr : paragraph->steps.back().get();
        replay(paragraph, last)
            .then(
                [this, life, paragraph] {
                    // Uses the captured paragraph, not selectedParagraph, which may have moved on
                    // to another one while the replay ran.
                    if (!life.expired())
                        setProgressTo(*paragraph);
                },
                [](const orvane::Reason& reason) { log().warn("edit: replay failed", reason.toString()); });
    };

    auto sheet = std::make_shared<Properties>("Chapter: " + chapter->id, COLOR_CHAPTER);
    editor->properties = sheet;
    sheet->add(button("Add paragraph", [held, chapter]() {
        auto paragraph = std::make_shared<StoryParagraph>();
        paragraph->id = chapter->getNewParagraphId();
        paragraph->name = paragraph->id;
        // The order must be up to date before back() is read, or the new paragraph could be linked
        // from the wrong one. With "a" leading to "b", the new id goes into b's nextIds. In an
        // empty chapter it is added without a link.
        chapter->path();
        // The last of the chapter order: the greatest distance, then the greatest id as text.
        if (!chapter->paragraphs.empty())
            chapter->paragraphs.back()->nextIds.push_back(paragraph->id);
        chapter->add(paragraph);
        // Run a second time because the new paragraph and the link to it came after the first run;
        // listeners are told only afterwards.
        chapter->path();
        if (const auto editing = held.lock())
            editing->signalParagraphsChanged.dispatch();
        return resolved();
    }));
    auto published = sheet->add(std::make_shared<PropLabel>("Published distance", chapter->published));
    std::weak_ptr<Prop> label = published;
    // Shared by the two publish buttons. The distance is fixed before the question appears, so
    // picking another paragraph while the dialog is open does not change what gets confirmed.
    // Publishing everything is stored as distance 0. Nothing happens without a selected paragraph
    // or a UI.
    const auto setPublished = [this, life, chapter, label](const std::string& question, bool all) {
        const std::shared_ptr<StoryParagraph> chosen = selectedParagraph;
        if (!chosen || !cmain->ui)
            return resolved();
        const unsigned distance = all ? 0 : chosen->distance;
        return cmain->ui->showConfirm(question).then(
            [chapter, label, distance](bool) {
                chapter->published = distance;
                // The dialog may outlive the editor. The chapter takes the new limit either way,
                // and the label is refreshed only if it still exists. A rejected confirmation
                // changes nothing.
                if (const auto shown = label.lock()) {
                    shown->setData(distance);
                    shown->signalSet.dispatch();
                }
            },
            [](const orvane::Reason&) {});
    };
    sheet->add(button(
        "Set Max Paragraph",
        [this, setPublished]() {
            // Tested here as well as in setPublished, because the question's text already reads
            // the selected paragraph's distance.
            if (!selectedParagraph)
                return resolved();
            return setPublished("Restrict to paragraphs dist <= " + std::to_string(selectedParagraph->distance) +
                                    " in this chapter?",
                                false);
        },
        300));
    sheet->add(button(
        "Set All Paragraphs",
        [setPublished]() { return setPublished("Publish all paragraphs in this chapter?", true); }, 300));
    return editor;
}

// The sheet shown in the chapter editor for the selected paragraph. Input writes back its name and
// tasks, but not its id; deleting, connecting and opening the paragraph have their own props.
CEditorStory::Sheet CEditorStory::createParagraphProperties(const std::shared_ptr<StoryChapter>& chapter,
                                                            const std::shared_ptr<StoryParagraph>& paragraph,
                                                            const std::shared_ptr<ChapterEditor>& editor) {
    auto sheet = std::make_shared<Properties>("Paragraph", COLOR_CHAPTER);
    std::weak_ptr<ChapterEditor> held = editor;
    sheet->add(sized(std::make_shared<PropText>("id", textValue(paragraph->id)), 80));
    sheet->add(sized(std::make_shared<PropText>("name", textValue(paragraph->name)), 600));
    sheet->add(tasksProp(paragraph->tasks, 200));
    std::weak_ptr<void> life = lifeToken();
    sheet->add(button("Delete", [this, life, chapter, paragraph, held]() {
        if (!cmain->ui)
            return resolved();
        return cmain->ui->showConfirm("Delete paragraph?")
            .then(
                [this, life, chapter, paragraph, held](bool) {
                    // The paragraph goes out of the model and the path is worked out again before
                    // listeners hear of the change, so they redraw from the new state.
                    chapter->remove(*paragraph);
                    chapter->path();
                    // The main screen's play must not replay a paragraph that is gone.
                    if (!life.expired() && selectedParagraph == paragraph)
                        selectedParagraph = nullptr;
                    if (const auto editing = held.lock())
                        editing->signalParagraphsChanged.dispatch();
                },
                [](const orvane::Reason&) {});
    }));
    auto connect = std::make_shared<PropText>("Connect to");
    // The leading null lets the field stand empty, and choosing it does nothing. The ids are those
    // the chapter holds when this sheet is built.
    Value ids = Value::array({nullptr});
    for (const auto& each : chapter->paragraphs)
        ids.push_back(each->id);
    connect->setSelect(ids);
    std::weak_ptr<Prop> connectHeld = connect;
    // Before the sheet's own reaction: added before the prop joins the sheet.
    connect->signalInput.add([connectHeld, chapter, paragraph]() {
        const auto prop = connectHeld.lock();
        if (!prop)
            return;
        const std::string id = textOf(*prop);
        if (id.empty())
            return;
        // The chosen paragraph is the start of the link and this one its end: picking "p1" on the
        // sheet of "p2" calls connect with p1, then p2. An id that is no longer in the chapter
        // makes no link.
        if (const auto from = chapter->getParagraph(id))
            chapter->connect(*from, *paragraph);
        chapter->signalChanged.dispatch();
    });
    sheet->add(connect);
    sheet->add(button("Edit", [this, paragraph]() {
        if (storyViews())
            storyViews()->showParagraphEdition(paragraph);
        return resolved();
    }));
    Properties* self = sheet.get();
    // A pick in "Connect to" arrives here too, after its own reaction, so the editor's listeners
    // are told once the link exists. tasksOf may also correct the field while it is being read.
    sheet->signalInput.add([this, self, paragraph, held]() {
        paragraph->name = textOf(*self, "name");
        paragraph->tasks = tasksOf(*self);
        if (const auto editing = held.lock())
            editing->signalParagraphsChanged.dispatch();
    });
    return sheet;
}

// ---- paragraph

std::shared_ptr<ParagraphEditor> CEditorStory::createEditorParagraph(const std::shared_ptr<StoryParagraph>& paragraph) {
    auto editor = std::make_shared<ParagraphEditor>();
    editor->paragraph = paragraph;
    std::weak_ptr<ParagraphEditor> held = editor;
    auto sheet = std::make_shared<Properties>("Paragraph", COLOR_CHAPTER);
    editor->properties = sheet;
    sheet->add(sized(std::make_shared<PropText>("id", textValue(paragraph->id)), 80));
    sheet->add(sized(std::make_shared<PropText>("name", textValue(paragraph->name)), 400));
    sheet->add(tasksProp(paragraph->tasks, 80));
    // Makes one click handler per kind. The type is copied into it because the click comes long
    // after this method has returned.
    const auto adder = [this, held](const std::string& type) {
        return [this, held, type]() {
            if (const auto editing = held.lock())
                addStepToParagraphEditor(*editing, type);
            return resolved();
        };
    };
    sheet->add(button("dialogue", adder("dialogue")));
    sheet->add(button("animation", adder("animation")));
    auto more = std::make_shared<PropText>("more");
    // These are readable names that stepCode translates; a kind added here needs a case there, or
    // the pick ends in a warning.
    more->setSelect(Value::array({nullptr, "focus", "wait", "sound", "black"}));
    std::weak_ptr<Prop> moreHeld = more;
    more->signalInput.add([this, held, moreHeld]() {
        const auto prop = moreHeld.lock();
        const auto editing = held.lock();
        if (!prop || !editing)
            return;
        const std::string kind = textOf(*prop);
        if (kind.empty())
            return;
        addStepToParagraphEditor(*editing, kind);
        // The field goes back to null so that the same kind can be picked twice in a row. It is
        // announced with signalSet, since signalInput would run this reaction again.
        prop->setData(nullptr);
        prop->signalSet.dispatch();
    });
    sheet->add(more);
    std::weak_ptr<void> life = lifeToken();
    sheet->add(button("Rewind", [this, paragraph]() {
        if (editorTrack())
            editorTrack()->unselectAllVEntities();
        return replay(paragraph, nullptr);
    }));
    // Play first waits for the same replay that Rewind does, then plays, so both begin from the
    // same point. The view is tested again after the wait, as it may be gone by then.
    sheet->add(button("Play", [this, life, paragraph]() {
        return replay(paragraph, nullptr).then([this, life, paragraph] {
            if (life.expired() || !cmain->vcstory)
                return resolved();
            return cmain->vcstory->playOnly(paragraph);
        });
    }));
    Properties* self = sheet.get();
    sheet->signalInput.add([this, self, paragraph]() {
        paragraph->name = textOf(*self, "name");
        paragraph->tasks = tasksOf(*self);
    });
    // The sheets follow the order of the paragraph's steps. addStepToParagraphEditor relies on
    // this when it uses a step's index to place a sheet.
    for (const auto& step : paragraph->steps)
        editor->steps.push_back(createPropertiesStep(editor.get(), paragraph, step));
    return editor;
}

// Puts a new step into the paragraph and its sheet into the editor, at matching positions, and
// then announces the sheet. An unknown kind or an editor without a paragraph is logged and changes
// nothing.
void CEditorStory::addStepToParagraphEditor(ParagraphEditor& editor, const std::string& type) {
    const std::shared_ptr<StoryParagraph> paragraph = editor.paragraph;
    const std::string code = stepCode(type);
    if (!paragraph || code.empty()) {
        log().warn("addStepToParagraphEditor: no step of the kind", type);
        return;
    }
    std::shared_ptr<StoryStep> step;
    if (code == StoryStep::TYPE_DIALOGUE)
        if (const auto last = paragraph->getLastDialogueStep()) {
            // A further dialogue line starts as a copy of the last one, so the characters and
            // their places need not be set again. The key is cleared because the new line has its
            // own text.
            step = last->clone();
            static_cast<StoryStepDialogue&>(*step).key.clear();
        }
    // Other kinds, and the first dialogue of a paragraph, start from a document holding only the
    // type code, with whatever defaults fromJSON gives.
    if (!step)
        step = StoryStep::fromJSON(Value{{"t", code}});
    // The index is read before the step is added, since adding can shift it. With the third step
    // selected it is 2, and the new sheet lands at 2, moving the selected one's to 3. With nothing
    // selected it is -1 and the sheet goes to the end.
    const int at = editor.selectedStep ? indexOf(*paragraph, editor.selectedStep.get()) : -1;
    paragraph->add(step, at);
    Sheet sheet = createPropertiesStep(&editor, paragraph, step);
    // The upper bound keeps begin() + at inside the list even if it holds fewer sheets than the
    // paragraph has steps.
    if (at >= 0 && static_cast<std::size_t>(at) <= editor.steps.size())
        editor.steps.insert(editor.steps.begin() + at, sheet);
    else
        editor.steps.push_back(sheet);
    editor.signalStepAdded.dispatch(sheet);
}

// ---- progress

void CEditorStory::setProgressTo(const StoryParagraph& paragraph) {
    // Makes the player stand at this paragraph, as if all that lies at a smaller distance had been
    // played. A paragraph that belongs to no chapter changes nothing.
    StoryChapter* chapter = paragraph.chapter;
    if (!chapter)
        return;
    Player& me = player();
    std::shared_ptr<StoryChapter> held;
    if (const auto& storyModel = story().story)
        held = storyModel->getChapter(chapter->id);
    // The player needs a shared pointer, which the paragraph's raw one cannot give, so the chapter
    // is looked up by id. The addresses must match as well: with another object under the same id,
    // the player would hold one chapter while the flags below changed another.
    if (held.get() != chapter) {
        log().warn("setProgressTo: the paragraph's chapter is not in the story", chapter->id);
        return;
    }
    me.chapter = held;
    me.paragraphs.clear();
    // With paragraphs at distances 0, 1, 1 and 2 and a target at 1, the first becomes seen with
    // all its tasks done. Both at 1 are reset and become the player's current ones, and the last
    // is reset without being current.
    for (const auto& each : chapter->paragraphs) {
        if (each->distance < paragraph.distance) {
            each->done = each->tasks;
            each->seen = true;
        } else {
            each->done = 0;
            each->seen = false;
            if (each->distance == paragraph.distance)
                me.paragraphs.push_back(each);
        }
    }
    // The list is refreshed only when the app's tasks controller is a CTasks that already has one;
    // this does not create it.
    if (auto* tasks = dynamic_cast<CTasks*>(cmain->ctasks.get()); tasks && tasks->taskList)
        tasks->updateTaskList();
    // Comes last, once the chapter, the flags and the current paragraphs agree with each other.
    story().updatePlayerProgressData();
}

// ---- step sheets

CEditorStory::Sheet CEditorStory::createPropertiesStep(ParagraphEditor*,
                                                       const std::shared_ptr<StoryParagraph>& paragraph,
                                                       const std::shared_ptr<StoryStep>& step) {
    // Must come before the reference below, which a null step could not supply.
    if (!step)
        throw std::invalid_argument("unsupported");
    const StoryStep& kind = *step;
    // Taken through a reference to get the step's actual class. The match is exact, which makes
    // the static casts below valid: a class derived from one of these ends in "unsupported"
    // instead of getting its parent's sheet. A new kind of step needs a branch here.
    const std::type_info& type = typeid(kind);
    Sheet sheet;
    if (type == typeid(StoryStepDialogue))
        sheet = createPropertiesDialogue(paragraph, std::static_pointer_cast<StoryStepDialogue>(step));
    else if (type == typeid(StoryStepTrackAnimation))
        sheet = createPropertiesAnimation(paragraph, std::static_pointer_cast<StoryStepTrackAnimation>(step));
    else if (type == typeid(StoryStepTrackFocus))
        sheet = createPropertiesFocus(paragraph, std::static_pointer_cast<StoryStepTrackFocus>(step));
    else if (type == typeid(StoryStepWait))
        sheet = createPropertiesWait(paragraph, std::static_pointer_cast<StoryStepWait>(step));
    else if (type == typeid(StoryStepSound))
        sheet = createPropertiesSound(paragraph, std::static_pointer_cast<StoryStepSound>(step));
    else if (type == typeid(StoryStepBlack))
        sheet = createPropertiesBlack(paragraph, std::static_pointer_cast<StoryStepBlack>(step));
    else
        throw std::invalid_argument("unsupported");
    // Attaches the step to its sheet, so code that is handed only the sheet can still find the
    // step.
    sheet->add(std::make_shared<PropStep>(step));
    return sheet;
}

// Offers the four sequence values of StoryStep. The null entry is left out, but the reactions that
// read this prop still turn an empty text into SEQUENCE_AFTER.
void CEditorStory::addSequenceProps(Properties& properties, const StoryStep& step) {
    auto sequence = std::make_shared<PropText>("sequence", textValue(step.sequence));
    sequence->width = 100;
    Value sequences = Value::array();
    for (const std::string_view each :
         {StoryStep::SEQUENCE_AFTER, StoryStep::SEQUENCE_WITH, StoryStep::SEQUENCE_START, StoryStep::SEQUENCE_END})
        sequences.push_back(std::string(each));
    sequence->setSelect(sequences);
    properties.add(sequence);
}

// Adds the zoom and the choice of track entities, shared by the animation and the focus sheets.
// The choice is one text such as "id:tree", which stands for exactly one of the step's three
// fields.
void CEditorStory::addIdentificationProps(const Sheet& properties, const std::shared_ptr<StoryStepTrack>& step) {
    auto zoom = std::make_shared<PropNumber>("zoom", step->zoom);
    zoom->width = 80;
    zoom->setSelect(Value::array({1, 1.2, 1.5, 2}));
    properties->add(zoom);

    auto select = std::make_shared<PropText>("select", textValue(identification(*step)));
    select->width = 400;
    // Shortens only what is displayed; the prop's data keeps the full text, which the reaction
    // below has to parse.
    select->formattor = [](const Value& value) {
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        return text.empty() ? std::string("select") : orvane::StringUtils::truncate(text, 40, "..", 0.6);
    };
    // Given as a function, because the candidates depend on what is selected on the track. With
    // nothing selected, the step's own entities are offered instead.
    select->setSelect([this, step]() {
        IStoryEditorTrack::Entities entities;
        if (editorTrack())
            entities = editorTrack()->getSelectedEntities();
        if (entities.empty())
            entities = stepEntities(*step);
        Value list = Value::array();
        const auto add = [&list](const std::string& entry) {
            // Entities often share a file or a group. Two entities "a" and "b" of file "f" and
            // group "g" give "id:a", "file:f", "group:g" and "id:b", with nothing listed twice.
            if (!contains(list, Value(entry)))
                list.push_back(entry);
        };
        for (const auto& entity : entities) {
            if (!entity)
                continue;
            add("id:" + entity->id);
            add("file:" + entity->groupFile());
            if (entity->groups)
                for (const auto& group : *entity->groups)
                    if (!group.empty())
                        add("group:" + group);
        }
        return list;
    });
    std::weak_ptr<Prop> selectHeld = select;
    std::weak_ptr<Prop> zoomHeld = zoom;
    Properties* self = properties.get();
    // The choice rewrites the identification before the sheet's own reactions run, so that the
    // track selection shows the newly designated entities at once.
    select->signalInput.add([this, self, step, selectHeld, zoomHeld]() {
        const auto chosen = selectHeld.lock();
        if (!chosen)
            return;
        // All three fields are emptied first, so at most one is filled afterwards. An old group
        // left behind would otherwise win over a newly chosen id in identification. An empty
        // choice leaves all three empty.
        step->id.clear();
        step->group.clear();
        step->groupFile.clear();
        if (const auto z = zoomHeld.lock())
            step->zoom = numberOf(*z);
        const std::string value = textOf(*chosen);
        if (!value.empty()) {
            // Splits at the first colon only, so "file:a:b" gives the file "a:b". A text without a
            // colon is taken whole as an id.
            const auto colon = value.find(':');
            const std::string kind = colon == std::string::npos ? std::string() : value.substr(0, colon);
            const std::string target = colon == std::string::npos ? value : value.substr(colon + 1);
            if (kind == "group")
                step->group = target;
            else if (kind == "file")
                step->groupFile = target;
            else
                step->id = target;
        }
        // Only some sheets carry this prop. It takes the entity's file when the step designates
        // exactly one entity, and null for none or several, as there is no single file to name.
        if (const auto hidden = self->getProp("fileHidden")) {
            const auto entities = stepEntities(*step);
            hidden->setData(entities.size() == 1 ? textValue(entities.front()->file()) : Value(nullptr));
            hidden->signalSet.dispatch();
        }
    });
    properties->add(select);
}

CEditorStory::Sheet CEditorStory::createPropertiesDialogue(const std::shared_ptr<StoryParagraph>&,
                                                           const std::shared_ptr<StoryStepDialogue>& step) {
    auto sheet = std::make_shared<Properties>("", COLOR_DIALOGUE);
    Properties* self = sheet.get();
    // A step without a speaker is shown with the hero as its speaker; this alone writes nothing
    // into the step.
    const std::string speaker = step->talking.empty() ? std::string(DataCharacters::HERO) : step->character();
    auto talking = std::make_shared<PropText>("talking", textValue(speaker));
    Value characters = Value::array();
    for (const auto& id : DataCharacters::ALL())
        characters.push_back(id);
    talking->setSelect(characters);
    sheet->add(talking);

    Value codes = Value::array({nullptr});
    for (const auto& code : DataCharacters::EXPRESSIONS_FULL_LIST())
        codes.push_back(code);
    // The fallback serves only when the step has no entry at that index. Just "left_0" has one
    // that is not empty, so a dialogue without participants opens with the default expression at
    // that place.
    const auto participant = [&](const std::vector<std::string>& side, std::size_t index, const char* name,
                                 const std::string& fallback) {
        auto prop = std::make_shared<PropText>(name, textValue(index < side.size() ? side[index] : fallback));
        prop->setSelect(codes);
        return prop;
    };
    static constexpr const char* PARTICIPANTS[] = {"left_0", "left_1", "right_0", "right_1"};
    std::weak_ptr<Prop> talkingHeld = talking;
    // The speakers are the characters present; a speaker who left gives way to the first of them.
    const auto rebuildSpeakers = [self, talkingHeld](bool announce) {
        const auto speakerProp = talkingHeld.lock();
        if (!speakerProp)
            return;
        Value present = Value::array();
        for (const char* name : PARTICIPANTS)
            if (const auto prop = self->getProp(name); prop && !textOf(*prop).empty())
                present.push_back(StoryStepDialogue::getParticipantCharacter(textOf(*prop)));
        speakerProp->setSelect(present);
        // A speaker still present is kept. When every place is empty there is nobody to give way
        // to, so the old value stays.
        if (!present.empty() && !contains(present, speakerProp->data()))
            speakerProp->setData(present.front());
        // With announce the change goes out as input, which reaches the sheet's reaction and
        // stores the new speaker in the step. Without it only the views are refreshed.
        if (announce)
            speakerProp->signalInput.dispatch();
        else
            speakerProp->signalSet.dispatch();
    };
    std::vector<std::shared_ptr<PropText>> participants{
        participant(step->left, 0, "left_0", std::string(DataCharacters::EXPRESSIONS_FULL_DEFAULT)),
        participant(step->left, 1, "left_1", {}), participant(step->right, 0, "right_0", {}),
        participant(step->right, 1, "right_1", {})};
    for (const auto& prop : participants) {
        // Added before the prop joins the sheet, so the speaker is already corrected when the
        // sheet's own reaction writes the step.
        prop->signalInput.add([rebuildSpeakers]() { rebuildSpeakers(true); });
        sheet->add(prop);
    }

    auto text = std::make_shared<PropDialogueText>("text", textValue(step->key));
    text->newLine = true;
    // Enter in the text adds another dialogue step and moves the focus to it, so lines can be
    // typed one after another. It uses the paragraph editor on screen and does nothing when there
    // is none.
    text->signalEnter.add([this]() {
        if (!storyViews())
            return;
        if (const auto editor = storyViews()->paragraphEditorOnScreen()) {
            addStepToParagraphEditor(*editor, "dialogue");
            storyViews()->focusLastDialogue();
        }
    });
    sheet->add(text);
    // Building shows the speakers but writes nothing into the step.
    rebuildSpeakers(false);

    sheet->signalInput.add([self, step]() {
        step->talking = textOf(*self, "talking");
        // Both sides are rebuilt from the filled places, closing gaps: with "left_0" empty and
        // "left_1" set, the code is stored at index 0 and shows as "left_0" when the sheet is
        // built again.
        step->left.clear();
        step->right.clear();
        for (const char* name : {"left_0", "left_1"})
            if (std::string code = textOf(*self, name); !code.empty())
                step->left.push_back(std::move(code));
        for (const char* name : {"right_0", "right_1"})
            if (std::string code = textOf(*self, name); !code.empty())
                step->right.push_back(std::move(code));
        step->key = textOf(*self, "text");
    });
    return sheet;
}

// Keeps the list of the "a" prop in line with the step. It needs that prop on the sheet already
// and does nothing without it.
void CEditorStory::keepStepAnimation(Properties& properties, const std::shared_ptr<StoryStepTrackAnimation>& step) {
    const auto animation = properties.getProp("a");
    if (!animation)
        return;
    std::weak_ptr<Prop> held = animation;
    // keep listens to signalSet and also dispatches it, so this flag stops it from calling itself.
    // It is shared because the copy given to the signal and the one called below must see the same
    // value.
    auto busy = std::make_shared<bool>(false);
    // The "animation" list never loses the step's own animation: a group or a file lists the
    // animations of all its entities, and an animation of another file stays listed and chosen.
    const auto keep = [this, held, step, busy]() {
        const auto prop = held.lock();
        if (!prop || *busy)
            return;
        Value list = prop->selectableValues();
        if (!list.is_array())
            list = Value::array({nullptr});
        if (!step->group.empty() || !step->groupFile.empty()) {
            // The set merges the names of all entities, sorted and without repeats. Entities with
            // "idle" and "run" and with "idle" alone give null, "none", "auto", "idle", "run". If
            // no names are found, only null is left in the list.
            std::set<std::string> names;
            if (editorTrack())
                for (const auto& entity : stepEntities(*step))
                    if (const auto found = editorTrack()->animationNames(entity->file()))
                        names.insert(found->begin(), found->end());
            list = Value::array({nullptr});
            if (!names.empty()) {
                list.push_back("none");
                list.push_back("auto");
                for (const auto& name : names)
                    list.push_back(name);
            }
        }
        Value value = prop->data();
        // The step's own animation decides the value when there is one, and is added to the list
        // if missing. Without one, the prop keeps its value while the list holds it, and otherwise
        // takes the first entry.
        const Value* own = step->state.is_object() && step->state.contains("a") ? &step->state["a"] : nullptr;
        if (own && own->is_string() && !own->get<std::string>().empty()) {
            if (!contains(list, *own))
                list.push_back(*own);
            value = *own;
        } else if (!contains(list, value)) {
            value = list.empty() ? Value(nullptr) : list.front();
        }
        // Nothing is set or announced when list and value are already right, which spares the
        // listeners needless signals.
        if (list == prop->selectableValues() && value == prop->data())
            return;
        *busy = true;
        prop->setSelect(list);
        prop->setData(value);
        prop->signalSet.dispatch();
        *busy = false;
    };
    // Runs again whenever the prop is set by code, since its list may have been replaced by then,
    // and once right away for the values the sheet starts with.
    animation->signalSet.add(keep);
    keep();
}

CEditorStory::Sheet CEditorStory::createPropertiesAnimation(const std::shared_ptr<StoryParagraph>& paragraph,
                                                            const std::shared_ptr<StoryStepTrackAnimation>& step) {
    auto sheet = std::make_shared<Properties>("", COLOR_ANIMATION);
    Properties* self = sheet.get();
    std::weak_ptr<Properties> sheetHeld = sheet;
    std::weak_ptr<void> life = lifeToken();
    sheet->add(button(
        ">>",
        [this, life, paragraph, step]() {
            // Selects only after the replay is through, so the step's entities are looked up and
            // marked with the replay behind them.
            return replay(paragraph, step.get()).then([this, life, step] {
                if (!life.expired())
                    selectStepEntities(*step);
            });
        },
        80));
    addIdentificationProps(sheet, step);
    // Comes before the loop below, which adds just those position and layer props that are still
    // missing from the sheet.
    if (editorTrack())
        editorTrack()->addStateProps(false, *sheet, step->state);
    // The position and layer take part in the sheet's values without a view; a movement is
    // recorded into "x" and "y".
    for (const char* key : {"x", "y", "z", "l"})
        if (!sheet->getProp(key)) {
            const auto found = step->state.is_object() ? step->state.find(key) : step->state.end();
            // A missing or non-numeric entry in the state starts the prop at 0.
            const bool known = step->state.is_object() && found != step->state.end() && found->is_number();
            auto prop = std::make_shared<PropNumber>(key, known ? found->get<double>() : 0, true);
            prop->hasView = false;
            sheet->add(prop);
        }

    // True while a movement is being recorded. The label, the button's click and the sheet's
    // reaction all share this one flag, so it is held by pointer and not copied into them.
    auto recording = std::make_shared<bool>(false);
    // Shows "cancel" while recording, "-/-" when the state has neither "x" nor "y", and otherwise
    // both values rounded, with 0 for a missing one: "x" at 12.6 alone shows "13/0".
    const auto moveLabel = [step, recording]() -> std::string {
        if (*recording)
            return "cancel";
        const Value& state = step->state;
        const bool moves = state.is_object() && (state.contains("x") || state.contains("y"));
        if (!moves)
            return "-/-";
        const auto whole = [&state](const char* key) {
            const auto found = state.find(key);
            return found != state.end() && found->is_number() ? std::llround(found->get<double>()) : 0LL;
        };
        return std::to_string(whole("x")) + "/" + std::to_string(whole("y"));
    };
    auto move = std::make_shared<PropButton>("move", true, moveLabel());
    std::weak_ptr<Prop> moveHeld = move;
    const auto showMove = [moveHeld, moveLabel]() {
        if (const auto prop = moveHeld.lock()) {
            prop->setData(moveLabel());
            prop->signalSet.dispatch();
        }
    };
    // Works as a toggle: a click during a recording cancels it, and any other click replays up to
    // this step and then starts one.
    move->click = [this, life, self, sheetHeld, paragraph, step, recording, showMove]() {
        if (*recording) {
            *recording = false;
            if (editorTrack())
                editorTrack()->stopAnimating();
            const auto x = self->getProp("x");
            const auto y = self->getProp("y");
            for (const auto& prop : {x, y})
                if (prop)
                    prop->setData(0);
            // Both props are set to 0 before either is announced, because the sheet's reaction
            // reads them together. Announcing "x" right after setting it would write the old "y"
            // once more.
            for (const auto& prop : {x, y})
                if (prop)
                    prop->signalInput.dispatch();
            showMove();
            return resolved();
        }
        return replay(paragraph, step.get()).then([this, life, sheetHeld, step, recording, showMove] {
            const auto sheetNow = sheetHeld.lock();
            // The sheet is held weakly across the replay: it may have been closed by the time the
            // replay ends, and then no recording starts.
            if (life.expired() || !sheetNow)
                return;
            const auto entities = stepEntities(*step);
            // A movement is recorded for one entity only, so a step that designates several, or
            // none, leaves the button as it was.
            if (entities.size() != 1)
                return;
            const std::shared_ptr<TrackEntity>& entity = entities.front();
            for (const char* key : {"x", "y"})
                if (const auto prop = sheetNow->getProp(key)) {
                    const auto found = entity->state.find(key);
                    // The recording starts from where the entity stands after the replay. These
                    // values are announced with signalSet, so they do not count as input and the
                    // step is not changed yet.
                    prop->setData(found != entity->state.end() && found->is_number() ? *found : Value(0));
                    prop->signalSet.dispatch();
                }
            *recording = true;
            showMove();
            if (editorTrack())
                editorTrack()->startAnimating(sheetNow, entity);
        });
    };
    sheet->add(move);

    Value transitions = Value::array({nullptr, "swap", "land", "fade", "fly"});
    for (const auto& [name, shown] : {std::pair{"po", "before"}, std::pair{"pi", "after"}}) {
        const auto found = step->state.is_object() ? step->state.find(name) : step->state.end();
        auto prop = std::make_shared<PropText>(
            name, step->state.is_object() && found != step->state.end() ? *found : Value(nullptr));
        // The prop's name is the key in the state; only the label shown to the user differs.
        prop->displayName = shown;
        prop->width = 100;
        prop->setSelect(transitions);
        sheet->add(prop);
    }
    addSequenceProps(*sheet, *step);

    // Writes the whole sheet into the step, then shows the result: the step is updated, a replay
    // up to it starts, its entities are selected and the button's label is refreshed.
    sheet->signalInput.add([this, self, paragraph, step, recording, showMove]() {
        // Any input on the sheet while recording ends the recording, be it the recorded movement
        // or an edit of another prop.
        if (*recording) {
            *recording = false;
            if (editorTrack())
                editorTrack()->stopAnimating();
        }
        Value changes = Value::object();
        for (const std::string_view attribute : TrackEntity::ATTRIBUTES) {
            const std::string key(attribute);
            // Attributes without a prop on the sheet are left out of the changes, instead of being
            // passed on as null.
            if (const auto prop = self->getProp(key))
                changes[key] = prop->data();
        }
        // Positions are stored as whole numbers, so 10.4 becomes 10; null and other values that
        // are not numbers pass unchanged.
        for (const char* key : {"x", "y"})
            if (changes.contains(key) && changes[key].is_number())
                changes[key] = wholeNumber(changes[key].get<double>());
        step->update(changes);
        // A group or a file of entities never moves.
        if (!step->group.empty() || !step->groupFile.empty()) {
            step->state.erase("x");
            step->state.erase("y");
        }
        const std::string sequence = textOf(*self, "sequence");
        step->sequence = sequence.empty() ? std::string(StoryStep::SEQUENCE_AFTER) : sequence;
        // Started only after the step is fully written. The selection below does not wait for it,
        // and a failed replay is logged without undoing the edit.
        replay(paragraph, step.get()).otherwise([](const orvane::Reason& reason) {
            log().warn("animation: replay failed", reason.toString());
        });
        selectStepEntities(*step);
        showMove();
    });

    // Gives the hidden prop its first value, which later comes from the "select" reaction. With
    // none or several entities it is left as it is here.
    if (const auto hidden = sheet->getProp("fileHidden")) {
        const auto entities = stepEntities(*step);
        if (entities.size() == 1) {
            hidden->setData(textValue(entities.front()->file()));
            hidden->signalSet.dispatch();
        }
    }
    // Goes last because it needs the "a" prop on the sheet, and should check the list as it stands
    // once the hidden file has been set.
    keepStepAnimation(*sheet, step);
    return sheet;
}

CEditorStory::Sheet CEditorStory::createPropertiesFocus(const std::shared_ptr<StoryParagraph>&,
                                                        const std::shared_ptr<StoryStepTrackFocus>& step) {
    auto sheet = std::make_shared<Properties>("", Properties::WHITE);
    addIdentificationProps(sheet, step);
    // The "select" prop's own reaction has already written the new choice into the step, so what
    // remains is to show its entities on the track.
    sheet->signalInput.add([this, step]() { selectStepEntities(*step); });
    return sheet;
}

CEditorStory::Sheet CEditorStory::createPropertiesWait(const std::shared_ptr<StoryParagraph>&,
                                                       const std::shared_ptr<StoryStepWait>& step) {
    auto sheet = std::make_shared<Properties>("", Properties::WHITE);
    sheet->add(std::make_shared<PropNumber>("seconds", step->seconds, false, 2));
    Properties* self = sheet.get();
    sheet->signalInput.add([self, step]() {
        // A cleared field is not a number and so stores 0 seconds.
        if (const auto prop = self->getProp("seconds"))
            step->seconds = numberOf(*prop);
    });
    return sheet;
}

CEditorStory::Sheet CEditorStory::createPropertiesBlack(const std::shared_ptr<StoryParagraph>&,
                                                        const std::shared_ptr<StoryStepBlack>& step) {
    auto sheet = std::make_shared<Properties>("", Properties::WHITE);
    sheet->add(sized(std::make_shared<PropText>("text", textValue(step->key)), 600));
    Properties* self = sheet.get();
    // The text shown is the step's key; clearing the field empties the key.
    sheet->signalInput.add([self, step]() { step->key = textOf(*self, "text"); });
    return sheet;
}

CEditorStory::Sheet CEditorStory::createPropertiesSound(const std::shared_ptr<StoryParagraph>&,
                                                        const std::shared_ptr<StoryStepSound>& step) {
    auto sheet = std::make_shared<Properties>("", Properties::WHITE);
    std::shared_ptr<PropButton> sound = editorTrack()->createFileProp("sound");
    // Stands in when no file prop is given, so that the sheet still has a "sound" prop for the
    // reaction below to read.
    if (!sound)
        sound = std::make_shared<PropButton>("sound", true);
    sound->width = 400;
    // The step's sound is optional: unset, it is shown as null, the same as an empty name.
    sound->setData(step->sound ? textValue(*step->sound) : Value(nullptr));
    sheet->add(sound);
    sheet->add(std::make_shared<PropNumber>("volume", step->volume, false, 2));
    addSequenceProps(*sheet, *step);
    Properties* self = sheet.get();
    sheet->signalInput.add([self, step]() {
        // A file under the track's sound folder is stored by its name below that folder.
        static const std::regex SOUND_FOLDER(R"(track\\+sounds\\+)");
        // An empty field leaves the stored sound as it is. Only the first match is removed:
        // "track\sounds\bell.mp3" is stored as "bell.mp3", while a path without that folder is
        // kept whole.
        if (const std::string path = textOf(*self, "sound"); !path.empty())
            step->sound = std::regex_replace(path, SOUND_FOLDER, "", std::regex_constants::format_first_only);
        if (const auto volume = self->getProp("volume"))
            step->volume = numberOf(*volume);
        const std::string sequence = textOf(*self, "sequence");
        step->sequence = sequence.empty() ? std::string(StoryStep::SEQUENCE_AFTER) : sequence;
    });
    return sheet;
}

} // namespace match3
