# The community features a game may enable: guilds with their client, records and views, the guild
# chat, and the guild dialog the game's guild button opens.
orvane_library(community TREES orvane/minigames/community
  DEPS shellui shell services ui foundation runtime PCH ${ORVANE_PCH})
