# The rules engine: the level run and its controllers, the game model and generation rules,
# the level reader, flow graph and fall, objectives and cameras, and the edition's run.
orvane_library(engine
  TREES
    match3/controller/game
    match3/model/game/games
    match3/model/game/objectives
    match3/model/game/cameras
    pwk/controller/game
  DEPS board records foundation runtime
  PCH ${ORVANE_PCH})
