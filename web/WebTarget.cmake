# The page's files: groundbreak.js and groundbreak.wasm, groundbreak.data with the content and
# the typeface (mounted read-only at /content and the system font path), and index.html.
set(GB_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${GB_FONT_DIR}/${font}")
        message(FATAL_ERROR "${GB_FONT_DIR}/${font} is missing: install the Debian package fonts-dejavu-core")
    endif()
endforeach()
set_target_properties(groundbreak PROPERTIES SUFFIX ".js")
target_link_options(groundbreak PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS','IDBFS']"
    # SDL's audio and timers call these library helpers, which emscripten adds only on request.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${GB_FONT_DIR}/DejaVuSans.ttf@${GB_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${GB_FONT_DIR}/DejaVuSans-Bold.ttf@${GB_FONT_DIR}/DejaVuSans-Bold.ttf")
add_custom_command(TARGET groundbreak POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/groundbreak-page.js
            ${CMAKE_SOURCE_DIR}/web/groundbreak-device.js $<TARGET_FILE_DIR:groundbreak>)
if(GB_WEB_OUTPUT)
    set_target_properties(groundbreak PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${GB_WEB_OUTPUT}")
endif()
