# Shared build settings and the two helpers every folder uses:
#   crumble_library(NAME DEPS <libs...>)   - one library per source folder
#   crumble_test(NAME SOURCES <files...> DEPS <libs...>)

add_library(crumble_options INTERFACE)
target_compile_options(crumble_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                       -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
                       -Wimplicit-fallthrough)
# GCC 12 reports a false -Wrestrict inside std::string at -O3 (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(crumble_options INTERFACE -Wno-restrict)
endif()
if(CRUMBLE_WERROR)
    target_compile_options(crumble_options INTERFACE -Werror)
endif()
if(CRUMBLE_SANITIZE OR CRUMBLE_FUZZ)
    target_compile_options(crumble_options INTERFACE -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(crumble_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build: every library carries libFuzzer's coverage hooks; the fuzz
# targets alone link libFuzzer itself (fuzz/CMakeLists.txt).
if(CRUMBLE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CRUMBLE_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    # -O1 with line tables: quick to build, fast enough to fuzz, lines in every report.
    # clang 14 cannot emit the function-type check's prologue data beside the
    # coverage hooks for some coroutines ("Cannot represent a difference across
    # sections"), so that one check is left to the sanitizer build.
    target_compile_options(crumble_options INTERFACE -fsanitize=fuzzer-no-link -O1
                           -gline-tables-only -fno-sanitize=function)
endif()

# Every library sees src/ as its include root: #include "platform/core/GameObject.h".
function(crumble_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC crumble_options ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY CRUMBLE_LIBRARIES ${name})
endfunction()

function(crumble_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE crumble_options ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "CRUMBLE_RESOURCES=${CMAKE_BINARY_DIR}/resources")
endfunction()
