# The web build's assets: the file package the page loads at start holds everything but
# the level pictures (and their list, pictures.txt); those are served as files of their own
# and fetched when their level opens. tools/web/site.py does the work on both sides of the
# link. Included by the web build's CMake once quillmere_web and web_site exist.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUILLMERE_WEB_ASSET_STAGE "${PROJECT_BINARY_DIR}/web-assets")
set(quillmere_web_stamp "${PROJECT_BINARY_DIR}/web-assets.stamp")
file(GLOB_RECURSE quillmere_web_asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
add_custom_command(OUTPUT "${quillmere_web_stamp}"
  COMMAND ${Python3_EXECUTABLE} "${PROJECT_SOURCE_DIR}/tools/web/site.py" stage
    --assets "${PROJECT_SOURCE_DIR}/assets" --out "${QUILLMERE_WEB_ASSET_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E touch "${quillmere_web_stamp}"
  DEPENDS ${quillmere_web_asset_files} "${PROJECT_SOURCE_DIR}/tools/web/site.py"
  COMMENT "Staging the web build's file package"
  VERBATIM)
add_custom_target(web_assets_stage DEPENDS "${quillmere_web_stamp}")

# The link packs the staged folder as /assets.
function(quillmere_web_package_assets target)
  add_dependencies(${target} web_assets_stage)
  target_link_options(${target} PRIVATE "--preload-file" "${QUILLMERE_WEB_ASSET_STAGE}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${quillmere_web_stamp}")
endfunction()

# After the site's files are copied: pictures, compressed siblings, site.json, the worker's version.
function(quillmere_web_finish_site target site)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} "${PROJECT_SOURCE_DIR}/tools/web/site.py" finish
      --assets "${PROJECT_SOURCE_DIR}/assets" --site "${site}"
    VERBATIM)
endfunction()
