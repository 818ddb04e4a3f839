# The story played in the app: the story and track controllers over the app controller, its
# player and its content store. The game program hands their makers to the app's factory table.
orvane_library(storyplay
  DIRS
    match3/controller/story
  DEPS app story foundation runtime
  PCH ${ORVANE_PCH})
