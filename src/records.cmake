# The meta-game's level and booster records.
orvane_library(records
  FILES
    match3/model/levels/Level.cpp
    match3/model/levels/Episode.cpp
    match3/model/levels/EpisodeSet.cpp
    match3/model/levels/LevelNext.cpp
    match3/model/player/Booster.cpp
    match3/model/player/BoosterKillOne.cpp
    match3/model/player/BoosterKillLine.cpp
    match3/model/player/BoosterKillLineHorizontal.cpp
    match3/model/player/BoosterKillLineVertical.cpp
    match3/model/player/BoosterBomb.cpp
    match3/model/player/BoosterDuo.cpp
    match3/model/player/BoosterFlies.cpp
    match3/model/player/BoosterMoves.cpp
    match3/model/player/BoosterDefuse.cpp
    match3/model/player/BoosterGems.cpp
    match3/model/player/BoosterLives.cpp
    match3/model/player/DataBoosters.cpp
    match3/model/player/PackOfBoosters.cpp
    match3/model/player/Collection.cpp
  DEPS foundation runtime
  PCH ${ORVANE_PCH})
