/*
 * Reads a chapter document into a chapter, paths it and prints it, then on request writes it out
 * and reads that back to see that the second pass changes nothing. Both passes of run go through
 * readChapter, each inside its own Problems scope, whose summary decides whether the command goes
 * on.
 */
#include "storyrun/PathCommand.h"

#include "match3/model/story/StoryChapter.h"
#include "storyrun/ChapterPrinter.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/Problems.h"
#include "storyrun/RoundTrip.h"

#include <filesystem>
#include <optional>

namespace storyrun {

using orvane::Value;

namespace {

// A missing key, a value that is no string and a document that is no object all give the fallback,
// so {"id": 7} in a.json yields the id "a".
std::string textOr(const Value& document, const char* key, const std::string& fallback) {
    if (document.is_object()) {
        const auto found = document.find(key);
        if (found != document.end() && found->is_string())
            return found->get<std::string>();
    }
    return fallback;
}

} // namespace

std::shared_ptr<match3::StoryChapter> PathCommand::readChapter(const Value& document, const std::string& fallbackId) {
    auto chapter =
        std::make_shared<match3::StoryChapter>(textOr(document, "id", fallbackId), "", textOr(document, "zone", ""));
    chapter->read(document);
    chapter->isLoaded = true;
    chapter->path();
    return chapter;
}

int PathCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool checkRoundTrip = false;
    if (const int code =
            Cli::documentAndSwitch(args, "path", "--check-roundtrip", "chapter", file, checkRoundTrip, err))
        return code;
    Value document;
    if (const int code = Documents::load(file, document, err))
        return code;

    const std::string fallbackId = std::filesystem::path(file).stem().string();
    std::shared_ptr<match3::StoryChapter> chapter;
    std::string problem;
    {
        Problems problems;
        chapter = readChapter(document, fallbackId);
        problem = problems.summary();
    }
    // The graph is printed even when the document has problems, and flushed so that it comes out
    // ahead of the error line.
    ChapterPrinter::path(out, *chapter);
    out.flush();
    if (!problem.empty()) {
        err << problem << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    }

    if (checkRoundTrip) {
        // Two written forms are compared, not the input file with its copy, so a key that toJSON
        // leaves out is no difference.
        const Value written = chapter->toJSON();
        Value rewritten;
        std::string again;
        {
            Problems problems;
            rewritten = readChapter(written, fallbackId)->toJSON();
            again = problems.summary();
        }
        if (!again.empty()) {
            err << "roundtrip: the written chapter reads back with a problem: " << again << '\n';
            return ExitCodes::ROUND_TRIP_MISMATCH;
        }
        if (const auto difference = RoundTrip::compare(written, rewritten)) {
            err << Documents::oneLine(*difference) << '\n';
            return ExitCodes::ROUND_TRIP_MISMATCH;
        }
    }
    return ExitCodes::OK;
}

} // namespace storyrun
