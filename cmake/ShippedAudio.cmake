# The sounds the game ships, made from the committed recordings by tools/make-adpcm: IMA ADPCM WAVs of a
# quarter the size, at the same paths under OUTPUT_DIR/Audio. The installed game and the browser build
# carry these; a build run from the source tree plays the recordings themselves.
#
#   sorabi_shipped_audio(<target> <output-dir>)
if(NOT SORABI_SYSTEM_PYTHON)
  find_program(SORABI_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(SORABI_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()

function(sorabi_shipped_audio target outdir)
  set(recordings "${CMAKE_SOURCE_DIR}/assets/Audio")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${recordings}/*.wav")
  set(outputs "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${recordings}" "${source}")
    list(APPEND outputs "${outdir}/Audio/${relative}")
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND "${SORABI_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/make-adpcm" "${recordings}" "${outdir}/Audio"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/tools/make-adpcm"
    COMMENT "Making the shipped sounds in ${outdir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
