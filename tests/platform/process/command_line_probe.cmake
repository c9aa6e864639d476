# The launcher's test under wine (test_run_program_wine) starts a Windows console program that
# records the command line it receives, built here with the MinGW-w64 cross compiler. Without
# the compiler the test is built all the same and fails, saying what is missing.
find_program(AVIMOR_MINGW_CC x86_64-w64-mingw32-gcc)
set(command_line_probe ${CMAKE_CURRENT_BINARY_DIR}/command_line_probe.exe)
set(command_line_probe_source ${CMAKE_CURRENT_LIST_DIR}/command_line_probe.c)
if(AVIMOR_MINGW_CC)
  add_custom_command(
    OUTPUT ${command_line_probe}
    COMMAND ${AVIMOR_MINGW_CC} -municode -O2 -s -Wall -Wextra -Werror -o ${command_line_probe}
            ${command_line_probe_source}
    DEPENDS ${command_line_probe_source}
    COMMENT "Building the Windows command-line probe")
  add_custom_target(command-line-probe DEPENDS ${command_line_probe})
  add_dependencies(test_run_program_wine command-line-probe)
  target_compile_definitions(test_run_program_wine PRIVATE AVIMOR_COMMAND_LINE_PROBE="${command_line_probe}")
else()
  target_compile_definitions(test_run_program_wine PRIVATE AVIMOR_COMMAND_LINE_PROBE="")
endif()
