// A chapter document ("story/chapter/" + id) read as the story controller builds a chapter, then
// its graph: path() cuts the links that close cycles, and every derived field must agree with the
// links that stay (each link known to both ends, a successor always farther from the heads than
// its predecessor, heads and tails, the order by distance and id) and every walk must end. The
// chapter as the editor saves it then reads back into the same document.
#include "StoryDocuments.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using match3::StoryChapter;
using match3::StoryParagraph;
using orvane::Value;

[[noreturn]] void fault(const char* what, const StoryParagraph* paragraph = nullptr) {
    std::fprintf(stderr, "chapter: %s%s%s\n", what, paragraph ? " at paragraph " : "",
                 paragraph ? Value(paragraph->id).dump(-1, ' ', false, Value::error_handler_t::replace).c_str() : "");
    std::abort();
}

std::size_t count(const std::vector<std::shared_ptr<StoryParagraph>>& list, const StoryParagraph* paragraph) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == paragraph; }));
}

void checkGraph(const StoryChapter& chapter) {
    if (chapter.paragraphsById.size() != chapter.paragraphs.size())
        fault("two paragraphs share an id");
    std::size_t heads = 0;
    std::size_t tails = 0;
    for (const auto& p : chapter.paragraphs) {
        if (p->chapter != &chapter || chapter.getParagraph(p->id) != p)
            fault("a paragraph is not the chapter's paragraph of its id", p.get());
        for (const auto& n : p->next) {
            if (n->distance <= p->distance)
                fault("a successor is no farther from the heads than its predecessor", p.get());
            if (count(n->prev, p.get()) != count(p->next, n.get()))
                fault("a link is not known to both its ends", p.get());
        }
        for (const auto& q : p->prev)
            if (count(q->next, p.get()) == 0)
                fault("a predecessor does not link to the paragraph", p.get());
        if (p->prev.empty()) {
            ++heads;
            if (p->distance != 0)
                fault("a head is not at distance 0", p.get());
        } else if (p->distance == 0) {
            fault("a paragraph with predecessors is at distance 0", p.get());
        }
        tails += p->next.empty() ? 1 : 0;
    }
    if (heads != chapter.heads.size() || tails != chapter.tails.size())
        fault("the heads or tails are not the paragraphs without links");
    if (!std::is_sorted(chapter.paragraphs.begin(), chapter.paragraphs.end(), [](const auto& a, const auto& b) {
            return a->distance != b->distance ? a->distance < b->distance : a->id < b->id;
        }))
        fault("the paragraphs are not in the order of distance and id");
    // The walks the story controller runs: a few, each of them as long as the whole graph.
    for (std::size_t i = 0; i < chapter.paragraphs.size() && i < 8; ++i)
        if (chapter.isDescendant(*chapter.paragraphs[i], *chapter.paragraphs[i]))
            fault("a paragraph is its own descendant", chapter.paragraphs[i].get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzzing::quietLogs(), true);
    (void)quiet;
    const Value document = fuzzing::contentValue(std::string_view(reinterpret_cast<const char*>(data), size));
    StoryChapter chapter("fuzz", "Fuzz", "1");
    chapter.read(document, "story/chapter/fuzz");
    chapter.isLoaded = true;
    chapter.path();
    checkGraph(chapter);
    (void)chapter.getTotalLevels();
    (void)chapter.complete();

    const Value written = chapter.toJSON();
    StoryChapter again("fuzz", "Fuzz", "1");
    again.read(written, "story/chapter/fuzz");
    again.path();
    if (again.toJSON() != written) {
        std::fprintf(stderr, "%s\n%s\n", written.dump(-1, ' ', false, Value::error_handler_t::replace).c_str(),
                     again.toJSON().dump(-1, ' ', false, Value::error_handler_t::replace).c_str());
        fault("the chapter as the editor saves it reads back differently");
    }
    return 0;
}
