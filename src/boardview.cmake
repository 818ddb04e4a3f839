# The board presentation: the board window and its geometry, the layer stack, the element views and
# the view-controllers a level run calls, with the edition's skins; over the app and below it only.
orvane_library(boardview
  TREES
    match3/view/game
    match3/viewcontroller/game
    pwk/view/game
    pwk/viewcontroller/game
  DEPS app engine ui foundation runtime
  PCH ${ORVANE_PCH})
