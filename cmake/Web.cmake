# The browser build: the game compiled by emscripten against the libraries that scripts/build-web-deps
# made, linked into build/web/ beside our own page. Included by the top CMakeLists.txt when the toolchain
# is emscripten's; nothing of the desktop's (service, tests, tools) is built here.
set(SORABI_WEB_DEPS "" CACHE PATH "The folder scripts/build-web-deps printed")
if(NOT SORABI_WEB_DEPS OR NOT EXISTS "${SORABI_WEB_DEPS}/done")
  message(FATAL_ERROR "SORABI_WEB_DEPS must name the folder scripts/build-web-deps made (make web does this)")
endif()
set(SORABI_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the static site goes")

set(deps "${SORABI_WEB_DEPS}")
# nlohmann-json is headers only: the system's copy serves, without the rest of /usr/include.
set(json_include "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${json_include}")
file(CREATE_LINK /usr/include/nlohmann "${json_include}/nlohmann" SYMBOLIC)

add_library(sorabi_web_deps INTERFACE)
target_include_directories(sorabi_web_deps SYSTEM INTERFACE "${deps}/include" "${deps}/include/SDL2"
  "${deps}/include/freetype2" "${deps}/include/harfbuzz" "${json_include}")
foreach(lib SDL2_ttf SDL2 harfbuzz freetype png z sqlite3 icuuc)
  target_link_libraries(sorabi_web_deps INTERFACE "${deps}/lib/lib${lib}.a")
endforeach()

# Desktop-only sources and their browser counterparts in web/ folders.
set(desktop_only
  "/engine/HttpRequest\\.cpp$"
  "/engine/CurlLibrary\\.cpp$"
  "/engine/IcuLibrary\\.cpp$"
  "/engine/render/SystemFaceLookup\\.cpp$"
  "/engine/sdl/"
  "/platform/CommandRunner\\.cpp$"
  "/platform/CrashReporter\\.cpp$"
  "/platform/DesktopNotificationHandler\\.cpp$"
  "/platform/DesktopServiceDefaults\\.cpp$"
  "/app/main\\.cpp$")
set(web_sources "")
foreach(dir engine protocol platform common persistence localization settings alphabet core stages networking
    uikit social services game ingame ui scene app)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  list(APPEND web_sources ${found})
endforeach()
foreach(pattern IN LISTS desktop_only)
  list(FILTER web_sources EXCLUDE REGEX "${pattern}")
endforeach()
list(REMOVE_DUPLICATES web_sources)

add_executable(sorabi ${web_sources})
target_include_directories(sorabi PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(sorabi PRIVATE sorabi_web_deps)
target_compile_definitions(sorabi PRIVATE
  SORABI_ASSETS_SOURCE_DIR="/assets" SORABI_ASSETS_INSTALL_DIR="/assets" SORABI_ASSETS_FROM_BINDIR="../assets"
  SORABI_FONTS_BUILD_DIR="/fonts" SORABI_FONTS_INSTALL_DIR="/fonts" SORABI_FONTS_FROM_BINDIR="../fonts"
  SORABI_ICON_SOURCE_FILE="" SORABI_ICON_FROM_BINDIR=""
  SORABI_VERSION="${PROJECT_VERSION}")
# Warnings show but do not stop this build: the desktop's build makes them errors, and clang finds a few more
# that GCC does not (a field unused in one transport, a capture some compilers need) in code written against
# GCC. libc++ 13 keeps the coroutine types in experimental/, which clang 14 still reads.
target_compile_options(sorabi PRIVATE -Wall -Wextra -Wpedantic -Wno-deprecated-experimental-coroutine -mtail-call)
set_target_properties(sorabi PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SORABI_WEB_OUT}")

# The data the page loads: the assets with the shipped sounds, the game's font subset and ICU's filtered
# data, as one package.
include(cmake/FontSubset.cmake)
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
sorabi_font_subset(sorabi_web_fonts "${web_fonts}")
add_dependencies(sorabi sorabi_web_fonts)
include(cmake/ShippedAudio.cmake)
set(web_audio "${CMAKE_BINARY_DIR}/shipped")
sorabi_shipped_audio(sorabi_web_audio "${web_audio}")
add_dependencies(sorabi sorabi_web_audio)
set(web_icu "${CMAKE_BINARY_DIR}/icu")
add_custom_command(OUTPUT "${web_icu}/icudt72l.dat"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/filter-icu-data" "${deps}/share/icu/icudt72l.dat"
          "${CMAKE_SOURCE_DIR}/scripts/web-icu-keep.txt" "${web_icu}"
  DEPENDS "${deps}/share/icu/icudt72l.dat" "${CMAKE_SOURCE_DIR}/scripts/web-icu-keep.txt"
          "${CMAKE_SOURCE_DIR}/scripts/filter-icu-data"
  COMMENT "Cutting ICU's data down to what the game reads"
  VERBATIM)
add_custom_target(sorabi_web_icu DEPENDS "${web_icu}/icudt72l.dat")
add_dependencies(sorabi sorabi_web_icu)
set_property(TARGET sorabi APPEND PROPERTY LINK_DEPENDS "${web_icu}/icudt72l.dat")
target_link_options(sorabi PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMODULARIZE=0 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets" "--exclude-file=${CMAKE_SOURCE_DIR}/assets/Audio"
  "--preload-file=${web_audio}/Audio@/assets/Audio"
  "--preload-file=${web_icu}/icudt72l.dat@/icu/icudt72l.dat"
  "--preload-file=${web_fonts}@/fonts"
  --exclude-file=*.md --exclude-file=*/chars.txt
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js")
set_property(TARGET sorabi APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
# Built for size: against -O2, 45 KB less to download (gzip) for a frame 0.2 ms longer, both measured by
# bench/web.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_options(sorabi PRIVATE -Os)
  target_link_options(sorabi PRIVATE -Os)
endif()

add_custom_command(TARGET sorabi POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${SORABI_WEB_OUT}/index.html"
  VERBATIM)
