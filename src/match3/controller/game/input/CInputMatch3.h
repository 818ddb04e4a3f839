// The match-3 run's input: drags into swaps, with the board input.
#pragma once

#include "match3/controller/game/input/CInput.h"

namespace match3 {

class CInputMatch3 : public CInput {
public:
    using CInput::CInput;
};

} // namespace match3
