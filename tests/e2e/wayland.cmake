# The Wayland stage's own clients: a virtual pointer and a patch sampler,
# built against libwayland-client from the compositor's protocol descriptions.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

set(protocol_dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
file(MAKE_DIRECTORY ${protocol_dir})
foreach(name virtual-pointer screencopy)
  set(xml ${CMAKE_CURRENT_SOURCE_DIR}/protocols/${name}.xml)
  add_custom_command(
    OUTPUT ${protocol_dir}/${name}-client.h ${protocol_dir}/${name}-protocol.c
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${protocol_dir}/${name}-client.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${protocol_dir}/${name}-protocol.c
    DEPENDS ${xml} VERBATIM)
endforeach()

foreach(tool pointer:virtual-pointer sampler:screencopy)
  string(REPLACE ":" ";" pair ${tool})
  list(GET pair 0 what)
  list(GET pair 1 protocol)
  add_executable(kerumina_e2e_wl_${what} wl_${what}.c ${protocol_dir}/${protocol}-protocol.c
                 ${protocol_dir}/${protocol}-client.h)
  target_include_directories(kerumina_e2e_wl_${what} PRIVATE ${protocol_dir})
  target_link_libraries(kerumina_e2e_wl_${what} PRIVATE PkgConfig::WAYLAND_CLIENT)
  set_target_properties(kerumina_e2e_wl_${what} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF C_STANDARD 11)
endforeach()
