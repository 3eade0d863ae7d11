# korvo_embed(OUT_CPP HEADER h NAMESPACE ns FUNCTION fn KEY stem|name FILES ...)
# Generates OUT_CPP holding the files as a sorted table of named byte strings
# and a lookup function (see src/stdlib/tools/embedgen.cpp). The generator is
# built for the host once and rerun whenever a listed file changes.
if(NOT TARGET korvo_embedgen)
  add_executable(korvo_embedgen ${CMAKE_SOURCE_DIR}/src/stdlib/tools/embedgen.cpp)
  set_target_properties(korvo_embedgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()

function(korvo_embed out_cpp)
  cmake_parse_arguments(E "" "HEADER;NAMESPACE;FUNCTION;KEY" "FILES" ${ARGN})
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND korvo_embedgen ${out_cpp} ${E_HEADER} ${E_NAMESPACE} ${E_FUNCTION} ${E_KEY} ${E_FILES}
    DEPENDS korvo_embedgen ${E_FILES}
    COMMENT "Embedding ${E_NAMESPACE} files"
    VERBATIM)
endfunction()
