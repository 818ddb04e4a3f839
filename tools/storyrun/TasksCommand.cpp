/*
 * Builds a chapter and its task table from one document, holding back the first problem text until
 * the table is printed. Load failures return early with the loader's own code.
 */
#include "storyrun/TasksCommand.h"

#include "match3/controller/story/CStory.h"
#include "match3/model/story/StoryChapter.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/PathCommand.h"
#include "storyrun/Problems.h"

#include <filesystem>
#include <optional>

namespace storyrun {

int TasksCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The size test comes first because front() needs a non-empty vector. A leading dash is
    // refused, so "--all" gives the usage text and is never opened as a file.
    if (args.size() != 1 || args.front().empty() || args.front().front() == '-') {
        err << "storyrun: tasks: give one chapter document\n" << Cli::usage();
        return ExitCodes::USAGE;
    }
    const std::string& file = args.front();
    orvane::Value document;
    if (const int code = Documents::load(file, document, err))
        return code;
    std::string problem;
    std::string table;
    {
        Problems problems;
        // The file name without its extension is passed along: "story/ch01.json" gives "ch01".
        auto chapter = PathCommand::readChapter(document, std::filesystem::path(file).stem().string());
        table = match3::CStory::createTaskList(*chapter);
        problem = problems.summary();
    }
    out << table;
    out.flush();
    if (!problem.empty()) {
        err << problem << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    }
    return ExitCodes::OK;
}

} // namespace storyrun
