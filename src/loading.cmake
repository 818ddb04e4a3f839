# The asset folder chain and its formats (sounds decode through the sound back end) and the local
# records mirrored to disk.
orvane_library(loading TREES orvane/loading DEPS foundation runtime_sound runtime PCH ${ORVANE_PCH})
