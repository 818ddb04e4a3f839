# The game shell core: the game object, its option and testing records, the boot's life cycle, the
# display host and the back key, the REST client with the member record, its login and the server
# messages, with the seams its upper libraries fill. The UI host and the
# tutorial controller share the folder but belong to the shell UI library.
orvane_library(shell DIRS orvane/minigames orvane/minigames/seams
  EXCLUDE orvane/minigames/MiniGameUI.cpp orvane/minigames/MiniGameTutorial.cpp
  DEPS services ui foundation runtime PCH ${ORVANE_PCH})
