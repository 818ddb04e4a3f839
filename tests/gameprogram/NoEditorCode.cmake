# Fails when the game binary holds the story editor's host or the local server, which only the
# story editor may link. Run with -DNM=… -DGAME=….
execute_process(COMMAND ${NM} -C ${GAME} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${GAME}")
endif()
# The game's own app controller must be there, or the symbols were not read.
if(NOT symbols MATCHES "pwk::CMainPWK")
  message(FATAL_ERROR "no symbols read from ${GAME}")
endif()
foreach(name CMainEditorModifier MiniGameServerLocal)
  # Not the app's own seam ICMainEditorModifier: the name must not follow a letter or digit.
  if(symbols MATCHES "[^A-Za-z0-9_]${name}")
    message(FATAL_ERROR "${GAME} holds ${name}")
  endif()
endforeach()
