# The UI toolkit: the widget base, frame, touch, keyboard and click listeners, the game's display
# and the display-tree utilities, then the widgets, classic dialogs, sound groups and the web view.
orvane_library(ui TREES orvane/scene orvane/display orvane/sound orvane/webview
  DEPS loading foundation runtime_native runtime_gl runtime_classic runtime_text runtime_sound runtime_skeleton runtime
  PCH ${ORVANE_PCH})
