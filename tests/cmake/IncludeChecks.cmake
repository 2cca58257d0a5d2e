# The configure-time include checks (cmake/CheckEngineIncludes.cmake) tried on one-file trees:
# each include across a forbidden line fails the check with its rule's message and the file's
# name; the includes the layers allow pass.
#   cmake -DWORK=DIR -P IncludeChecks.cmake
if(DEFINED ROOT)  # one check, in a process of its own (a fault ends the process)
  include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckEngineIncludes.cmake")
  highground_check_includes("${ROOT}")
  return()
endif()

set(engine_rule "engine/ must not include game headers")
set(core_rule "game/core must not include other game folders")
set(app_rule "only game/app may include game/app")
# file | its include | the rule it breaks, or "pass"
set(cases
    "engine/render/Mesh.cpp|#include \"game/core/Bus.h\"|${engine_rule}"
    "engine/Engine.h|#include <game/ui/UiManager.h>|${engine_rule}"
    "engine/nav/NavWorld.cpp|  #  include \"../../game/stage/SceneLayout.h\"|${engine_rule}"
    "engine/app/Log.h|#include \"engine/app/Time.h\"|pass"
    "game/core/EventSystemEx.h|#include \"game/ui/UiManager.h\"|${core_rule}"
    "game/core/Tasks.cpp|#include <game/flow/GameFsm.h>|${core_rule}"
    "game/core/Tasks.cpp|#include \"game/core/EventSystemEx.h\"|pass"
    "game/ui/UiManager.cpp|#include \"game/app/GameApp.h\"|${app_rule}"
    "game/stage/deep/Thing.h|#include \"game/app/GameComponentTypes.h\"|${app_rule}"
    "game/app/GameApp.cpp|#include \"game/app/GameComponentTypes.h\"|pass"
    "game/ui/UiManager.cpp|#include \"game/core/EventSystemEx.h\"|pass")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 rule)
  set(tree "${WORK}/tree")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "// a file of the tree\n${line}\nint x;\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${tree}" -P "${CMAKE_CURRENT_LIST_FILE}" RESULT_VARIABLE rc ERROR_VARIABLE err
                  OUTPUT_QUIET)
  if(rule STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${file} with '${line}' should pass, the check said:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${err}" "${rule}" at_rule)
    string(FIND "${err}" "${tree}/${file}" at_file)
    if(rc EQUAL 0 OR at_rule EQUAL -1 OR at_file EQUAL -1)
      message(SEND_ERROR "${file} with '${line}' should fail with \"${rule}\" naming the file; status ${rc}:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}/tree")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include check case(s) went wrong")
endif()
message(STATUS "include checks: every case as expected")
