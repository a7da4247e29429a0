# Sanitizer builds: configure a tree of its own with
#   -DLUMEKO_SANITIZE=address   AddressSanitizer (leaks included) and
#                               UndefinedBehaviorSanitizer, every finding fatal
#   -DLUMEKO_SANITIZE=thread    ThreadSanitizer: the audio thread against the
#                               user-interface thread
# and leave it empty for a plain build. The flags go on every target of the
# tree, libraries included, so that the instrumented code is all the code we
# wrote; the system libraries (SDL, fontconfig) stay as they are.
set(LUMEKO_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE LUMEKO_SANITIZE PROPERTY STRINGS "" address thread)

if(LUMEKO_SANITIZE STREQUAL "address")
  set(lumeko_sanitizer_flags
      -fsanitize=address,undefined
      -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
elseif(LUMEKO_SANITIZE STREQUAL "thread")
  set(lumeko_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT LUMEKO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "LUMEKO_SANITIZE is '${LUMEKO_SANITIZE}'; it takes address, thread or nothing")
endif()

if(lumeko_sanitizer_flags)
  add_compile_options(${lumeko_sanitizer_flags})
  add_link_options(${lumeko_sanitizer_flags})
  message(STATUS "Sanitizer build: ${LUMEKO_SANITIZE}")
endif()
