# The program `pelorax`, the resources it reads beside its executable, its
# desktop entry and its icon. Included by CMakeLists.txt of this folder.

set(app_resources_src "${CMAKE_CURRENT_SOURCE_DIR}/resources")
# Resources lie in "Resources" beside the executable, in the build tree and in
# the install tree alike; the tests read their own copy beside them.
set(app_resource_dirname "Resources")
set(app_resource_dirs "${PELORAX_RUNTIME_DIR}/${app_resource_dirname}")
if(PELORAX_BUILD_TESTS)
  list(APPEND app_resource_dirs "${CMAKE_BINARY_DIR}/tests/${app_resource_dirname}")
endif()


# A host tool that turns committed text into the binary resources.
add_executable(resource_builder "${app_resources_src}/ResourceBuilder.cpp")
target_link_libraries(resource_builder PRIVATE PkgConfig::SQLITE3)
set_target_properties(resource_builder PROPERTIES AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/build-tools")
pelorax_warnings(resource_builder)

set(demo_script "${app_resources_src}/pelorax-demo.sql")
set(demo_package "Pelorax-Demo-Project.pelorax")
set(demo_package_files project.json data/databases.json)
set(generated_resources "")
foreach(dir IN LISTS app_resource_dirs)
  add_custom_command(
    OUTPUT "${dir}/pelorax-demo.sqlite"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND resource_builder demo-database "${demo_script}" "${dir}/pelorax-demo.sqlite"
    DEPENDS resource_builder "${demo_script}"
    COMMENT "Building the demo database in ${dir}"
    VERBATIM)
  list(APPEND generated_resources "${dir}/pelorax-demo.sqlite")
  foreach(file IN LISTS demo_package_files)
    configure_file("${app_resources_src}/${demo_package}/${file}" "${dir}/${demo_package}/${file}" COPYONLY)
  endforeach()
endforeach()

set(icon_sizes 48 128 256)
foreach(size IN LISTS icon_sizes)
  set(icon_file "${CMAKE_BINARY_DIR}/icons/${size}x${size}/pelorax.png")
  add_custom_command(
    OUTPUT "${icon_file}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND resource_builder icon ${size} "${icon_file}"
    DEPENDS resource_builder
    COMMENT "Drawing the application icon at ${size} pixels"
    VERBATIM)
  list(APPEND generated_resources "${icon_file}")
  install(FILES "${icon_file}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
# The window icon the program shows (the tests read their own copy).
foreach(dir IN LISTS app_resource_dirs)
  add_custom_command(
    OUTPUT "${dir}/pelorax.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_BINARY_DIR}/icons/256x256/pelorax.png" "${dir}/pelorax.png"
    DEPENDS "${CMAKE_BINARY_DIR}/icons/256x256/pelorax.png"
    VERBATIM)
  list(APPEND generated_resources "${dir}/pelorax.png")
endforeach()
add_custom_target(app_resources ALL DEPENDS ${generated_resources})

add_executable(pelorax "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
target_link_libraries(pelorax PRIVATE app)
set_target_properties(pelorax PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PELORAX_RUNTIME_DIR}")
add_dependencies(pelorax app_resources)
pelorax_warnings(pelorax)

install(TARGETS pelorax RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
set(installed_resources "${CMAKE_INSTALL_BINDIR}/${app_resource_dirname}")
install(FILES "${PELORAX_RUNTIME_DIR}/${app_resource_dirname}/pelorax-demo.sqlite"
              "${PELORAX_RUNTIME_DIR}/${app_resource_dirname}/pelorax.png"
        DESTINATION "${installed_resources}")
install(DIRECTORY "${app_resources_src}/${demo_package}" DESTINATION "${installed_resources}")
install(FILES "${app_resources_src}/pelorax.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${app_resources_src}/pelorax.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
