# The build hardening that Debian gives its own packages, taken from
# dpkg-buildflags with every hardening feature on: the stack protector,
# _FORTIFY_SOURCE, format-string checks, and a linker that makes the
# relocations read-only (RELRO) and binds every symbol at start (BIND_NOW).
# The compiler already makes a position-independent executable.
#
# Only the hardening flags are kept: optimisation and debugging information
# belong to the build type, and dpkg-buildflags' path maps name the folder
# cmake happens to run in; the build maps its own two trees
# (cmake/Reproducible.cmake).
# Sanitizer builds and Debug builds go without: the sanitizers bring their
# own checks, and _FORTIFY_SOURCE needs an optimised build. So does the
# Windows build and the browser's: these flags are made for Linux programs,
# and WebAssembly has neither them nor relocations to protect.
#
#   -DLUMEKO_HARDENING=OFF   builds without them.

option(LUMEKO_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

function(lumeko_hardening_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${LUMEKO_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(LUMEKO_HARDENING AND "${LUMEKO_SANITIZE}" STREQUAL "" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   AND NOT WIN32 AND NOT EMSCRIPTEN)
  find_program(LUMEKO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(LUMEKO_DPKG_BUILDFLAGS)
    lumeko_hardening_flags(CPPFLAGS cppflags)
    lumeko_hardening_flags(CFLAGS cflags)
    lumeko_hardening_flags(CXXFLAGS cxxflags)
    lumeko_hardening_flags(LDFLAGS ldflags)
    add_compile_options("$<$<COMPILE_LANGUAGE:C>:${cppflags};${cflags}>"
                        "$<$<COMPILE_LANGUAGE:CXX>:${cppflags};${cxxflags}>")
    add_link_options(${ldflags})
    message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
  else()
    message(STATUS "Hardening: off, dpkg-buildflags is missing (apt-get install dpkg-dev)")
  endif()
endif()
