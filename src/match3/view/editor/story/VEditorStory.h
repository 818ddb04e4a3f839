// The Story tab: the sheet "Chapters" above the list of chapter sheets.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace editorstory {
class StoryEditor;
}
namespace orvane {
class FiniteList;
}
namespace utils {
class Properties;
class VProperties;
} // namespace utils

namespace match3 {

class VEditorStory : public VContainer {
public:
    explicit VEditorStory(CMain* cmain);
    ~VEditorStory() override;

    // Kept after setup() because cleanup() needs it to remove the subscription.
    std::shared_ptr<editorstory::StoryEditor> editor;
    std::shared_ptr<utils::VProperties> vprops;
    std::shared_ptr<orvane::FiniteList> vchapters;

    // A null editor is stored, but nothing is built or subscribed.
    void setup(const std::shared_ptr<editorstory::StoryEditor>& shown);
    using VContainer::setup;
    void cleanup() override;
    void resize(double width, double height) override;

    const std::vector<std::shared_ptr<utils::VProperties>>& chapterViews() const { return chapterViews_; }

private:
    void addChapter(const std::shared_ptr<utils::Properties>& sheet);

    // The same views as in vchapters, in the order they were added; resize() walks them to set
    // their widths.
    std::vector<std::shared_ptr<utils::VProperties>> chapterViews_;
    // The subscription to the editor's signalChapterAdded; 0 means there is none, and cleanup()
    // then skips the removal.
    rt::SlotId addedSlot_ = 0;
};

} // namespace match3
