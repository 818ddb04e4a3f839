# The board model: grid, cells and board elements, gems with their kinds, properties and
# powers, death, spawn and move records, and the triggers with the match finder.
orvane_library(board
  DIRS
    match3/model/game
    match3/model/game/gems
    match3/model/game/gems/types
    match3/model/game/gems/properties
    match3/model/game/gems/properties/powers
    match3/model/game/gems/deaths
    match3/model/game/gems/spawns
    match3/model/game/moves
    match3/model/game/triggers
  DEPS records foundation runtime
  PCH ${ORVANE_PCH})
