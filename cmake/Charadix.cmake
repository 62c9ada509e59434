# Helpers that keep every folder's CMakeLists to a few lines. Sources are
# globbed so that adding a file never needs a CMake edit.

function(charadix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 raises false -Wrestrict alarms inside libstdc++'s string code at -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CHARADIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # With AddressSanitizer's and UBSan's instrumentation at -O1 (the
    # sanitizer build's level), GCC 12 raises false -Wmaybe-uninitialized
    # alarms inside libstdc++: in <regex> (the states std::__detail::_NFA
    # inserts, through std::function), in every file that uses std::regex,
    # and at -O1 in a test file where a disengaged std::optional<std::map>
    # is assigned. In that build this one warning stays a warning: the
    # plain optimised build compiles every file with it as an error.
    if(CHARADIX_SANITIZE MATCHES "address|undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

# charadix_library(<name> [DEPS ...] [PRIVATE_DEPS ...] [DIRS subdir ...])
# Builds every .cpp of the current folder (and of the listed sub-folders).
function(charadix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;DIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_DIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  charadix_warnings(${name})
endfunction()

# charadix_registration(<library> <function> <header>): the library's one
# entry point for its registrations by name (classes, enumerations, prefabs,
# popup and tween-provider classes), which calls those of the libraries
# below it. Nothing registers from a static initialiser: a program leaves
# out the files of a static library that it never references.
function(charadix_registration target function header)
  set_property(TARGET ${target} PROPERTY CHARADIX_REGISTER_FUNCTION ${function})
  set_property(TARGET ${target} PROPERTY CHARADIX_REGISTER_HEADER ${header})
endfunction()

# charadix_linked_registrations(<executable> <function> DEPS ...): writes
# and adds to the executable the definition of <function> (qualified name),
# which calls the registration entry point of each library it links: a
# library's own, or for a library without one those of the libraries it
# links. The executable's main calls <function>.
function(charadix_linked_registrations target function)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(pending ${ARG_DEPS})
  set(seen)
  set(includes "")
  set(calls "")
  while(pending)
    list(POP_FRONT pending dep)
    if(NOT TARGET ${dep} OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    get_target_property(imported ${dep} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(entry ${dep} CHARADIX_REGISTER_FUNCTION)
    if(entry)
      get_target_property(header ${dep} CHARADIX_REGISTER_HEADER)
      string(APPEND includes "#include \"${header}\"\n")
      string(APPEND calls "    ${entry}();\n")
      continue()
    endif()
    get_target_property(type ${dep} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(below ${dep} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(below ${dep} LINK_LIBRARIES)
    endif()
    if(below)
      list(FILTER below EXCLUDE REGEX "^\\$<")
      list(APPEND pending ${below})
    endif()
  endwhile()
  string(REGEX REPLACE "::[^:]*$" "" space ${function})
  string(REGEX REPLACE "^.*::" "" name ${function})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_registrations.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Written by CMake (charadix_linked_registrations): the registration entry
// points of the libraries ${target} links.
${includes}
namespace ${space} {
void ${name}() {
${calls}}
}  // namespace ${space}
")
  target_sources(${target} PRIVATE ${out})
endfunction()

# charadix_tests(<name> <folder relative to tests/> DEPS ... [EXCLUDE subfolder ...]
#                [THREADED file ...])
# One GoogleTest executable per library; CTest finds each case. Sub-folders
# that hold another library's tests are left out with EXCLUDE. The files
# named by THREADED (relative to the folder) start threads: they build into
# <name>_threaded instead, whose cases carry the CTest label "threaded", the
# ones the ThreadSanitizer build runs (the target threaded_tests builds them
# all).
function(charadix_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;THREADED" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${folder}/${sub}/")
  endforeach()
  set(threaded)
  foreach(file ${ARG_THREADED})
    set(path ${PROJECT_SOURCE_DIR}/tests/${folder}/${file})
    if(NOT path IN_LIST srcs)
      message(FATAL_ERROR "charadix_tests(${name}): THREADED names tests/${folder}/${file}, "
                          "which is not one of its sources")
    endif()
    list(REMOVE_ITEM srcs ${path})
    list(APPEND threaded ${path})
    set_property(GLOBAL APPEND PROPERTY CHARADIX_THREADED_SOURCES ${path})
  endforeach()
  if(srcs)
    charadix_test_executable(${name} "${srcs}" "${ARG_DEPS}" "")
  endif()
  if(threaded)
    charadix_test_executable(${name}_threaded "${threaded}" "${ARG_DEPS}" threaded)
    if(NOT TARGET threaded_tests)
      add_custom_target(threaded_tests)
    endif()
    add_dependencies(threaded_tests ${name}_threaded)
  endif()
endfunction()

# The headers nearly every test file parses (GoogleTest and the standard
# library's heaviest), parsed once per test executable instead of once per
# file: a test file compiles a fifth to a third faster. Each executable makes
# its own (not REUSE_FROM one): a precompiled header serves only the flags it
# was made with, and the suites' differ (SDL's -D_REENTRANT changes what
# <features.h> reads). A test file still includes what it uses: an include
# it lacks hides behind these, and shows in a build with CHARADIX_TEST_PCH=OFF.
option(CHARADIX_TEST_PCH "Precompile the common headers of each test executable" ON)
function(charadix_test_precompiled_headers target)
  if(CHARADIX_TEST_PCH)
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <algorithm> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream>
      <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <thread>
      <unordered_map> <vector>)
  endif()
endfunction()

# The optimisation of the suites' own files (their cases, fixtures and
# helpers), when it differs from the build type's: the AddressSanitizer build
# (scripts/test) compiles the libraries and the programs at -O1, where the
# suites spend their time, and these files at -O0, which compiles them in
# about 60% of the time.
set(CHARADIX_TEST_OPTIMIZATION "" CACHE STRING
  "Optimisation flag for the test suites' own files (e.g. -O0); empty: the build type's")

# One test executable of charadix_tests, its cases labelled with LABEL when
# it is not empty.
function(charadix_test_executable name srcs deps label)
  add_executable(${name} ${srcs})
  if(CHARADIX_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE ${CHARADIX_TEST_OPTIMIZATION})
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${deps} charadix_test_support GTest::gmock)
  charadix_linked_registrations(${name} TestSupport::RegisterLinkedLibraries DEPS ${deps})
  charadix_warnings(${name})
  charadix_test_precompiled_headers(${name})
  # The suites' main makes them headless (tests/support/main.cpp).
  if(label)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES LABELS ${label})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# charadix_bench(<name> DEPS ...) for bench/<name>.cpp
function(charadix_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  # A benchmark's baselines, where it has them, are a translation unit of
  # their own, so the compiler lays out and inlines them apart from the
  # code they are compared with.
  set(baselines ${PROJECT_SOURCE_DIR}/bench/baselines/${name}.cpp)
  if(EXISTS ${baselines})
    add_executable(bench_${name} ${PROJECT_SOURCE_DIR}/bench/${name}.cpp ${baselines})
  else()
    add_executable(bench_${name} ${PROJECT_SOURCE_DIR}/bench/${name}.cpp)
  endif()
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  charadix_linked_registrations(bench_${name} BenchSupport::RegisterLinkedLibraries DEPS ${ARG_DEPS})
  charadix_warnings(bench_${name})
endfunction()

# charadix_layer(<name> [DEPS ...] [SKIP subfolder ...])
# A game layer whose sources sit anywhere below the current folder, in
# sub-folders by concern. Until the layer has a source it is an interface
# library, so the layers above can already link it.
function(charadix_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;SKIP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_SKIP})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    charadix_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
