# The story, its steps and characters, and the track's zones, entities and asset metrics.
orvane_library(story
  TREES
    match3/model/story
    match3/model/track
  DEPS foundation
  PCH ${ORVANE_PCH})
