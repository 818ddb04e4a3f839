/*
 * Reads a conversation line from JSON and writes it back, translating between the short codes
 * stored there and the full codes kept in memory. Setup fills the speaker and the two
 * comma-separated sides, and toJSON finds the speaker again by comparing character ids, the part
 * of a code before the first underscore.
 */
#include "match3/model/story/steps/StoryStepDialogue.h"

#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/StoryJSON.h"

namespace match3 {

using orvane::Value;

namespace {

std::vector<std::string> readSide(const Value& config, std::string_view key, orvane::Log& log) {
    std::vector<std::string> out;
    const std::string text = StoryJSON::text(config, key, "", log);
    // The loop below adds an entry even for an empty text, so a side with nobody on it has to
    // return here.
    if (text.empty())
        return out;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        out.push_back(DataCharacters::getFullCharacterExpression(std::string_view(text).substr(from, end - from)));
        if (comma == std::string::npos)
            return out;
        from = comma + 1;
    }
}

// A code the table does not know leaves its place empty.
std::string writeSide(const std::vector<std::string>& side) {
    std::string out;
    // Commas are written by position, so an unknown code between two known ones gives "a,,b" and
    // the others keep their places.
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (i > 0)
            out += ',';
        out += DataCharacters::getShortCharacterExpression(side[i]).value_or("");
    }
    return out;
}

} // namespace

StoryStepDialogue::StoryStepDialogue() : StoryStepText(std::string(TYPE_DIALOGUE)) {}

std::string StoryStepDialogue::getParticipantCharacter(std::string_view code) {
    return std::string(code.substr(0, code.find('_')));
}

std::optional<std::string> StoryStepDialogue::getParticipantExpression(std::string_view code) {
    const std::size_t first = code.find('_');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = code.substr(first + 1);
    return std::string(rest.substr(0, rest.find('_')));
}

std::string StoryStepDialogue::character() const {
    return getParticipantCharacter(talking);
}

void StoryStepDialogue::setup(const Value& config) {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.model.story.steps.StoryStepDialogue"));
    StoryStepText::setup(config);
    talking = DataCharacters::getFullCharacterExpression(StoryJSON::text(config, "tk", "", log));
    left = readSide(config, "l", log);
    right = readSide(config, "r", log);
}

Value StoryStepDialogue::toJSON() const {
    Value out = StoryStepText::toJSON();
    const std::string speaker = character();
    // Only the character has to match, left side first: with talking "hero_normal" and "hero_sad"
    // in a list, the code written is the one for "hero_sad".
    const std::string* entry = nullptr;
    for (const auto* side : {&left, &right})
        for (const std::string& code : *side)
            if (!entry && getParticipantCharacter(code) == speaker)
                entry = &code;
    if (!entry)
        entry = !left.empty() ? &left.front() : !right.empty() ? &right.front() : nullptr;
    // An entry without a short code leaves "tk" out.
    if (entry)
        if (auto shortCode = DataCharacters::getShortCharacterExpression(*entry))
            out["tk"] = std::move(*shortCode);
    out["l"] = writeSide(left);
    out["r"] = writeSide(right);
    return out;
}

} // namespace match3
