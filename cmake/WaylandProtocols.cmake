# Client code of Wayland protocols, generated at build time by wayland-scanner from the
# descriptions Debian packages ship: wayland-protocols for the standard ones, the wlroots
# ones from librust-wayland-protocols-dev (the only Debian 12 package that ships them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# wlroots_protocol(<var> <name>): the path of the wlroots protocol <name> (without .xml).
function(wlroots_protocol var name)
  file(GLOB found /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable/${name}.xml)
  if(NOT found)
    message(FATAL_ERROR "${name}.xml not found: install librust-wayland-protocols-dev")
  endif()
  list(SORT found)
  list(GET found -1 newest)
  set(${var} ${newest} PARENT_SCOPE)
endfunction()

# wayland_client_protocol(<target> <xml> <name>): generates the client header
# <name>-client-protocol.h and the code of one protocol and builds them into the target.
function(wayland_client_protocol target xml name)
  set(header ${CMAKE_CURRENT_BINARY_DIR}/${name}-client-protocol.h)
  set(code ${CMAKE_CURRENT_BINARY_DIR}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml})
  target_sources(${target} PRIVATE ${header} ${code})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PRIVATE PkgConfig::WAYLAND_CLIENT)
endfunction()
