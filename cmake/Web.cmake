# The browser build (`make web`): the same game folders and engine, compiled with Debian's emscripten
# against the libraries scripts/install-web-deps.sh builds into FW_WEB_PREFIX. A few platform files
# are swapped for their counterparts in platform/web/; the output is FW_WEB_OUT/index.{html,js,wasm,data}.
set(FW_WEB_PREFIX "" CACHE PATH "The prefix scripts/install-web-deps.sh built the web's libraries into")
if(NOT EXISTS "${FW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FW_WEB_PREFIX (\"${FW_WEB_PREFIX}\") holds no web libraries: build with `make web`, "
                      "which runs scripts/install-web-deps.sh first")
endif()

set(FW_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set(prefix ${FW_WEB_PREFIX})

# libc++ 13 lacks <coroutine> and std::bit_cast, its C library renameat2, and the browser's OpenAL
# has no alext.h: platform/web/include gives them, ahead of the rest.
include_directories(BEFORE SYSTEM ${FW_WEB_DIR}/include)
# clang 14 then finds the coroutine machinery under std::experimental and says so on every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${prefix}/include ${prefix}/include/stb)
# A routine awaiting another hands over to it by a tail call (symmetric transfer): wasm tail calls,
# in every browser since 2024 (Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# C++ exceptions are caught (the json and settings readers): emscripten's are off unless asked for.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(fw_web_library name)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/${ARGV1})
endfunction()
fw_web_library(fw_web_sdl2 libSDL2.a)
fw_web_library(fw_web_freetype libfreetype.a)
fw_web_library(fw_web_crypto libcrypto.a)
fw_web_library(fw_web_bullet_dynamics libBulletDynamics.a)
fw_web_library(fw_web_bullet_collision libBulletCollision.a)
fw_web_library(fw_web_linear_math libLinearMath.a)
# Not a system folder: emscripten's own (SDL 1) headers sit on the system path and must not win.
target_include_directories(fw_web_sdl2 INTERFACE ${prefix}/include/SDL2)
set_target_properties(fw_web_sdl2 PROPERTIES SYSTEM FALSE)
target_include_directories(fw_web_freetype INTERFACE ${prefix}/include/freetype2)
target_include_directories(fw_web_bullet_dynamics INTERFACE ${prefix}/include/bullet)

# Each native-only file and the web file that takes its place.
set(FW_NATIVE_ONLY
  platform/DataFolderPersist.cpp     # -> WebDataFolderPersist.cpp: saves copied to IndexedDB
  platform/audio/SndFileReader.cpp   # -> WebSoundFileReader.cpp: Ogg Vorbis through stb_vorbis
  platform/sdl/SdlLoopRun.cpp        # -> WebLoopRun.cpp: the browser calls the frames
  platform/sdl/SdlAccelerometer.cpp  # -> WebAccelerometer.cpp: devicemotion
  platform/sdl/SdlTouchScreen.cpp)   # -> WebTouchScreen.cpp: the page tells whether it takes touches
function(fw_web_sources out)
  set(all)
  foreach(dir ${ARGN})
    fw_sources(srcs ${dir})
    list(APPEND all ${srcs})
  endforeach()
  foreach(native ${FW_NATIVE_ONLY})
    list(REMOVE_ITEM all ${CMAKE_CURRENT_SOURCE_DIR}/${native})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

fw_web_sources(PLATFORM_SRCS platform platform/render platform/null platform/audio platform/physics)
add_library(fw_platform STATIC ${PLATFORM_SRCS}
  ${FW_WEB_DIR}/WebDataFolderPersist.cpp ${FW_WEB_DIR}/WebSoundFileReader.cpp
  ${FW_WEB_DIR}/VorbisFileReader.cpp ${FW_WEB_DIR}/StbLibrary.c ${FW_WEB_DIR}/WebLibc.c)
target_include_directories(fw_platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The assets are preloaded into the page's file system at /assets.
target_compile_definitions(fw_platform PUBLIC FW_ASSETS_DIR="/assets")
target_link_libraries(fw_platform PRIVATE fw_warnings fw_web_crypto fw_web_freetype
  fw_web_bullet_dynamics fw_web_bullet_collision fw_web_linear_math)
# stb's implementation is not ours to warn about.
set_source_files_properties(${FW_WEB_DIR}/StbLibrary.c PROPERTIES COMPILE_OPTIONS "-w")

fw_web_sources(PLATFORM_SDL_SRCS platform/sdl)
add_library(fw_render_sdl STATIC ${PLATFORM_SDL_SRCS}
  ${FW_WEB_DIR}/WebLoopRun.cpp ${FW_WEB_DIR}/WebAccelerometer.cpp ${FW_WEB_DIR}/WebTouchScreen.cpp)
target_link_libraries(fw_render_sdl PUBLIC fw_platform fw_web_sdl2 PRIVATE fw_warnings)

fw_game_sources(GAME_SRCS)
add_library(fw_game STATIC ${GAME_SRCS})
target_link_libraries(fw_game PUBLIC fw_platform PRIVATE fw_warnings)

add_executable(fletchwin ${CMAKE_CURRENT_SOURCE_DIR}/game/main.cpp)
target_link_libraries(fletchwin PRIVATE fw_game fw_render_sdl fw_warnings)
set(FW_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page, the wasm and the assets go")
set_target_properties(fletchwin PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${FW_WEB_OUT})
set(FW_WEB_PAGE ${FW_WEB_DIR}/shell.html ${FW_WEB_DIR}/fletchwin_pre.js ${FW_WEB_DIR}/fletchwin_page.js)
target_link_options(fletchwin PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lopenal -lidbfs.js
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--shell-file ${FW_WEB_DIR}/shell.html" -sMINIFY_HTML=0
  "SHELL:--pre-js ${FW_WEB_DIR}/fletchwin_pre.js"
  "SHELL:--js-library ${FW_WEB_DIR}/fletchwin_page.js")
# The page is made again when the assets or the page's own files change.
file(GLOB_RECURSE FW_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set_property(TARGET fletchwin APPEND PROPERTY LINK_DEPENDS ${FW_WEB_PAGE} ${FW_WEB_ASSETS})
