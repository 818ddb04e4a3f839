# The app controller and meta-game: the app object with its factory table, the bases of the
# meta-game's controllers, view-controllers and views, the shell UI and sounds of the meta-game, the
# asset registry and the content-store keys, the player with its member data, lives and coins, with
# the boosters' controller, view-controller and views, the match-3 theme, and the seams that the
# story, track, board and community libraries fill.
orvane_library(app
  DIRS
    match3/controller/app
    match3/controller/app/seams
    match3/controller/assets
    match3/controller/datastore
    match3/controller/levels
    match3/controller/player
    match3/controller/tutorial
    match3/viewcontroller
    match3/viewcontroller/levels
    match3/viewcontroller/player
    match3/view/levels
    match3/view/player
    match3/view/theme
    match3/view/tutorial
    match3/view/ui
    pwk/controller/app
    pwk/controller/assets
    pwk/controller/levels
    pwk/controller/tutorial
    pwk/view/player
    pwk/view/theme
    pwk/viewcontroller/player
  FILES
    match3/model/player/Player.cpp
  DEPS shellui shell story engine services ui foundation runtime_skeleton runtime
  PCH ${ORVANE_PCH})
# The edition theme's splash pictures, carried in the program so that the splash needs no asset folder.
set(ORVANE_SPLASH_FILES
  ${PROJECT_SOURCE_DIR}/assets/splash/splash_background.jpg ${PROJECT_SOURCE_DIR}/assets/splash/loading_background.png
  ${PROJECT_SOURCE_DIR}/assets/splash/loading_bar.png ${PROJECT_SOURCE_DIR}/assets/splash/kelvadro.png)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/SplashImagesData.cpp
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/SplashImagesData.cpp -DNAMESPACE=pwk::splash_data
    "-DFILES=${ORVANE_SPLASH_FILES}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${ORVANE_SPLASH_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake VERBATIM)
target_sources(app PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/SplashImagesData.cpp)
