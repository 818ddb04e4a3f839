// The Chapter tab's model: the chapter sheet, the choice of a paragraph in the graph and the links
// the graph view adds and removes.
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>

namespace match3 {
class StoryChapter;
class StoryParagraph;
} // namespace match3
namespace utils {
class Properties;
}

namespace editorstory {

class ChapterEditor {
public:
    using Edit = std::function<void(const std::shared_ptr<match3::StoryParagraph>&)>;

    // Loaded.
    std::shared_ptr<match3::StoryChapter> chapter;
    std::shared_ptr<utils::Properties> properties;
    // Chooses a paragraph of the chapter; the graph view calls it.
    Edit edit;
    // The graph or a label changed: the graph redraws.
    rt::Signal<> signalParagraphsChanged;
    // The sheet of the paragraph just chosen.
    rt::Signal<std::shared_ptr<utils::Properties>> signalParagraphSelected;

    // The chapter's connect (which may refuse the link) or disconnect; the graph redraws either way.
    void addEdge(match3::StoryParagraph& from, match3::StoryParagraph& to);
    void removeEdge(match3::StoryParagraph& from, match3::StoryParagraph& to);
};

} // namespace editorstory
