# The community features a game may enable: guilds with their client, records and views, the guild
# chat, the guild dialog the game's guild button opens; the premium currency with its shop; and the
# social network's dialogs.
orvane_library(community TREES orvane/minigames/community orvane/minigames/payments orvane/minigames/push
  orvane/minigames/facebook
  DEPS shellui shell services ui foundation runtime PCH ${ORVANE_PCH})
