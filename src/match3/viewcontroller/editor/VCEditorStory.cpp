/*
 * Builds the views for editing a story, a chapter and a paragraph from sheets made by the story
 * editor controller, and hands them to the host through its callbacks. Opening any of the three
 * stops track editing, replaces or reuses the kept view, then selects the tab and fills the panel.
 * The chapter and paragraph last opened are remembered, so a call with null comes back to them.
 * Opening a paragraph also sends the running story there and moves the progress to it.
 */
#include "match3/viewcontroller/editor/VCEditorStory.h"

#include "editorstory/ChapterEditor.h"
#include "editorstory/ParagraphEditor.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/story/CStory.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/view/editor/story/VEditorChapter.h"
#include "match3/view/editor/story/VEditorParagraph.h"
#include "match3/view/editor/story/VEditorStory.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "orvane/log/Log.h"

namespace match3 {

namespace {

// Null when the controller is absent or of another type; the callers then leave without showing
// anything.
CEditorStory* sheetsOf(CMain* cmain) {
    return dynamic_cast<CEditorStory*>(cmain->ceditorStory.get());
}

} // namespace

VCEditorStory::VCEditorStory(CMain* cmain) : VCEditorStoryController(cmain) {}

VCEditorStory::~VCEditorStory() = default;

// Clears only the editing flag of the track editor, so arrow keys and delete no longer change
// entities; its listeners and selection stay.
void VCEditorStory::stopTrackEditing() {
    if (auto* track = dynamic_cast<VCEditorTrack*>(cmain->vceditorTrack.get()))
        track->stopEditing();
}

void VCEditorStory::show(const std::shared_ptr<orvane::Container>& view, const std::string& tab) {
    if (selectTab)
        selectTab(tab);
    if (showPanel)
        showPanel(view);
}

// Takes the pointer by value: callers move their member in, so the member is already empty when
// the host's callback runs, while the view lives until this call ends.
void VCEditorStory::drop(std::shared_ptr<orvane::Container> view) {
    if (!view)
        return;
    if (removePanel)
        removePanel(view);
    view->cleanup();
    view->removeFromParent();
    view->dispose();
}

void VCEditorStory::showStoryEdition() {
    stopTrackEditing();
    auto* sheets = sheetsOf(cmain);
    auto* story = dynamic_cast<CStory*>(cmain->cstory.get());
    if (!sheets || !story)
        return;
    drop(std::move(vstoryEditor));
    vstoryEditor = std::make_shared<VEditorStory>(cmain);
    vstoryEditor->setup(sheets->createEditorStory(story->story));
    show(vstoryEditor, "Story");
}

void VCEditorStory::showChapterEdition(const std::shared_ptr<StoryChapter>& chapter) {
    // Held by value, so the chapter stays alive through the call whatever happens to the caller's
    // pointer.
    const auto shown = chapter ? chapter : currentChapter;
    auto* sheets = sheetsOf(cmain);
    if (!shown || !sheets)
        return;
    currentChapter = shown;
    stopTrackEditing();
    // A kept view is reused only if its editor holds the very same chapter object; equal content
    // is not enough.
    if (vchapterEditor && (!vchapterEditor->editor || vchapterEditor->editor->chapter != shown))
        drop(std::move(vchapterEditor));
    if (!vchapterEditor) {
        vchapterEditor = std::make_shared<VEditorChapter>(cmain);
        vchapterEditor->setup(sheets->createEditorChapter(shown));
    } else if (!shown->paragraphs.empty() && vchapterEditor->editor->edit) {
        // A reused view goes back to the first paragraph; an empty chapter skips this.
        vchapterEditor->editor->edit(shown->paragraphs.front());
    }
    vchapterEditor->draw();
    show(vchapterEditor, "Chapter");
}

void VCEditorStory::showParagraphEdition(const std::shared_ptr<StoryParagraph>& paragraph) {
    const auto shown = paragraph ? paragraph : currentParagraph;
    auto* sheets = sheetsOf(cmain);
    if (!shown || !sheets)
        return;
    currentParagraph = shown;
    stopTrackEditing();
    if (vparagraphEditor && (!vparagraphEditor->editor || vparagraphEditor->editor->paragraph != shown))
        drop(std::move(vparagraphEditor));
    if (!vparagraphEditor) {
        vparagraphEditor = std::make_shared<VEditorParagraph>(cmain);
        vparagraphEditor->setup(sheets->createEditorParagraph(shown));
        // The callback is stored in the view itself, so a shared pointer here would keep the view
        // alive for good.
        std::weak_ptr<VEditorParagraph> weak = vparagraphEditor;
        vparagraphEditor->keysActive = [this, weak] {
            const auto view = weak.lock();
            // Without the host's isShown a living view counts as shown.
            return view && (!isShown || isShown(*view));
        };
    } else {
        // The editor is set here, as a view without one was dropped above.
        vparagraphEditor->editor->update();
    }
    // The replay runs on by itself; the progress is set at once.
    if (cmain->vcstory)
        cmain->vcstory->skipTo(shown).otherwise([](const orvane::Reason& error) {
            orvane::Log::use(orvane::LogClass("match3.viewcontroller.editor.VCEditorStory"))
                .warn("replay failed", error.toString());
        });
    sheets->setProgressTo(*shown);
    show(vparagraphEditor, "Paragraph");
}

// Gives the kept view's editor even while another tab is in front; null before the first paragraph
// and after dispose.
std::shared_ptr<editorstory::ParagraphEditor> VCEditorStory::paragraphEditorOnScreen() const {
    return vparagraphEditor ? vparagraphEditor->editor : nullptr;
}

void VCEditorStory::focusLastDialogue() {
    if (vparagraphEditor)
        vparagraphEditor->focusLastDialogue();
}

void VCEditorStory::dispose() {
    // The views leave through removePanel, so the host's callbacks must still work at this point.
    drop(std::move(vstoryEditor));
    drop(std::move(vchapterEditor));
    drop(std::move(vparagraphEditor));
    VCEditorStoryController::dispose();
}

} // namespace match3
