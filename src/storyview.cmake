# The track's views over the app: the track view with its cloud edges, camera and cover, the zone
# and entity views, and the editor's overlays. The story controllers link it, never the reverse.
orvane_library(storyview
  DIRS
    match3/view/story/track
  DEPS app story ui foundation runtime
  PCH ${ORVANE_PCH})
