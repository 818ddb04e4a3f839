# The story editor: the property model and its panels, the editor's bases and theme, and the
# content store that saves drafts and publishes them. Only an editor start-up links it.
orvane_library(editor
  DIRS
    utils/model/props
    utils/view/vprops
    editorstory
    match3/controller/editor
    match3/model/editor
    match3/view/editor/story
    match3/view/editor/track
    match3/viewcontroller/editor
  DEPS storyplay app story foundation runtime
  PCH ${ORVANE_PCH})
