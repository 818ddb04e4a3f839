# The story's and the track's views over the app: the track view with its cloud edges, camera and
# cover, the zone and entity views, the editor's overlays, the dialogue overlay with its character
# views, and the task rows with the task reward header. The story controllers link it, never the
# reverse.
orvane_library(storyview
  DIRS
    match3/view/story/track
    match3/view/story/characters
    match3/view/story/dialogue
    match3/view/story/tasks
    pwk/view/story
    pwk/view/story/tasks
  DEPS app story ui foundation runtime
  PCH ${ORVANE_PCH})
