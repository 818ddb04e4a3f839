// The story's characters and their expressions. A participant code names a character with an
// expression ("grocer_blushing"); a short code stores it in step JSON as the character's index
// and the expression's index in the shared list ("5_5").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class DataCharacters {
public:
    DataCharacters() = delete;

    static constexpr std::string_view EX_NORMAL = "normal";
    static constexpr std::string_view EX_HAPPY = "happy";
    static constexpr std::string_view EX_SAD = "sad";
    static constexpr std::string_view EX_PUZZLED = "puzzled";
    static constexpr std::string_view EX_IDEA = "idea";
    static constexpr std::string_view EX_BLUSHING = "blushing";
    static constexpr std::string_view EX_ANGRY = "angry";
    static constexpr std::string_view EX_SURPRISED = "surprised";
    static constexpr std::string_view EX_INNOCENT = "innocent";
    static constexpr std::string_view EX_CRYING = "crying";
    static constexpr std::string_view HERO = "hero";

    // Expressions by index.
    static constexpr std::array<std::string_view, 10> EXPRESSIONS{
        EX_NORMAL, EX_HAPPY, EX_SAD, EX_PUZZLED, EX_IDEA, EX_BLUSHING, EX_ANGRY, EX_SURPRISED, EX_INNOCENT, EX_CRYING};

    static constexpr std::string_view EXPRESSIONS_FULL_DEFAULT = "hero_normal";

    // The character ids in index order.
    static const std::vector<std::string>& ALL();
    // Every participant code: characters in index order, each with its expressions in its own order.
    static const std::vector<std::string>& EXPRESSIONS_FULL_LIST();

    // "hero_normal" for a short code that is not in the table, and for the empty text.
    static std::string getFullCharacterExpression(std::string_view shortCode);
    // None for a participant code that is not in the table.
    static std::optional<std::string> getShortCharacterExpression(std::string_view code);
};

} // namespace match3
