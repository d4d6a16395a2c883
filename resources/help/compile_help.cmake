# Runs chmcmd on PROJECT_FILE in the current directory and fails on any
# warning or error it prints.
execute_process(COMMAND ${CHMCMD} --verbosity 1 ${PROJECT_FILE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "chmcmd failed (${result}):\n${output}")
endif()
