// One line of a conversation: who speaks, and who stands on each side, as participant codes.
#pragma once

#include "match3/model/story/steps/StoryStepText.h"

#include <optional>
#include <vector>

namespace match3 {

class StoryStepDialogue : public StoryStepText {
public:
    StoryStepDialogue();

    // A participant code, or a bare character id as the editor stores it.
    std::string talking;
    std::vector<std::string> left;
    std::vector<std::string> right;

    // The text before the first "_", the whole text without one.
    static std::string getParticipantCharacter(std::string_view code);
    // The text after the first "_" up to the next one; none without a "_".
    static std::optional<std::string> getParticipantExpression(std::string_view code);

    // The character id of talking.
    std::string character() const;

    // "tk", "l" and "r" hold short codes; what the table does not know reads as "hero_normal".
    void setup(const orvane::Value& config) override;
    // "tk" is the talking character's entry in the lists (else the first entry); no "tk" when
    // both lists are empty.
    orvane::Value toJSON() const override;
};

} // namespace match3
