// The story editor's sheets: the story with its chapters, a chapter with the paragraph chosen in
// its graph, a paragraph with one sheet per step. Each sheet writes into the model objects it was
// built for on every input of the author; saving is the content store's. It also keeps the
// paragraph last chosen and the steps put aside for pasting, and sets the player's progress to a
// paragraph so that the track and the task list show the story as a player there would see it.
#pragma once

#include "match3/controller/editor/CEditorStoryController.h"
#include "orvane/promise/Promise.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editorstory {
class ChapterEditor;
class ParagraphEditor;
class StoryEditor;
} // namespace editorstory
namespace orvane {
class Log;
}
namespace utils {
class Properties;
}

namespace match3 {

class CStory;
class IStoryEditorTrack;
class IVCEditorStory;
class Story;
class StoryChapter;
class StoryParagraph;
class StoryStep;
class StoryStepBlack;
class StoryStepDialogue;
class StoryStepSound;
class StoryStepTrack;
class StoryStepTrackAnimation;
class StoryStepTrackFocus;
class StoryStepWait;
class TrackEntity;

class CEditorStory : public CEditorStoryController {
public:
    using Sheet = std::shared_ptr<utils::Properties>;

    static constexpr std::uint32_t COLOR_CHAPTER = 0xB2CFFF;
    static constexpr std::uint32_t COLOR_DIALOGUE = 0xFFD69E;
    static constexpr std::uint32_t COLOR_ANIMATION = 0xCFFF77;
    // The most level wins a paragraph may ask for.
    static constexpr unsigned TASKS_MAX = 10;

    explicit CEditorStory(CMain* cmain);
    ~CEditorStory() override;

    // The paragraph last chosen in the chapter editor; null after a new chapter editor and after
    // that paragraph was deleted.
    std::shared_ptr<StoryParagraph> selectedParagraph;
    // The steps put aside by a copy, in selection order; none again after one paste.
    std::optional<std::vector<std::shared_ptr<StoryStep>>> copiedSteps;
    // In place of the app's track editor and story editor views, which the sheets use otherwise.
    std::shared_ptr<IStoryEditorTrack> trackEditor;
    std::shared_ptr<IVCEditorStory> vceditorStory;

    std::shared_ptr<editorstory::StoryEditor> createEditorStory(const std::shared_ptr<Story>& story);
    // The chapter must be loaded.
    std::shared_ptr<editorstory::ChapterEditor> createEditorChapter(const std::shared_ptr<StoryChapter>& chapter);
    // The sheet of a paragraph chosen in the chapter editor.
    Sheet createParagraphProperties(const std::shared_ptr<StoryChapter>& chapter,
                                    const std::shared_ptr<StoryParagraph>& paragraph,
                                    const std::shared_ptr<editorstory::ChapterEditor>& editor = nullptr);
    std::shared_ptr<editorstory::ParagraphEditor>
    createEditorParagraph(const std::shared_ptr<StoryParagraph>& paragraph);
    // "dialogue", "animation", "focus", "wait", "sound" or "black", or their one-letter codes; a new
    // dialogue copies the paragraph's last one without its text. The step goes in before the
    // editor's selectedStep, else at the end.
    void addStepToParagraphEditor(editorstory::ParagraphEditor& editor, const std::string& type);
    // The sheet of the step's exact class; throws std::invalid_argument "unsupported" for any other.
    Sheet createPropertiesStep(editorstory::ParagraphEditor* editor, const std::shared_ptr<StoryParagraph>& paragraph,
                               const std::shared_ptr<StoryStep>& step);
    // The player stands at the paragraph, not yet played: the chapter current, the paragraphs
    // nearer the heads done and seen, those level with it current; the task list and the progress
    // record follow. Neither replays the track nor saves.
    void setProgressTo(const StoryParagraph& paragraph);

protected:
    Sheet createChapterProperties(const std::shared_ptr<StoryChapter>& chapter);
    Sheet createPropertiesDialogue(const std::shared_ptr<StoryParagraph>& paragraph,
                                   const std::shared_ptr<StoryStepDialogue>& step);
    Sheet createPropertiesAnimation(const std::shared_ptr<StoryParagraph>& paragraph,
                                    const std::shared_ptr<StoryStepTrackAnimation>& step);
    Sheet createPropertiesFocus(const std::shared_ptr<StoryParagraph>& paragraph,
                                const std::shared_ptr<StoryStepTrackFocus>& step);
    Sheet createPropertiesWait(const std::shared_ptr<StoryParagraph>& paragraph,
                               const std::shared_ptr<StoryStepWait>& step);
    Sheet createPropertiesBlack(const std::shared_ptr<StoryParagraph>& paragraph,
                                const std::shared_ptr<StoryStepBlack>& step);
    Sheet createPropertiesSound(const std::shared_ptr<StoryParagraph>& paragraph,
                                const std::shared_ptr<StoryStepSound>& step);
    // "zoom" and "select", whose choice rewrites the step's identification.
    void addIdentificationProps(const Sheet& properties, const std::shared_ptr<StoryStepTrack>& step);
    void addSequenceProps(utils::Properties& properties, const StoryStep& step);

    // The entities the step designates in its chapter's zone.
    std::vector<std::shared_ptr<TrackEntity>> stepEntities(const StoryStep& step) const;
    // The track's selection replaced by the step's entities.
    void selectStepEntities(const StoryStep& step);
    // The track replayed up to and including the step; to the paragraph's start without one.
    orvane::Promise<void> replay(const std::shared_ptr<StoryParagraph>& paragraph, const StoryStep* step);

private:
    IStoryEditorTrack* editorTrack();
    // Null while the app has no story editor views.
    IVCEditorStory* storyViews() const;
    CStory& story() const;
    // The paragraph's "tasks" prop limited to 0 to TASKS_MAX, shown again when it was outside.
    unsigned tasksOf(utils::Properties& properties) const;
    void keepStepAnimation(utils::Properties& properties, const std::shared_ptr<StoryStepTrackAnimation>& step);
    static orvane::Log& log();

    std::unique_ptr<IStoryEditorTrack> appTrackEditor_;
};

} // namespace match3
