orvane_library(foundation
  DIRS orvane
  TREES orvane/promise orvane/log orvane/utils orvane/meta orvane/anticheat orvane/localization orvane/loading
  DEPS runtime nlohmann_json::nlohmann_json
  PCH ${ORVANE_PCH})
