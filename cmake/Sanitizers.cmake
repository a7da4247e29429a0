# Sanitizer builds: configure a tree of its own with
#   -DLUMEKO_SANITIZE=address   AddressSanitizer (leaks included) and
#                               UndefinedBehaviorSanitizer, every finding fatal
#   -DLUMEKO_SANITIZE=thread    ThreadSanitizer: the audio thread against the
#                               user-interface thread
# and leave it empty for a plain build. The flags go on every target of the
# tree, libraries included, so that the instrumented code is all the code we
# wrote; the system libraries (SDL, fontconfig) stay as they are.
#
# A fuzz tree, configured with clang and -DLUMEKO_FUZZ=ON, builds the fuzz
# targets of tests/fuzz/ and the runtime they test with libFuzzer's coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer, and nothing else;
# tests/fuzz/run.sh makes one and runs the targets.
set(LUMEKO_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE LUMEKO_SANITIZE PROPERTY STRINGS "" address thread)
option(LUMEKO_FUZZ "Build only the fuzz targets, with clang's libFuzzer and the sanitizers" OFF)

set(lumeko_address_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(LUMEKO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMEKO_FUZZ needs clang's libFuzzer: configure the tree with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(NOT LUMEKO_SANITIZE STREQUAL "")
    message(FATAL_ERROR "LUMEKO_FUZZ brings its own sanitizers; leave LUMEKO_SANITIZE empty")
  endif()
  # Coverage for libFuzzer everywhere; its main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(lumeko_sanitizer_flags ${lumeko_address_flags})
elseif(LUMEKO_SANITIZE STREQUAL "address")
  set(lumeko_sanitizer_flags ${lumeko_address_flags})
elseif(LUMEKO_SANITIZE STREQUAL "thread")
  set(lumeko_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT LUMEKO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "LUMEKO_SANITIZE is '${LUMEKO_SANITIZE}'; it takes address, thread or nothing")
endif()

if(lumeko_sanitizer_flags)
  add_compile_options(${lumeko_sanitizer_flags})
  add_link_options(${lumeko_sanitizer_flags})
  message(STATUS "Sanitizer build: ${lumeko_sanitizer_flags}")
endif()
