# Runs a headless replay as a bug report is replayed:
#   crumble --dev --headless --level LEVEL --seed SEED [--replay REPLAY] --dump-board DUMP
# and checks the exit code, what it printed (EXPECTED_OUTPUT), and the dump:
# none at all after a refused replay, and with RUNS=2 the same dump from a
# second process.
include(${CMAKE_CURRENT_LIST_DIR}/RunPlace.cmake)
if(NOT RUNS)
    set(RUNS 1)
endif()
set(replay_args)
if(REPLAY)
    set(replay_args --replay ${REPLAY})
endif()

foreach(run RANGE 1 ${RUNS})
    set(dump ${WORK_DIR}/board-${run}.json)
    execute_process(COMMAND ${CRUMBLE} --dev --headless --level ${LEVEL} --seed ${SEED} ${replay_args}
                            --dump-board ${dump} --data-dir ${WORK_DIR}/data-${run}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code STREQUAL EXPECTED_CODE)
        message(FATAL_ERROR "run ${run} exited with ${code}, not ${EXPECTED_CODE}\n"
                            "stdout:\n${out}\nstderr:\n${err}")
    endif()
    if(NOT "${out}${err}" MATCHES "${EXPECTED_OUTPUT}")
        message(FATAL_ERROR "run ${run} did not say '${EXPECTED_OUTPUT}'\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    if(code STREQUAL "2")
        if(EXISTS ${dump})
            message(FATAL_ERROR "a refused replay wrote the dump ${dump}")
        endif()
        continue()
    endif()
    if(NOT EXISTS ${dump})
        message(FATAL_ERROR "run ${run} wrote no dump\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    file(READ ${dump} text)
    if(DUMP_MATCH AND NOT text MATCHES "${DUMP_MATCH}")
        message(FATAL_ERROR "the dump does not match '${DUMP_MATCH}':\n${text}")
    endif()
    if(run GREATER 1 AND NOT text STREQUAL first)
        message(FATAL_ERROR "run ${run} gave another dump than run 1:\n${first}\n---\n${text}")
    endif()
    set(first "${text}")
endforeach()
