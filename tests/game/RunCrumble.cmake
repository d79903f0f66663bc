# Runs the game with ARGS (a ;-list) where no display can be found, and checks
# its exit code and that what it printed matches EXPECTED_OUTPUT.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} dummy)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Settings files and player data of the machine stay out of it.
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
set(ENV{HOME} ${WORK_DIR})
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
