# Runs the grammar's corpus (test/corpus) through `tree-sitter test` on a copy
# of the grammar folder, so that the sources stay untouched. The parser
# library that the tool compiles goes to a folder of this build tree, never to
# the shared per-user one, where a library of another checkout could pass for
# this one.
#
# cmake -DGENERATOR=<tree-sitter> -DGRAMMAR_DIR=<src/sqlite_grammar>
#       -DWORK_DIR=<folder in the build tree> -P RunCorpus.cmake

foreach(variable IN ITEMS GENERATOR GRAMMAR_DIR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunCorpus.cmake needs -D${variable}=...")
  endif()
endforeach()

set(copy "${WORK_DIR}/grammar")
file(REMOVE_RECURSE "${copy}")
file(MAKE_DIRECTORY "${copy}" "${WORK_DIR}/lib")
file(COPY "${GRAMMAR_DIR}/package.json" "${GRAMMAR_DIR}/src" "${GRAMMAR_DIR}/test" DESTINATION "${copy}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "TREE_SITTER_LIBDIR=${WORK_DIR}/lib" "${GENERATOR}" test
  WORKING_DIRECTORY "${copy}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tree-sitter test failed (${result})")
endif()
