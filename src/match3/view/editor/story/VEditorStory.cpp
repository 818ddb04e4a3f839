/*
 * Shows a story editor's own sheet with its chapter sheets in a list below. setup() builds a view
 * for each existing chapter and then listens for added ones, both through addChapter(). cleanup()
 * ends the listening, and resize() passes the panel's width to the sheets before it places the
 * list under the top one.
 */
#include "match3/view/editor/story/VEditorStory.h"

#include "editorstory/StoryEditor.h"
#include "match3/controller/app/CMain.h"
#include "orvane/scene/containers/FiniteList.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>

namespace match3 {

VEditorStory::VEditorStory(CMain* cmain) : VContainer(cmain) {
    vprops = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    addChild(vprops);
    vchapters = std::make_shared<orvane::FiniteList>(10);
    vchapters->setVisibleFilter(true);
    addChild(vchapters);
}

VEditorStory::~VEditorStory() = default;

void VEditorStory::setup(const std::shared_ptr<editorstory::StoryEditor>& shown) {
    editor = shown;
    if (!editor)
        return;
    vprops->setup(editor->properties);
    for (const auto& sheet : editor->chapters)
        addChapter(sheet);
    // Subscribing after the loop leaves existing chapters to the loop and later ones to the
    // signal. The callback captures this, so cleanup() has to remove it while the panel still
    // exists.
    addedSlot_ =
        editor->signalChapterAdded.add([this](const std::shared_ptr<utils::Properties>& sheet) { addChapter(sheet); });
}

void VEditorStory::cleanup() {
    if (editor && addedSlot_)
        editor->signalChapterAdded.remove(addedSlot_);
    addedSlot_ = 0;
    VContainer::cleanup();
}

void VEditorStory::addChapter(const std::shared_ptr<utils::Properties>& sheet) {
    auto view = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    view->setup(sheet);
    // resize() reaches only the views already stored, so a chapter added later takes the current
    // width here.
    view->setW(w());
    chapterViews_.push_back(view);
    vchapters->addItem(view);
    vchapters->update();
}

void VEditorStory::resize(double width, double height) {
    VContainer::resize(width, height);
    vprops->setW(width);
    for (const auto& view : chapterViews_)
        view->setW(width);
    vchapters->update();
    vchapters->setY(vprops->h() + 20);
    // With a height of 600 and a top sheet of 150, the list starts at 170 and is 430 high; a panel
    // too short for both gives it 0.
    vchapters->resize(width, std::max(0.0, height - vprops->h() - 20));
}

} // namespace match3
