# Platform services: the facade, its services, and the maker's native-extension bridge.
orvane_library(services TREES orvane/multiplatform kelvadro DEPS ui foundation runtime_native runtime_classic runtime PCH ${ORVANE_PCH})
