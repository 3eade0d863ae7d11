# The shipped build's optimisation policy: profile-guided optimisation of
# the interpreter's libraries and the two programs (korvo, sarnet-mcp).
#
# Measured on mixed10k's open and on general benchmarks, against -O2 alone:
# the profile (-fprofile-use) takes about a fifth off the CPU seconds and 6%
# of the instructions, 10% of the simulated instruction-cache misses; LTO of
# the libraries (-flto, fat objects) gained nothing measurable and doubled
# the libraries' compile time, -O3 for the core little; with static
# libraries in a PIE program -fno-semantic-interposition changes nothing.
#
# The code growth -fprofile-use turns on costs more in instruction-cache
# misses than it saves in instructions, so four of its transformations are
# off. Measured one after another, each on top of the one before, on the
# interpreter's hot libraries (eval, object, builtins, methods) through the
# CPython harness's code (open of mixed and chain, the application's load
# subtracted; callgrind --cache-sim=yes, instructions / simulated I1
# misses; least of ten pinned opens of mixed and sums, load 9-10):
#   profile as it was       mixed 700.0 M / 7.98 M  chain 363.2 M / 1.57 M  0.190 s, 0.0183 s
#   -fno-vpt                mixed 700.2 M / 7.82 M  chain 364.0 M / 1.54 M  0.148 s, 0.0182 s
#   + -fno-unroll-loops -fno-peel-loops
#                           mixed 709.8 M / 6.45 M  chain 369.2 M / 1.22 M  0.125 s, 0.0251 s
#   + -fno-tracer           mixed 707.2 M / 5.97 M  chain 367.8 M / 0.69 M  0.119 s, 0.0173 s
# (CPython 3.11, Debian's: mixed 831 M / 4.87 M, chain 503 M / 0.33 M.)
# -fno-vpt stops the profile placing each indirect call's common target
# inline at every call site and expanding memcpy inline for common sizes;
# about 1% more instructions buys a quarter fewer misses on mixed and half
# on chain. Not measured: function alignment (-falign-functions=32/64),
# -mstringop-strategy=libcall (GCC 12 has no -fno-inline-stringops; the
# size-specialised copies are gone with -fno-vpt), and the block layout
# (-freorder-blocks-algorithm=stc and hot/cold splitting with
# -freorder-blocks-and-partition are already on at -O2).
#
# The first configure of a tree builds an instrumented korvo and sarnet-mcp
# in <tree>/pgo-train and keeps their counts in <tree>/pgo-profile; later
# configures reuse them (delete that folder to train again). The training is
# the build's own: cmake/pgo/make_books.py writes workbooks of shapes no
# benchmark measures, cmake/pgo/drive_server.py opens, edits and saves them
# through the instrumented server over JSON-RPC (so the server's own code is
# trained too), and cmake/pgo/train.py runs general scripts under korvo. No
# measured book or benchmark is among them, so their figures are not
# trained ones. The training tree compiles without debug info (-g0): it
# does not change the generated code (an instrumented unity file's code is
# the same byte for byte), so the counts fit the shipped tree's objects, and
# debug info costs up to 40% of a unity file's instrumented compile. Cold on
# two cores at load 10-30, that tree's build and training took 921 CPU-s
# (1,318 s wall) with -g and korvo alone, 767 CPU-s (503 s wall) with -g0
# and the server too (its own objects about 60 CPU-s, the training about
# 40 s). Keep gnu::flatten off functions that reach the expression
# handlers: under a profile their indirect calls become direct and flatten
# inlines them all, recursively (one unity file took 13 CPU-minutes).
# Counts grown stale by later edits only lose their effect on
# the edited functions, so their mismatch and missing-profile notes are off;
# a header edit can leave a function's counts inconsistent with its new
# flow graph, which stops the compile unless the counts are corrected.
# The sanitizer and Debug trees and the core-only tree take none of this.
# ccache (4.8) does not cache compiles with -fprofile-prefix-path or
# -fprofile-partial-training, so the training tree and the trained libraries
# always compile in a fresh tree.
set(KORVO_PGO_TRAIN OFF CACHE BOOL "Internal: this tree is the instrumented training build")
mark_as_advanced(KORVO_PGO_TRAIN)
set(KORVO_PGO_USE)

