# The game program: the entry with its settings, the window and the in-process stand-in (a library
# that the tests and the boot benchmark link), and the `game` executable from its main.cpp. It is the
# one target that links every library above the app.
orvane_library(entry
  DIRS pwk/entry
  EXCLUDE pwk/entry/main.cpp
  DEPS appcommunity community storyplay storyview boardview app devserver_lib runtime_native runtime_gl runtime_sound runtime
  PCH ${ORVANE_PCH})
add_executable(game ${PROJECT_SOURCE_DIR}/src/pwk/entry/main.cpp)
set_property(GLOBAL APPEND PROPERTY "ORVANE_OWNERS:${PROJECT_SOURCE_DIR}/src/pwk/entry/main.cpp" game)
target_compile_options(game PRIVATE ${ORVANE_WARNINGS})
target_compile_definitions(game PRIVATE ORVANE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
target_link_libraries(game PRIVATE entry)
set_target_properties(game PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES game)

# The story editor: the game's start-up with the editor's host, and the `storyeditor` executable.
# Only this program links the editor, so the game holds no editor code and no local server.
orvane_library(editorentry
  DIRS pwk/editor
  EXCLUDE pwk/editor/main.cpp
  DEPS entry editor OpenSSL::Crypto
  PCH ${ORVANE_PCH})
add_executable(storyeditor ${PROJECT_SOURCE_DIR}/src/pwk/editor/main.cpp)
set_property(GLOBAL APPEND PROPERTY "ORVANE_OWNERS:${PROJECT_SOURCE_DIR}/src/pwk/editor/main.cpp" storyeditor)
target_compile_options(storyeditor PRIVATE ${ORVANE_WARNINGS})
target_compile_definitions(storyeditor PRIVATE ORVANE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
target_link_libraries(storyeditor PRIVATE editorentry)
set_target_properties(storyeditor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES storyeditor)
