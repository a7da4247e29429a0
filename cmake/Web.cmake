# The browser's build: the program as WebAssembly with its page.
#
# The output is static files that any web host can serve, in the build folder:
#
#   index.html page.css page.js   the page (platform/web/page)
#   icon.png                      the tab's icon
#   lumeko.js lumeko.wasm         the program (its pictures, sounds and fonts built in)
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
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # SDL's JavaScript calls helpers of Emscripten's that nothing else asks
  # for; their names start with a "$", which only a response file passes
  # through make and the shell untouched.
  @${CMAKE_SOURCE_DIR}/platform/web/sdl-helpers.rsp)

# The unit tests of texts, for node (scripts/test-web.sh builds and runs them).
add_subdirectory(tests/unit/browser)
