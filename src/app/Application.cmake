# The program `pelorax` and the data files it reads from share/pelorax.
# Included by CMakeLists.txt of this folder. The desktop entry, the icons and
# the AppStream metadata are installed from dist/.

set(app_resources_src "${CMAKE_CURRENT_SOURCE_DIR}/resources")

# A host tool that turns committed text into the binary resources.
add_executable(resource_builder "${app_resources_src}/ResourceBuilder.cpp")
target_link_libraries(resource_builder PRIVATE PkgConfig::SQLITE3)
set_target_properties(resource_builder PROPERTIES AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/build-tools")
pelorax_warnings(resource_builder)

# The demo project and its database, in the build tree's data folder, which
# the program, the tests and the benchmarks all read.
set(demo_script "${app_resources_src}/pelorax-demo.sql")
set(demo_package "Pelorax-Demo-Project.pelorax")
set(demo_package_files project.json data/databases.json)
add_custom_command(
  OUTPUT "${PELORAX_DATA_DIR}/pelorax-demo.sqlite"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PELORAX_DATA_DIR}"
  COMMAND resource_builder demo-database "${demo_script}" "${PELORAX_DATA_DIR}/pelorax-demo.sqlite"
  DEPENDS resource_builder "${demo_script}"
  COMMENT "Building the demo database"
  VERBATIM)
set(generated_resources "${PELORAX_DATA_DIR}/pelorax-demo.sqlite")
foreach(file IN LISTS demo_package_files)
  configure_file("${app_resources_src}/${demo_package}/${file}" "${PELORAX_DATA_DIR}/${demo_package}/${file}" COPYONLY)
endforeach()

# The drawn application icon in the sizes the desktop's icon theme takes; the
# largest is also the window icon the program shows.
set(icon_sizes 48 128 256)
foreach(size IN LISTS icon_sizes)
  set(icon_file "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PELORAX_APP_ID}.png")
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
add_custom_command(
  OUTPUT "${PELORAX_DATA_DIR}/pelorax.png"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PELORAX_DATA_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_BINARY_DIR}/icons/256x256/${PELORAX_APP_ID}.png"
          "${PELORAX_DATA_DIR}/pelorax.png"
  DEPENDS "${CMAKE_BINARY_DIR}/icons/256x256/${PELORAX_APP_ID}.png"
  VERBATIM)
list(APPEND generated_resources "${PELORAX_DATA_DIR}/pelorax.png")
add_custom_target(app_resources ALL DEPENDS ${generated_resources})

add_executable(pelorax "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
target_link_libraries(pelorax PRIVATE app)
# The desktop entry's name, which the application announces to the desktop.
target_compile_definitions(app PRIVATE "PELORAX_APP_ID=\"${PELORAX_APP_ID}\"")
set_target_properties(pelorax PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PELORAX_RUNTIME_DIR}")
add_dependencies(pelorax app_resources)
pelorax_warnings(pelorax)

install(TARGETS pelorax RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PELORAX_DATA_DIR}/pelorax-demo.sqlite" "${PELORAX_DATA_DIR}/pelorax.png"
        DESTINATION "${PELORAX_INSTALL_DATA_DIR}")
install(DIRECTORY "${app_resources_src}/${demo_package}" DESTINATION "${PELORAX_INSTALL_DATA_DIR}")
