# Helpers shared by every component's CMakeLists.txt.

# korvo_library(NAME SOURCES... DEPS ...): one static library per component,
# compiled as a unity build to keep cold builds short.
function(korvo_library name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${K_DEPS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  korvo_optimize(${name})
endfunction()

# A hang guard for every test (ctest's own default waits for ever); a hung
# program fails its test instead of stalling the whole run.
set(KORVO_TEST_TIMEOUT 300)

# A unit-test binary under the sanitizers runs as one process: their
# start-up costs seconds, which one process per test case pays per case.
set(KORVO_SANITIZER_BINARY_TIMEOUT 900)

# korvo_test(NAME SOURCES... DEPS ... LABELS ... [TIMEOUT s]): a GoogleTest
# binary registered with CTest, each of its tests with the hang guard or the
# time-out it names; in the sanitizer tree the binary is one test.
function(korvo_test name)
  cmake_parse_arguments(K "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  # Test files compile in batches too: most of a test file's compile is the
  # headers it shares with its neighbours (the tests' compile took 915
  # CPU-s one by one, 359 in batches of eight). So a test file keeps its
  # helpers in a namespace named after it, or in an anonymous one whose
  # names no other file of its binary uses.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${K_DEPS} GTest::gtest GTest::gtest_main)
  # An empty LABELS value would vanish from the list and swallow the next name.
  if(NOT K_TIMEOUT)
    set(K_TIMEOUT ${KORVO_TEST_TIMEOUT})
  endif()
  if(KORVO_SANITIZE)
    # The test files themselves compile unoptimised and without line
    # tables there (a third less compile time each; they are a large share
    # of that tree's build); the code under test keeps the tree's flags.
    target_compile_options(${name} PRIVATE -O0 -g0)
    korvo_add_test(${name} COMMAND ${name} LABELS ${K_LABELS} TIMEOUT ${KORVO_SANITIZER_BINARY_TIMEOUT})
    return()
  endif()
  set(props TIMEOUT ${K_TIMEOUT})
  if(K_LABELS)
    list(APPEND props LABELS "${K_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# korvo_stress_test(BINARY FILTER): in the whole product's sanitizer tree,
# the binary's tests that FILTER selects run again in one process with the
# collector's stress mode on (a collection after every few new containers).
function(korvo_stress_test name filter)
  if(KORVO_SANITIZE AND NOT KORVO_CORE_ONLY)
    korvo_add_test(stress.${name} COMMAND ${name} --gtest_filter=${filter} LABELS stress
      TIMEOUT ${KORVO_SANITIZER_BINARY_TIMEOUT} ENVIRONMENT KORVO_CYCLE_COLLECTOR=every:50)
  endif()
endfunction()

# korvo_add_test(NAME COMMAND ... [WORKING_DIRECTORY d] [LABELS ...]
# [ENVIRONMENT ...] [TIMEOUT s]): a test that runs one command, with the
# hang guard unless it names a longer time-out.
function(korvo_add_test name)
  cmake_parse_arguments(K "" "WORKING_DIRECTORY;TIMEOUT" "COMMAND;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT K_WORKING_DIRECTORY)
    set(K_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT K_TIMEOUT)
    set(K_TIMEOUT ${KORVO_TEST_TIMEOUT})
  endif()
  add_test(NAME ${name} COMMAND ${K_COMMAND} WORKING_DIRECTORY ${K_WORKING_DIRECTORY})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${K_TIMEOUT})
  if(K_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${K_LABELS}")
  endif()
  if(K_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${K_ENVIRONMENT}")
  endif()
endfunction()

# korvo_cannot_register(TEXT): a test that cannot be registered on this
# machine. Under CI (environment CI=true) that fails the configure, so a
# missing peer or file never turns into a silently smaller run.
function(korvo_cannot_register text)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${text}")
  else()
    message(WARNING "${text}")
  endif()
endfunction()
