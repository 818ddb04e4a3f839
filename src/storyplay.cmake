# The story played in the app: the story and track controllers over the app controller, its
# player and its content store, and the track view-controller over the track's views. The game
# program hands their makers to the app's factory table.
orvane_library(storyplay
  DIRS
    match3/controller/story
    match3/viewcontroller/story
    pwk/viewcontroller/story
  DEPS storyview app story foundation runtime
  PCH ${ORVANE_PCH})
