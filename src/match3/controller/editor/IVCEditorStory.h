// What the story sheets ask of the story editor's views: opening a chapter or a paragraph in its
// tab, and the paragraph editor on screen with the focus on its last dialogue line.
#pragma once

#include <memory>

namespace editorstory {
class ParagraphEditor;
}

namespace match3 {

class StoryChapter;
class StoryParagraph;

class IVCEditorStory {
public:
    virtual ~IVCEditorStory() = default;

    virtual void showChapterEdition(const std::shared_ptr<StoryChapter>& chapter) = 0;
    virtual void showParagraphEdition(const std::shared_ptr<StoryParagraph>& paragraph) = 0;
    // Null while the Paragraph tab shows no paragraph.
    virtual std::shared_ptr<editorstory::ParagraphEditor> paragraphEditorOnScreen() const = 0;
    // The keyboard focus into the text of the last step sheet when it is a dialogue line.
    virtual void focusLastDialogue() = 0;
};

} // namespace match3
