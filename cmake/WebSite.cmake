# The browser build's link and its site folder: quillmere.js, quillmere.wasm and the file
# package quillmere.data beside the page's own files from platform/web/page/, copied into
# QUILLMERE_WEB_SITE (tools/web/build.sh makes it build/web).
set(QUILLMERE_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the web build's site is put together")

# Settings whose values hold "$" go through a file: no quoting carries a "$" through both
# CMake's and the shell's hands.
file(WRITE "${PROJECT_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\",\"$dynCall\"]")
# The threaded build's pool runs the same script in workers.
if(QUILLMERE_WEB_THREADS GREATER 0)
  set(quillmere_web_environment web,worker)
else()
  set(quillmere_web_environment web)
endif()
target_link_options(quillmere_web PRIVATE
  -sENVIRONMENT=${quillmere_web_environment}
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  # SDL's audio start calls these; a self-built SDL does not pull them in by itself.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web-library-funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\",\"UTF8ToString\",\"ccall\"]"
  -lidbfs.js)
# The assets the first screen needs, mounted at /assets; level pictures are fetched later.
include(${PROJECT_SOURCE_DIR}/platform/web/Assets.cmake)
quillmere_web_package_assets(quillmere_web)

if(QUILLMERE_WEB_THREADS GREATER 0)
  # The threads exist before the first frame: a thread started later would wait for the page
  # to return to its event loop.
  target_link_options(quillmere_web PRIVATE -sPTHREAD_POOL_SIZE=${QUILLMERE_WEB_THREADS})
  # The threaded build is a part of the one-thread build's site (its threads/ folder): only
  # its own files are copied, and the one-thread build, built after it, finishes the site.
  add_custom_target(web_site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLMERE_WEB_SITE}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE_DIR:quillmere_web>/quillmere.js"
      "$<TARGET_FILE_DIR:quillmere_web>/quillmere.wasm" "$<TARGET_FILE_DIR:quillmere_web>/quillmere.data"
      "$<TARGET_FILE_DIR:quillmere_web>/quillmere.worker.js" "${QUILLMERE_WEB_SITE}"
    DEPENDS quillmere_web
    COMMENT "Putting the threaded build into ${QUILLMERE_WEB_SITE}"
    VERBATIM)
  return()
endif()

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
