# Shared build helpers of the project's modules.

# True when `module` is to be built: PELORAX_MODULES is empty, or names it, or
# names a module above it (a module needs every module below it in the list).
function(pelorax_module_wanted module out)
  if(PELORAX_MODULES STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  list(FIND PELORAX_ALL_MODULES ${module} own_index)
  foreach(selected IN LISTS PELORAX_MODULES)
    list(FIND PELORAX_ALL_MODULES ${selected} selected_index)
    if(selected_index GREATER_EQUAL own_index)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Our own code compiles with all warnings on.
function(pelorax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# pelorax_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered test by test with CTest. Widget code
# runs on the offscreen platform, so no display is needed.
function(pelorax_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The helpers every test module shares: "common/TestApplication.h".
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  pelorax_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# pelorax_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(pelorax_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # What the benchmark programs share: "common/MixedSql.h".
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  pelorax_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()
