find_package(Fontconfig REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
orvane_library(foundation
  DIRS orvane
  TREES orvane/promise orvane/log orvane/utils orvane/meta orvane/anticheat orvane/localization orvane/loading
        orvane/communication
  DEPS runtime nlohmann_json::nlohmann_json Fontconfig::Fontconfig PkgConfig::PUGIXML
  PCH ${ORVANE_PCH})
