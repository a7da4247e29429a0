# The browser's build: the program as WebAssembly with its page.
#
# The output is static files, in the build folder:
#
#   index.html page.css page.js   the page (platform/web/page)
#   sw.js manifest.webmanifest    the service worker and the app's manifest
#   icon.png icon-*.png           the tab's icon and the app's icons
#   lumeko.js lumeko.wasm         the program
#   lumeko.data lumeko-2x.data    its pictures, sounds and fonts, and the
#                                 pictures' sharp twins (cmake/EmbedAssets.cmake)
#
# and in site/ the same made ready for any web host (tools/web_release.py):
# the program, its packs and the page's script and style named by their
# contents' hash, the release's table in page.js and sw.js, and compressed
# copies (.gz, .br) beside each file.
#
# The event loop waits with Asyncify: a wait puts the program's stack aside
# and hands the browser its turn, so the loop and the message box's nested
# loop are the desktop's own.

lumeko_folder_library(lumeko_web platform/web)
target_link_libraries(lumeko_web PUBLIC lumeko_media lumeko_system lumeko_sdl_window lumeko_sdl_audio lumeko_audio
                      PRIVATE lumeko_sdl_libraries)

# The page's own files, copied beside the program.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/*)
set(page_outputs)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${file})
  list(APPEND page_outputs ${CMAKE_BINARY_DIR}/${name})
endforeach()
# The tab's icon is the window's.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon.png
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/icon_64.png ${CMAKE_BINARY_DIR}/icon.png
                   DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon_64.png)
list(APPEND page_outputs ${CMAKE_BINARY_DIR}/icon.png)
add_custom_target(lumeko_web_page ALL DEPENDS ${page_outputs})

# Asyncify instruments every function that can be on the stack while the
# loop waits, so that the stack can be put aside and taken up again. By
# itself it assumes that any indirect call may lead to the wait, which takes
# in nearly all of SDL and FreeType (their drivers, blitters and font
# modules are tables of functions): 0.39 MB of the program. None of SDL2,
# SDL_image, SDL_ttf and FreeType is ever on the stack at a wait: they call
# back into the program only for sound (from the browser's audio callback,
# never from the loop), and nothing they call waits. Their functions are
# left out by the prefixes of their C names, below; the program's own code,
# the C++ library's and main keep Asyncify's own analysis, whatever inlining
# made of them, so a change of the program cannot leave a function on the
# road to the wait uninstrumented. (A C++ name always ends in its
# parameters, "Program::run()", so these patterns match only C functions.)
# A library's function that no pattern matches stays instrumented: larger,
# never wrong. Found with -sASYNCIFY_ADVISE, which lists every instrumented
# function and why. To check: link with -sASSERTIONS=1 (an unwind through a
# function left out then traps with "unreachable") and run
# scripts/test-web.sh, whose spin presents every step exactly once only if
# the wait puts the whole stack aside.
set(asyncify_remove
  # SDL2 and its browser drivers.
  SDL_* Emscripten_* EMSCRIPTENAUDIO_* OFFSCREEN_* DISKAUDIO_* DUMMY_* DUMMYAUDIO_*
  # SDL_image and its stb_image, SDL_ttf.
  IMG_* stbi* TTF_*
  # FreeType and the modules its browser build keeps (scripts/build-deps.sh):
  # TrueType, its tables, the names of PostScript glyphs, the auto-hinter and
  # the smooth renderer. A pattern that matches nothing makes the link warn.
  FT_* ft_* tt_* TT_* af_* ps_* sfnt_* raccess_* gray_*)
list(JOIN asyncify_remove "," asyncify_remove)

add_executable(lumeko app/web_main.cpp)
target_link_libraries(lumeko PRIVATE lumeko_app lumeko_web)
set(link_inputs ${CMAKE_SOURCE_DIR}/platform/web/sdl-helpers.rsp)
set_target_properties(lumeko PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
                      LINK_DEPENDS "${link_inputs}")
target_link_options(lumeko PRIVATE
  -sASYNCIFY
  # The message box's loop runs inside a handler inside the main loop: the
  # stack Asyncify puts aside is deeper than its default.
  -sASYNCIFY_STACK_SIZE=65536
  "SHELL:-sASYNCIFY_REMOVE=[${asyncify_remove}]"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # The program starts once its pack of pictures has come (page.js), in the
  # environment the page hands it (ENV: only tests hand it anything).
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[addRunDependency,removeRunDependency,ENV]"
  # SDL's JavaScript calls helpers of Emscripten's that nothing else asks
  # for; their names start with a "$", which only a response file passes
  # through make and the shell untouched.
  @${CMAKE_SOURCE_DIR}/platform/web/sdl-helpers.rsp)

# The site. Debian's Python has the brotli module (python3-brotli); another
# Python first on the PATH may not.
find_program(LUMEKO_RELEASE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LUMEKO_RELEASE_PYTHON)
  find_program(LUMEKO_RELEASE_PYTHON NAMES python3 REQUIRED)
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
                   COMMAND ${LUMEKO_RELEASE_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_release.py ${CMAKE_BINARY_DIR}
                           ${CMAKE_BINARY_DIR}/site
                   DEPENDS lumeko ${page_outputs} ${CMAKE_BINARY_DIR}/lumeko.data ${CMAKE_BINARY_DIR}/lumeko-2x.data
                           ${CMAKE_SOURCE_DIR}/tools/web_release.py
                   COMMENT "The site to serve: build-web/site")
add_custom_target(lumeko_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)

# The unit tests of texts, for node (scripts/test-web.sh builds and runs them).
add_subdirectory(tests/unit/browser)
