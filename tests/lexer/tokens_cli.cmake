# Runs `korvo tokens SRC` and checks it against the golden EXPECTED file:
# the listing on standard output with status 0, or for an "error: " golden
# the error text on standard error with status 1.
execute_process(COMMAND ${KORVO} tokens ${SRC} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} want)
if(want MATCHES "^error: ")
  string(REGEX REPLACE "^error: " "" want_err "${want}")
  if(NOT rc EQUAL 1 OR NOT err STREQUAL want_err)
    message(FATAL_ERROR "korvo tokens ${SRC}: status ${rc}, stderr:\n${err}\nwanted status 1, stderr:\n${want_err}")
  endif()
elseif(NOT rc EQUAL 0 OR NOT out STREQUAL want)
  message(FATAL_ERROR "korvo tokens ${SRC}: status ${rc}, output differs from ${EXPECTED}:\n${out}${err}")
endif()
