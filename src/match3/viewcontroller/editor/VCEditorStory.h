// Puts the story editor's views into the editor panel's view stack for the tabs "Story",
// "Chapter" and "Paragraph". The story view is built anew each time; the chapter and paragraph
// views are kept while the same chapter or paragraph is shown again, and replaced otherwise.
#pragma once

#include "match3/controller/editor/IVCEditorStory.h"
#include "match3/controller/editor/VCEditorStoryController.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class Container;
}

namespace match3 {

class VEditorChapter;
class VEditorParagraph;
class VEditorStory;

class VCEditorStory : public VCEditorStoryController, public IVCEditorStory {
public:
    explicit VCEditorStory(CMain* cmain);
    ~VCEditorStory() override;

    std::shared_ptr<StoryChapter> currentChapter;
    std::shared_ptr<StoryParagraph> currentParagraph;
    std::shared_ptr<VEditorStory> vstoryEditor;
    std::shared_ptr<VEditorChapter> vchapterEditor;
    std::shared_ptr<VEditorParagraph> vparagraphEditor;

    // Set by the editor host: a view into its view stack, sized to it; a view out of it; a tab
    // highlighted without running its handler; whether a view is the one shown.
    std::function<void(const std::shared_ptr<orvane::Container>&)> showPanel;
    std::function<void(const std::shared_ptr<orvane::Container>&)> removePanel;
    std::function<void(const std::string&)> selectTab;
    std::function<bool(const orvane::Container&)> isShown;

    void showStoryEdition();
    // The current chapter when none is given; nothing without either.
    void showChapterEdition(const std::shared_ptr<StoryChapter>& chapter) override;
    void showParagraphEdition(const std::shared_ptr<StoryParagraph>& paragraph) override;
    std::shared_ptr<editorstory::ParagraphEditor> paragraphEditorOnScreen() const override;
    void focusLastDialogue() override;

    void dispose() override;

private:
    void stopTrackEditing();
    void show(const std::shared_ptr<orvane::Container>& view, const std::string& tab);
    void drop(std::shared_ptr<orvane::Container> view);
};

} // namespace match3
