# The game's classes that join the app to the community features: the payments controller with the
# coin shop (its view-controller, grid and price points) and the theme's price-point maker, the
# lives notifications and the gifts of lives.
orvane_library(appcommunity
  DIRS
    match3/controller/facebook
    match3/controller/payments
    match3/controller/push
    match3/viewcontroller/shop
    match3/view/shop
    pwk/view/shop
  DEPS community app shellui shell services ui foundation runtime
  PCH ${ORVANE_PCH})
