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

# pelorax_add_gtests(<module> LIBS <targets...> [INCLUDES <dirs...>])
# The tests of a module's test folder (the calling one): one executable per
# *Test.cpp file, named <module>_<file>, so that the files stay independent.
# Each is built with the folder's support/*.cpp and includes from the folder
# and from INCLUDES.
function(pelorax_add_gtests module)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  file(GLOB test_support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  foreach(source IN LISTS test_sources)
    get_filename_component(test_name "${source}" NAME_WE)
    pelorax_add_gtest(${module}_${test_name} SOURCES "${source}" ${test_support} LIBS ${ARG_LIBS})
    target_include_directories(${module}_${test_name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" ${ARG_INCLUDES})
  endforeach()
endfunction()

# pelorax_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(pelorax_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # What the benchmark programs share: "common/QtBenchmarkMain.h".
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
  pelorax_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# pelorax_add_benchmarks(<module> LIBS <targets...>)
# The benchmarks of a module's benchmark folder (the calling one): one
# program per *Benchmark.cpp file, named <module>_<file>, including from the
# folder.
function(pelorax_add_benchmarks module)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB bench_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Benchmark.cpp")
  foreach(source IN LISTS bench_sources)
    get_filename_component(bench_name "${source}" NAME_WE)
    pelorax_add_benchmark(${module}_${bench_name} SOURCES "${source}" LIBS ${ARG_LIBS})
    target_include_directories(${module}_${bench_name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  endforeach()
endfunction()
