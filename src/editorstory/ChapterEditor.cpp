/*
 * Passes link edits on to the loaded chapter and then signals the graph to redraw; chapter must be
 * set before either call.
 */
#include "editorstory/ChapterEditor.h"

#include "match3/model/story/StoryChapter.h"

namespace editorstory {

void ChapterEditor::addEdge(match3::StoryParagraph& from, match3::StoryParagraph& to) {
    chapter->connect(from, to);
    signalParagraphsChanged.dispatch();
}

void ChapterEditor::removeEdge(match3::StoryParagraph& from, match3::StoryParagraph& to) {
    chapter->disconnect(from, to);
    signalParagraphsChanged.dispatch();
}

} // namespace editorstory
