# Fails unless PROGRAM defines SYMBOL, as NM lists it.
execute_process(COMMAND ${NM} --defined-only ${PROGRAM}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
string(REGEX MATCH "[ \t]${SYMBOL}\n" found "${symbols}")
if(NOT found)
  message(FATAL_ERROR "${PROGRAM} does not define ${SYMBOL}")
endif()
