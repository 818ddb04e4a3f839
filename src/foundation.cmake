orvane_library(foundation
  DIRS orvane orvane/promise orvane/log orvane/utils orvane/meta orvane/anticheat
  DEPS runtime nlohmann_json::nlohmann_json
  PCH ${ORVANE_PCH})
