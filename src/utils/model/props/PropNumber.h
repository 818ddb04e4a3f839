// A number read from the leading number of a text (an integer one from its leading integer), 0
// when none can be read; shown rounded (halves up) or with a fixed number of decimals. 0 counts
// as invalid.
#pragma once

#include "utils/model/props/Prop.h"

namespace utils {

class PropNumber : public Prop {
public:
    explicit PropNumber(std::string name = {}, double value = 0, bool isInteger = false, unsigned decimals = 2);

    bool isInteger;
    unsigned decimals;

    // The leading integer or decimal number of a text, NaN when there is none.
    static double leadingNumber(const std::string& text, bool integer);
};

} // namespace utils
