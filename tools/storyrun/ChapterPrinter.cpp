/*
 * Writes a chapter's graph as text: a chapter line, a line per paragraph, then the heads and the
 * tails. It only reads the chapter, and links appear as ids.
 */
#include "storyrun/ChapterPrinter.h"

#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "storyrun/Documents.h"

namespace storyrun {

namespace {

// An empty list gives [] and two paragraphs give ["a","b"]. The pointers are followed without a
// test, so no entry may be null.
std::string idList(const std::vector<std::shared_ptr<match3::StoryParagraph>>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        out += Documents::quoted(list[i]->id);
    }
    return out + "]";
}

} // namespace

void ChapterPrinter::path(std::ostream& out, const match3::StoryChapter& chapter) {
    out << "chapter " << Documents::quoted(chapter.id) << " zone " << Documents::quoted(chapter.zone) << " published "
        << chapter.published << '\n';
    for (const auto& p : chapter.paragraphs)
        out << "paragraph " << Documents::quoted(p->id) << " distance " << p->distance << " tasks " << p->tasks
            << " next " << idList(p->next) << '\n';
    out << "heads " << idList(chapter.heads) << '\n';
    out << "tails " << idList(chapter.tails) << '\n';
}

} // namespace storyrun
