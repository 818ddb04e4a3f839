# The story, its steps and characters, the task reward, and the track's zones, entities and asset metrics.
orvane_library(story
  TREES
    match3/model/story
    match3/model/track
  DEPS records foundation
  PCH ${ORVANE_PCH})
