// The story sheets' fixture: the editor's app in editor mode with a story and a track built in
// memory (zone "1" with a tree, two houses of the group "north" and a skeleton hero), the story
// controller's replay behind a scripted story player, a scripted track editor and a recording
// view of the story editor's tabs. Inputs are scripted on the props as a panel would make them.
#pragma once

#include "editor/support/EditorAppTest.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/editor/IStoryEditorTrack.h"
#include "match3/controller/editor/IVCEditorStory.h"
#include "orvane/utils/Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace match3 {
class CEditorStory;
class StoryChapter;
class StoryParagraph;
class StoryStep;
class TrackZone;
} // namespace match3
namespace utils {
class Properties;
class Prop;
} // namespace utils

namespace editor_testing {

// The track editor as the step sheets see it: a selection, the recording of one drag, the step
// form of the state props (with the "animation" list loaded from a table of skeletons whenever
// "fileHidden" is set) and a plain file prop.
class ScriptedTrackEditor : public match3::IStoryEditorTrack {
public:
    Entities getSelectedEntities() const override { return selected; }
    void unselectAllVEntities() override;
    void selectEntities(const Entities& entities) override;
    void startAnimating(const std::shared_ptr<utils::Properties>& properties,
                        const std::shared_ptr<match3::TrackEntity>& entity) override;
    void stopAnimating() override;
    void addStateProps(bool isInitialState, utils::Properties& properties, const orvane::Value& state) override;
    std::shared_ptr<utils::PropButton> createFileProp(const std::string& name) override;
    std::optional<std::vector<std::string>> animationNames(const std::string& file) const override;

    // A ctrl drag of the recorded entity released: the movement added to the sheet's "x" and "y",
    // both announced, an input of the sheet announced, the recording over. False when none runs.
    bool dragBy(double dx, double dy);
    // The ids selected, in order.
    std::vector<std::string> selectedIds() const;

    Entities selected;
    // Skeleton file -> its animation names, sorted.
    std::map<std::string, std::vector<std::string>> skeletons;
    std::weak_ptr<utils::Properties> animating;
    std::shared_ptr<match3::TrackEntity> animated;
    int stops = 0;
};

// The story player: the editor's replay of the story controller, noted; playOnly only noted.
class ScriptedStoryPlayer : public match3::IVCStory {
public:
    explicit ScriptedStoryPlayer(match3::CMain& cmain) : cmain(cmain) {}

    orvane::Promise<void> playOn() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> skipTo(std::shared_ptr<match3::StoryParagraph> paragraph) override;
    orvane::Promise<void> skipTo(std::shared_ptr<match3::StoryParagraph> paragraph,
                                 const match3::StoryStep* step) override;
    orvane::Promise<void> playOnly(std::shared_ptr<match3::StoryParagraph> paragraph) override;

    match3::CMain& cmain;
    // "skipTo p" or "skipTo p@i" (i the step's index), "playOnly p".
    std::vector<std::string> calls;
};

// The story editor's tabs: what was opened, the paragraph editor on screen and the focus asks.
class RecordingStoryViews : public match3::IVCEditorStory {
public:
    void showChapterEdition(const std::shared_ptr<match3::StoryChapter>& chapter) override;
    void showParagraphEdition(const std::shared_ptr<match3::StoryParagraph>& paragraph) override;
    std::shared_ptr<editorstory::ParagraphEditor> paragraphEditorOnScreen() const override { return onScreen; }
    void focusLastDialogue() override { calls.emplace_back("focusLastDialogue"); }

    std::shared_ptr<editorstory::ParagraphEditor> onScreen;
    std::vector<std::string> calls;
};

class StorySheetFixture : public EditorAppTest {
protected:
    StorySheetFixture();
    ~StorySheetFixture() override;

    // A new chapter of the story in place of any of that id, loaded from the document, in zone "1".
    std::shared_ptr<match3::StoryChapter> addChapter(const std::string& id, const orvane::Value& document);
    // A paragraph of one step made from the JSON, in chapter "c".
    std::shared_ptr<match3::StoryParagraph> paragraphWith(const orvane::Value& step);

    // The user changes the prop: its value set as the panel sets it, then its input signal.
    static void input(utils::Properties& sheet, const std::string& name, const orvane::Value& value);
    // The button's click, settled.
    void click(utils::Properties& sheet, const std::string& name);
    static utils::Prop& prop(utils::Properties& sheet, const std::string& name);
    static orvane::Value data(utils::Properties& sheet, const std::string& name);
    static std::vector<std::string> names(const utils::Properties& sheet);
    // The value with its objects' keys unordered, for comparisons that ignore the key order.
    static nlohmann::json plain(const orvane::Value& value) { return nlohmann::json::parse(value.dump()); }
    // The loop turned until the queue is empty.
    void flush();

    std::shared_ptr<match3::CEditorStory> editor;
    std::shared_ptr<ScriptedTrackEditor> trackEditor;
    std::shared_ptr<ScriptedStoryPlayer> player;
    std::shared_ptr<RecordingStoryViews> views;
    std::shared_ptr<match3::TrackZone> zone;
};

} // namespace editor_testing
