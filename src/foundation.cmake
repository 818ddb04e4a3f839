find_package(Fontconfig REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
orvane_library(foundation
  DIRS orvane
  TREES orvane/promise orvane/log orvane/utils orvane/meta orvane/anticheat orvane/localization orvane/loading
  DEPS runtime nlohmann_json::nlohmann_json Fontconfig::Fontconfig PkgConfig::PUGIXML
  PCH ${ORVANE_PCH})
# The mixer decodes sounds inside the library only; its compile flags stay private.
target_link_libraries(foundation PRIVATE PkgConfig::STB PkgConfig::SDL2_MIXER)