if(NOT KORVO_SANITIZE AND NOT KORVO_CORE_ONLY AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  if(KORVO_PGO_TRAIN)
    # Counts land under the main tree's profile folder, named by the object
    # paths relative to this tree, which match the main tree's.
    set(KORVO_PGO_FLAGS -fprofile-generate=${KORVO_PGO_DIR} -fprofile-update=single
        -fprofile-prefix-path=${CMAKE_BINARY_DIR})
    add_link_options(${KORVO_PGO_FLAGS})
    # Without debug info (see above).
    string(REPLACE "-g" "-g0" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
    string(REPLACE "-g" "-g0" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
  else()
    set(profile ${CMAKE_BINARY_DIR}/pgo-profile)
    if(NOT EXISTS ${profile}/trained)
      set(train ${CMAKE_BINARY_DIR}/pgo-train)
      message(STATUS "Training the interpreter's profile in ${train} (once per tree)")
      file(REMOVE_RECURSE ${profile})
      set(steps
        "${CMAKE_COMMAND}|-S|${CMAKE_SOURCE_DIR}|-B|${train}|-G|${CMAKE_GENERATOR}|-DCMAKE_BUILD_TYPE=RelWithDebInfo|-DPython3_EXECUTABLE=${Python3_EXECUTABLE}|-DKORVO_PGO_TRAIN=ON|-DKORVO_PGO_DIR=${profile}"
        "${CMAKE_COMMAND}|--build|${train}|--target|korvo|sarnet-mcp"
        "${Python3_EXECUTABLE}|${CMAKE_SOURCE_DIR}/cmake/pgo/make_books.py|${CMAKE_SOURCE_DIR}|${train}/books"
        "${Python3_EXECUTABLE}|${CMAKE_SOURCE_DIR}/cmake/pgo/drive_server.py|${train}/bin/sarnet-mcp|${train}/books"
        "${CMAKE_COMMAND}|-E|env|TRAIN_SOURCE=${CMAKE_SOURCE_DIR}|${train}/bin/korvo|run|${CMAKE_SOURCE_DIR}/cmake/pgo/train.py")
      foreach(step IN LISTS steps)
        string(REPLACE "|" ";" step "${step}")
        execute_process(COMMAND ${step} RESULT_VARIABLE rc OUTPUT_QUIET)
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR "The profile's training failed (${rc}) at: ${step}")
        endif()
      endforeach()
      file(TOUCH ${profile}/trained)
    endif()
    # Without the code growth the profile turns on (see above): indirect-call
    # promotion and size-specialised memcpy (-fvpt), loop unrolling and
    # peeling, tail duplication (-ftracer).
    set(KORVO_PGO_USE -fprofile-use=${profile} -fprofile-partial-training -fprofile-correction
        -fprofile-prefix-path=${CMAKE_BINARY_DIR} -Wno-missing-profile -Wno-coverage-mismatch
        -fno-vpt -fno-unroll-loops -fno-peel-loops -fno-tracer)
  endif()
endif()

# Libraries the training never runs (numeric arrays, tables, chemistry,
# imaging, formats and protocols the application does not load to open and
# recalculate a book): their counts would all be zero, which the profile
# treats as no profile at all, so they compile without it in both trees
# (the training tree unoptimised: their code only has to link there), and
# ccache keeps their compiles.
set(KORVO_PGO_UNTRAINED
  korvo_array korvo_chem_columns korvo_chem_thermo korvo_chem_unitops korvo_module_chem
  korvo_module_datatable korvo_module_dis korvo_module_html korvo_module_http
  korvo_module_imaging korvo_module_mplraster korvo_module_npcore korvo_module_ostrel
  korvo_module_parquet korvo_parquet_format korvo_module_sqlite3 korvo_module_tessik
  korvo_net)

# korvo_optimize(TARGET): the policy's flags for one library or program.
function(korvo_optimize name)
  if(name IN_LIST KORVO_PGO_UNTRAINED)
    if(KORVO_PGO_TRAIN)
      # After the library's own options (the arrays ask for -O3).
      # (A deferred call reads its arguments when it runs: the name is
      # written into it now.)
      cmake_language(EVAL CODE "cmake_language(DEFER CALL target_compile_options ${name} PRIVATE -O0)")
    endif()
  elseif(KORVO_PGO_TRAIN)
    target_compile_options(${name} PRIVATE ${KORVO_PGO_FLAGS})
  elseif(KORVO_PGO_USE)
    target_compile_options(${name} PRIVATE ${KORVO_PGO_USE})
  endif()
endfunction()
