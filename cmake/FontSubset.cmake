# The game's own font subset, made from the Noto faces by tools/make-font-subset: every character of the
# language files, the designer data and the tables in the sources. The game and the browser build both
# call this; the files land in OUTPUT_DIR under fixed names (cjk-regular.otf, sans-bold.ttf, ...).
#
#   sorabi_font_subset(<target> <output-dir>)
find_program(SORABI_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SORABI_SYSTEM_PYTHON)
  find_program(SORABI_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()

function(sorabi_font_subset target outdir)
  set(sources "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/src")
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/assets/*.txt" "${CMAKE_SOURCE_DIR}/assets/*.json"
    "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/src/*.cpp")
  set(outputs "")
  foreach(name cjk-regular.otf cjk-bold.otf sans-regular.ttf sans-bold.ttf thai-regular.ttf thai-bold.ttf
               chars.txt)
    list(APPEND outputs "${outdir}/${name}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND "${SORABI_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/make-font-subset" --out "${outdir}" ${sources}
    DEPENDS ${texts} "${CMAKE_SOURCE_DIR}/tools/make-font-subset"
    COMMENT "Making the game's font subset in ${outdir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
