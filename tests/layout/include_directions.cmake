# Fails when an include points up the layers: platform/ includes nothing of core/, ui/ or cli/;
# core/ nothing of ui/ or cli/ and no Qt; a dialog or widget nothing of the main view (ui/main/),
# which uses them. What several parts of the window share lives in ui/ beside them.
# cmake -DSOURCE_DIR=<the source tree> -P include_directions.cmake
set(rules
  "platform|#include [<\"](core|ui|cli)/"
  "core|#include [<\"](ui|cli)/|#include <Q"
  "ui/dialogs|#include \"ui/main/"
  "ui/widgets|#include \"ui/main/"
  "ui/commands|#include \"ui/(main|dialogs)/")
set(upward "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" pattern)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "${pattern}")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      list(APPEND upward "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(upward)
  list(JOIN upward "\n  " found)
  message(FATAL_ERROR "Includes that point up the layers:\n  ${found}")
endif()
