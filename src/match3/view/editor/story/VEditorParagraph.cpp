/*
 * Shows a paragraph's own sheet above a list of its steps' sheets and keeps that list equal to the
 * editor's through four signals for added, raw added, moved and removed steps. stepViews_ mirrors
 * the order of the views in vsteps, so each change has to be made to both. Right clicks build a
 * selection that is held twice, as views for the highlight and as steps in the editor, and the key
 * commands act on the latter. cleanup() has to undo setup(), because the handlers hold a plain
 * pointer to the view.
 */
#include "match3/view/editor/story/VEditorParagraph.h"

#include "editorstory/ParagraphEditor.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/PropStep.h"
#include "editorstory/VPropDialogueText.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/model/story/StoryParagraph.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Loop.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>

namespace match3 {

namespace {

// Null when there is no controller or it is of another type; callers check for it.
CEditorStory* sheetsOf(CMain* cmain) {
    return dynamic_cast<CEditorStory*>(cmain->ceditorStory.get());
}

} // namespace

VEditorParagraph::VEditorParagraph(CMain* cmain) : VContainer(cmain) {
    vprops = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    addChild(vprops);
    vsteps = std::make_shared<orvane::FiniteList>(10);
    vsteps->setVisibleFilter(true);
    addChild(vsteps);
}

VEditorParagraph::~VEditorParagraph() = default;

void VEditorParagraph::setup(const std::shared_ptr<editorstory::ParagraphEditor>& shown) {
    editor = shown;
    if (!editor)
        return;
    vprops->setup(editor->properties);
    // Sheets that already exist get their views before the slots report later ones.
    for (const auto& sheet : editor->steps)
        place(sheet);
    addedSlot_ = editor->signalStepAdded.add([this](const std::shared_ptr<utils::Properties>& sheet) { place(sheet); });
    // Here only the step exists. Its sheet is created and put into the editor's list at the step's
    // own position, and this has to happen before place(), which derives the view's position from
    // that list.
    rawSlot_ = editor->signalStepAddedRaw.add([this](const std::shared_ptr<StoryStep>& step) {
        auto* sheets = sheetsOf(this->cmain);
        if (!sheets || !editor->paragraph)
            return;
        auto sheet = sheets->createPropertiesStep(editor.get(), editor->paragraph, step);
        const auto& steps = editor->paragraph->steps;
        const auto at = std::find(steps.begin(), steps.end(), step);
        // Limits the position to the end of the sheets, also for a step not found in the
        // paragraph: with 3 sheets, a step at position 5 gets its sheet at 3.
        const auto index = std::min<std::size_t>(static_cast<std::size_t>(at - steps.begin()), editor->steps.size());
        editor->steps.insert(editor->steps.begin() + static_cast<std::ptrdiff_t>(index), sheet);
        place(sheet);
    });
    movedSlot_ = editor->signalStepMoved.add([this](const std::shared_ptr<utils::Properties>& sheet, int index) {
        const auto view = viewOf(*sheet);
        if (!view)
            return;
        stepViews_.erase(std::find(stepViews_.begin(), stepViews_.end(), view));
        vsteps->removeItem(view.get());
        // Clamped after the view was taken out: of 4 views 3 remain, so an index of 9 becomes 3
        // and a negative one becomes 0.
        const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, stepViews_.size());
        stepViews_.insert(stepViews_.begin() + static_cast<std::ptrdiff_t>(at), view);
        vsteps->addItem(view, static_cast<std::int32_t>(at));
        vsteps->update();
    });
    removedSlot_ =
        editor->signalStepRemoved.add([this](const std::shared_ptr<utils::Properties>& sheet) { removeView(sheet); });

    tl = std::make_unique<orvane::TouchListener>();
    tl->rightClick = [this] {
        if (const auto& event = tl->mouseEvent())
            onRightClick({event->stageX(), event->stageY()});
    };
    // shared_from_this() needs an owning shared_ptr, which does not exist yet in the constructor,
    // so the listening starts here.
    if (auto self = std::dynamic_pointer_cast<rt::DisplayObject>(shared_from_this()))
        tl->listen(self);
    tl->listenRightMiddle(true);
    std::shared_ptr<rt::Stage> stage;
    if (cmain->scene && cmain->scene->instance())
        stage = cmain->scene->instance()->stage();
    kl = std::make_unique<orvane::KeyboardListener>(stage);
    kl->up = [this](unsigned key) {
        // The list's own keys stop here: listeners added later (a track editor enabled again
        // after a story played) do not act on them as well.
        if (onKeyUp(key) && kl)
            kl->stopImmediatePropagation();
    };
}

