orvane_find(Fontconfig)
orvane_library(foundation
  DIRS orvane
  TREES orvane/promise orvane/log orvane/utils orvane/meta orvane/anticheat orvane/localization
        orvane/communication
  DEPS runtime nlohmann_json::nlohmann_json Fontconfig::Fontconfig
  PCH ${ORVANE_PCH})
