// The short texts the level runner prints for board things: a gem or a layer in two characters,
// a cell as "x,y", numbers in their shortest exact form.
#pragma once

#include "orvane/utils/Value.h"

#include <string>
#include <vector>

namespace match3 {
class Cell;
class Gem;
class Layer;
} // namespace match3

namespace levelrun {

class CodeUtils {
public:
    // Kind (a colour initial, "?" joker, or the kind's letter), then the power, else the lives
    // ("." for one, "*" immortal, capped at 9).
    static std::string gem(const match3::Gem& gem);
    // The gem's code, ".." for an empty enabled cell, "##" for a disabled one.
    static std::string cell(const match3::Cell* cell);
    // The colour initial (upper case for a spreading layer), then the lives capped at 9.
    static std::string layer(const match3::Layer& layer);
    static std::string at(const match3::Cell* cell);
    static std::string at(long long x, long long y);
    // Where a gem is: its cell, else its position.
    static std::string at(const match3::Gem& gem);
    // Each cell's "x,y".
    static orvane::Value cells(const std::vector<match3::Cell*>& cells);
    static std::string number(double value);
    // The initial of a colour name, "*" for an unknown one.
    static char colour(const std::string& match);

private:
    static char kind(const match3::Gem& gem);
    static char power(const match3::Gem& gem);
    static char lives(long long lives);
};

} // namespace levelrun