// Does nothing for a sheet that already has a view, so a sheet reported twice appears once.
void VEditorParagraph::place(const std::shared_ptr<utils::Properties>& sheet) {
    if (!editor || !sheet || viewOf(*sheet))
        return;
    auto view = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    view->setup(sheet);
    view->setW(w());
    const auto at = std::find(editor->steps.begin(), editor->steps.end(), sheet);
    // The views before it in the list are those of the sheets before it in the editor.
    std::size_t index = 0;
    // Counts only the sheets that have views. If A and C are shown and B arrives between them, B
    // gets index 1.
    for (auto it = editor->steps.begin(); it != at && it != editor->steps.end(); ++it)
        if (viewOf(**it))
            ++index;
    // The last sheet, or one the editor does not list, goes to the end.
    if (at == editor->steps.end() || at + 1 == editor->steps.end())
        index = stepViews_.size();
    stepViews_.insert(stepViews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    vsteps->addItem(view, static_cast<std::int32_t>(index));
    vsteps->update();
}

void VEditorParagraph::removeView(const std::shared_ptr<utils::Properties>& sheet) {
    const auto view = sheet ? viewOf(*sheet) : nullptr;
    if (!view)
        return;
    // The selection must not keep a view that is about to be disposed.
    vselectedItems.erase(std::remove(vselectedItems.begin(), vselectedItems.end(), view), vselectedItems.end());
    stepViews_.erase(std::find(stepViews_.begin(), stepViews_.end(), view));
    vsteps->removeItem(view.get());
    view->dispose();
    vsteps->update();
}

// Matches by address: two sheets with equal contents are still different sheets.
std::shared_ptr<utils::VProperties> VEditorParagraph::viewOf(const utils::Properties& sheet) const {
    for (const auto& view : stepViews_)
        if (view->properties.get() == &sheet)
            return view;
    return nullptr;
}

void VEditorParagraph::cleanup() {
    if (editor) {
        editor->signalStepAdded.remove(addedSlot_);
        editor->signalStepAddedRaw.remove(rawSlot_);
        editor->signalStepMoved.remove(movedSlot_);
        editor->signalStepRemoved.remove(removedSlot_);
    }
    addedSlot_ = rawSlot_ = movedSlot_ = removedSlot_ = 0;
    if (kl)
        kl->dispose();
    if (tl)
        tl->dispose();
    if (nt)
        nt->dispose();
    nt.reset();
    VContainer::cleanup();
}

// The list starts 20 below the paragraph's sheet and takes the rest. With a height of 800 and a
// sheet of 180 it stands at 200 and is 600 high, and it never gets a negative height.
void VEditorParagraph::resize(double width, double height) {
    VContainer::resize(width, height);
    vprops->setW(width);
    for (const auto& view : stepViews_)
        view->setW(width);
    vsteps->update();
    vsteps->setY(vprops->h() + 20);
    vsteps->resize(width, std::max(0.0, height - vprops->h() - 20));
}

void VEditorParagraph::focusLastDialogue() {
    if (!editor || editor->steps.empty())
        return;
    const auto& last = editor->steps.back();
    const auto text = last ? last->getProp("text") : nullptr;
    // The cast also yields null for a missing "text" property, so a last step without dialogue
    // ends here.
    if (!dynamic_cast<editorstory::PropDialogueText*>(text.get()))
        return;
    if (const auto view = viewOf(*last))
        if (auto* line = dynamic_cast<editorstory::VPropDialogueText*>(view->getVProp(*text).get()))
            line->focus();
}

// Climbs from the object hit to the nearest sheet panel, since the hit is usually something inside
// it. That panel decides: if it belongs to no step, as with the paragraph's own sheet, nothing is
// selected.
void VEditorParagraph::onRightClick(const rt::Point& stagePoint) {
    rt::DisplayObject* hit = hitTest(globalToLocal(stagePoint));
    for (rt::DisplayObject* at = hit; at && at != this; at = at->parent()) {
        auto* panel = dynamic_cast<utils::VProperties*>(at);
        if (!panel)
            continue;
        for (const auto& view : stepViews_)
            if (view.get() == panel) {
                toggle(view);
                return;
            }
        return;
    }
}

// Adds the view to the selection or takes it out again, in vselectedItems and in the editor's
// selectedSteps together. A sheet without a step is highlighted but adds nothing to selectedSteps.
void VEditorParagraph::toggle(const std::shared_ptr<utils::VProperties>& view) {
    if (!editor || !view || !view->properties)
        return;
    const auto step = editorstory::PropStep::of(*view->properties);
    const auto known = std::find(vselectedItems.begin(), vselectedItems.end(), view);
    if (known == vselectedItems.end()) {
        if (view->vbg)
            view->vbg->setColor(SELECTED);
        vselectedItems.push_back(view);
        if (step)
            editor->selectedSteps.push_back(step);
        // One watcher serves the whole selection: it is created with the first chosen step, and
        // the next tap it reports clears everything.
        if (!nt) {
            nt = std::make_unique<orvane::NextTap>();
            nt->promise().then([this](bool) { clearSelection(); });
        }
        return;
    }
    if (view->vbg)
        view->vbg->setColor(view->properties->color);
    vselectedItems.erase(known);
    if (step)
        editor->selectedSteps.erase(std::remove(editor->selectedSteps.begin(), editor->selectedSteps.end(), step),
                                    editor->selectedSteps.end());
}

void VEditorParagraph::clearSelection() {
    for (const auto& view : vselectedItems)
        if (view->vbg && view->properties)
            view->vbg->setColor(view->properties->color);
    vselectedItems.clear();
    if (editor)
        editor->selectedSteps.clear();
    if (nt) {
        // Moving nt out below leaves it empty, so the next selection creates a new watcher.
        nt->dispose();
        // The watcher may be the caller: it goes once the call is over.
        rt::Loop::current().setTimeout(0, [keep = std::shared_ptr<orvane::NextTap>(std::move(nt))] {});
    }
}

bool VEditorParagraph::textFieldFocused() const {
    const auto* stage = cmain->sprite ? cmain->sprite->stage() : nullptr;
    // Whatever has the stage's focus counts as a text field here.
    return stage && stage->focus();
}

// True means that the key belongs to the list, even if there was nothing to do, and the caller
// then keeps it from later listeners. Delete without a selection returns true, while C without
// ctrl returns false.
bool VEditorParagraph::onKeyUp(unsigned key) {
    if (!editor || (keysActive && !keysActive()) || textFieldFocused())
        return false;
    auto* sheets = sheetsOf(cmain);
    const bool selected = !editor->selectedSteps.empty();
    const bool ctrl = orvane::KeyboardListener::ctrl();
    const bool command =
        ((key == KEY_C || key == KEY_V) && ctrl) || key == KEY_UP || key == KEY_DOWN || key == KEY_DELETE;
    if (!command)
        return false;
    if (key == KEY_C) {
        // Without a selection the earlier copy is kept. The copy lives in the controller, so it
        // can outlast this view and be pasted into another paragraph.
        if (selected && sheets)
            sheets->copiedSteps = editor->selectedSteps;
    } else if (key == KEY_V) {
        if (!sheets || !sheets->copiedSteps || sheets->copiedSteps->empty())
            return true;
        const auto copied = *sheets->copiedSteps;
        // The reference step is the last entry of selectedSteps, the one chosen most recently
        // rather than the lowest in the list; without a selection it is null.
        editor->copyFrom(copied, selected ? editor->selectedSteps.back() : nullptr);
        // A copy can be pasted once.
        sheets->copiedSteps.reset();
    } else if (key == KEY_UP) {
        if (selected)
            editor->move(-1);
    } else if (key == KEY_DOWN) {
        if (selected)
            editor->move(1);
    } else if (key == KEY_DELETE) {
        if (!selected || !cmain->ui)
            return true;
        // The view may be gone by the time the question is answered. The weak pointer shows this
        // without keeping the view alive, and it is tested before any member is touched.
        std::weak_ptr<void> life = shared_from_this();
        cmain->ui->showConfirm("Delete these steps?")
            .then([this, life](bool yes) {
                if (!yes || life.expired() || !editor)
                    return;
                // Comes before clearSelection(), which empties the editor's selectedSteps.
                editor->del();
                clearSelection();
            })
            .otherwise([](const orvane::Reason&) {});
    }
    return true;
}

} // namespace match3
