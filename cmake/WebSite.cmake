# The browser build's link and its site folder: quillmere.js, quillmere.wasm and the file
# package quillmere.data beside the page's own files from platform/web/page/, copied into
# QUILLMERE_WEB_SITE (tools/web/build.sh makes it build/web).
set(QUILLMERE_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the web build's site is put together")

# Settings whose values hold "$" go through a file: no quoting carries a "$" through both
# CMake's and the shell's hands.
file(WRITE "${PROJECT_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\",\"$dynCall\"]")
target_link_options(quillmere_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  # SDL's audio start calls these; a self-built SDL does not pull them in by itself.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web-library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\",\"UTF8ToString\",\"ccall\"]"
  -lidbfs.js)
# The assets the first screen needs, mounted at /assets; level pictures are fetched later.
include(${PROJECT_SOURCE_DIR}/platform/web/Assets.cmake)
quillmere_web_package_assets(quillmere_web)

file(GLOB_RECURSE quillmere_page_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/page/*")
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLMERE_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/platform/web/page" "${QUILLMERE_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:quillmere_web>/quillmere.js"
    "$<TARGET_FILE_DIR:quillmere_web>/quillmere.wasm" "$<TARGET_FILE_DIR:quillmere_web>/quillmere.data"
    "${QUILLMERE_WEB_SITE}"
  DEPENDS quillmere_web ${quillmere_page_files}
  COMMENT "Putting the web site together in ${QUILLMERE_WEB_SITE}"
  VERBATIM)
quillmere_web_finish_site(web_site "${QUILLMERE_WEB_SITE}")
