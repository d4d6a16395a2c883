# Runs the help compiler CHM_COMPILE on PROJECT_FILE in the current directory
# and fails on any warning or error it prints.
execute_process(COMMAND ${CHM_COMPILE} ${PROJECT_FILE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "The help compiler failed (${result}):\n${output}")
endif()
