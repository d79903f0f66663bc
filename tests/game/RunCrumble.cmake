# Runs the game with ARGS (a ;-list) where no display can be found, and checks
# its exit code and that what it printed matches EXPECTED_OUTPUT.
include(${CMAKE_CURRENT_LIST_DIR}/RunPlace.cmake)
execute_process(COMMAND ${CRUMBLE} ${ARGS} --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code STREQUAL EXPECTED_CODE)
    message(FATAL_ERROR "crumble ${ARGS} exited with ${code}, not ${EXPECTED_CODE}\n"
                        "stdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECTED_OUTPUT}")
    message(FATAL_ERROR "crumble ${ARGS} did not say '${EXPECTED_OUTPUT}'\n"
                        "stdout:\n${out}\nstderr:\n${err}")
endif()
if(EXISTS ${WORK_DIR}/data AND code STREQUAL "1")
    message(FATAL_ERROR "crumble ${ARGS} failed to start but touched the player's data")
endif()
