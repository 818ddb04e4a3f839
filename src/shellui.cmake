# The shell's screens: the theme with its records, modifiers and factories, the dialogs and the
# dialog stack, the root layers and the UI host. The UI host and the tutorial controller live in the
# shell's folder beside the core they serve.
set(shellui_files)
foreach(file orvane/minigames/MiniGameUI.cpp orvane/minigames/MiniGameTutorial.cpp)
  if(EXISTS ${PROJECT_SOURCE_DIR}/src/${file})
    list(APPEND shellui_files ${file})
  endif()
endforeach()
orvane_library(shellui DIRS orvane/minigames/view FILES ${shellui_files}
  DEPS shell services ui foundation runtime PCH ${ORVANE_PCH})
