/*
 * Makes the short codes of the printouts: two characters for a cell or layer, and "x,y" for a
 * place. cell passes an occupied cell to gem, which takes its first character from kind and its
 * second from power, the mortal flag or lives. The functions keep no state, and names they do not
 * recognise come out as "*".
 */
#include "levelrun/CodeUtils.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeNormal.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace levelrun {

using match3::Cell;
using match3::Gem;

// The first letters of these names all differ; a new colour that shares one could not be told
// apart in the output.
char CodeUtils::colour(const std::string& match) {
    static constexpr const char* COLOURS[] = {"blue", "red", "green", "yellow", "purple", "orange", "cyan"};
    for (const char* name : COLOURS)
        if (match == name)
            return name[0];
    return '*';
}

char CodeUtils::kind(const Gem& gem) {
    if (!gem.type)
        return '*';
    struct Letter {
        const char* className;
        char letter;
    };
    // These letters are capitals except for 'i', which is no colour's first letter, so they do not
    // clash with the lower-case colours of normal gems.
    static constexpr Letter LETTERS[] = {
        {"TypeBox", 'X'},     {"TypePowerBlocker", 'K'}, {"TypeMultiCell", 'M'},   {"TypeInvisible", 'i'},
        {"TypeWrapper", 'W'}, {"TypeCreeper", 'C'},      {"TypeSpreader", 'S'},    {"TypeGenerator", 'G'},
        {"TypeChest", 'T'},   {"TypeDroppable", 'D'},    {"TypeCollectible", 'L'}, {"TypePowerful", 'P'},
    };
    const char* name = gem.type->className();
    // The match-any value is tested before colour, which would turn it into "*".
    if (std::strcmp(name, "TypeNormal") == 0)
        return gem.type->match == match3::TypeNormal::MATCH_ANY ? '?' : colour(gem.type->match);
    for (const Letter& l : LETTERS)
        if (std::strcmp(name, l.className) == 0)
            return l.letter;
    return '*';
}

// Reads gem.power without a check, so the caller has to make sure that it is set, as gem does.
char CodeUtils::power(const Gem& gem) {
    const std::string& type = gem.power->powerType;
    if (type == "bomb")
        return 'B';
    if (type == "h" || type == "v" || type == "+" || type == "x" || type == "z" || type == "f")
        return type[0];
    return '*';
}

// One life or less is the plain case and shows as a dot. 2 to 8 show as they are, and larger
// numbers stay at '9' to keep one character: 12 gives '9'.
char CodeUtils::lives(long long lives) {
    if (lives <= 1)
        return '.';
    return lives >= 9 ? '9' : static_cast<char>('0' + lives);
}

std::string CodeUtils::gem(const Gem& gem) {
    std::string out(2, '.');
    out[0] = kind(gem);
    // A power hides the other two marks, and "*" for a gem that is not mortal hides its lives. A
    // mortal red normal gem with hp 3 is "r3", and with a bomb "rB".
    if (gem.power)
        out[1] = power(gem);
    else if (!gem.isMortal)
        out[1] = '*';
    else
        out[1] = lives(gem.hp);
    return out;
}

std::string CodeUtils::cell(const Cell* cell) {
    if (cell == nullptr || !cell->isEnabled)
        return "##";
    return cell->gem ? gem(*cell->gem) : "..";
}

std::string CodeUtils::layer(const match3::Layer& layer) {
    std::string out(2, '.');
    const char c = colour(layer.match);
    // A capital marks a spreader: a green layer with 2 lives is "g2", a spreading one "G2".
    out[0] = layer.isSpreader ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    // Unlike a gem, a layer with one life shows '1' and not a dot.
    out[1] = layer.lives >= 9 ? '9' : static_cast<char>('0' + layer.lives);
    return out;
}

std::string CodeUtils::at(const Cell* cell) {
    if (cell == nullptr)
        return "none";
    return at(cell->gridX, cell->gridY);
}

std::string CodeUtils::at(long long x, long long y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string CodeUtils::at(const Gem& gem) {
    // A gem in a cell is given by its grid position. Without a cell its own x and y are used,
    // which can be fractions.
    if (gem.cell != nullptr)
        return at(gem.cell);
    return number(gem.x) + "," + number(gem.y);
}

orvane::Value CodeUtils::cells(const std::vector<Cell*>& cells) {
    orvane::Value out = orvane::Value::array();
    // Null cells are kept as "none", so the entries match the input by index.
    for (const Cell* c : cells)
        out.push_back(at(c));
    return out;
}

std::string CodeUtils::number(double value) {
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 3.0 gives "3" and 0.5 gives "0.5".
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
}

} // namespace levelrun
