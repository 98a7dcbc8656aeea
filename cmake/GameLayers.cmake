# The game's folders are layers, lowest first. A folder may include headers of, and link,
# only the folders of lower layers; folders on one line are peers and see nothing of each
# other. Where two of them need each other, the link is a callback or an interface wired in
# screens/, never a pair of includes. The engine is below them all and sees none of them.
set(QUILLMERE_LAYERS
  "engine"
  "data"
  "save level"
  "ui"
  "ads"
  "board menus"
  "screens"
  "app")

# Sets <out> to the layer of <folder> (0 lowest), or -1 when the folder is not a layer.
function(quillmere_layer_of folder out)
  set(rank 0)
  foreach(layer IN LISTS QUILLMERE_LAYERS)
    string(REPLACE " " ";" peers "${layer}")
    if(folder IN_LIST peers)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Reads every source of every layer under <root> and collects, in <out>, one line per
# #include "folder/..." against the order: of a lower or peer layer, or of a folder that is
# not a layer (platform/, tools/, tests/) from anywhere but app/. Each scanned file is also a
# configure dependency, so a changed include is checked again by the next build.
function(quillmere_layer_violations root out)
  set(found "")
  foreach(layer IN LISTS QUILLMERE_LAYERS)
    string(REPLACE " " ";" peers "${layer}")
    foreach(folder IN LISTS peers)
      quillmere_layer_of(${folder} own)
      file(GLOB_RECURSE sources RELATIVE "${root}" CONFIGURE_DEPENDS
        "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
      foreach(source IN LISTS sources)
        set_property(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" APPEND PROPERTY
          CMAKE_CONFIGURE_DEPENDS "${root}/${source}")
        file(STRINGS "${root}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
        foreach(line IN LISTS includes)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
          string(REGEX REPLACE "/.*" "" target "${header}")
          if(target STREQUAL folder)
            continue()
          endif()
          quillmere_layer_of(${target} theirs)
          if(theirs EQUAL -1)
            if(folder STREQUAL "app")
              continue()
            endif()
            set(why "${target}/ is no game layer, and only app/ may use it")
          elseif(theirs EQUAL own)
            set(why "${target}/ is a peer of ${folder}/")
          elseif(theirs GREATER own)
            set(why "${target}/ lies above ${folder}/")
          else()
            continue()
          endif()
          list(APPEND found "${source} includes \"${header}\": ${why}")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Fails the configure on any include against the order, naming every one of them.
function(quillmere_check_layers root)
  quillmere_layer_violations("${root}" found)
  if(found)
    string(REPLACE ";" "\n  " lines "${found}")
    string(REPLACE ";" " | " order "${QUILLMERE_LAYERS}")
    message(FATAL_ERROR
      "An #include goes against the order of the game's layers (lowest first: ${order}):\n"
      "  ${lines}\n"
      "Move what is shared down to a lower layer, or hand it in through a callback or an "
      "interface wired in screens/ (see cmake/GameLayers.cmake).")
  endif()
endfunction()

# Each game library links only libraries of lower layers: checked once every target is known.
function(quillmere_check_layer_links)
  foreach(layer IN LISTS QUILLMERE_LAYERS)
    string(REPLACE " " ";" peers "${layer}")
    foreach(folder IN LISTS peers)
      if(NOT TARGET quillmere_${folder})
        continue()
      endif()
      quillmere_layer_of(${folder} own)
      get_target_property(links quillmere_${folder} LINK_LIBRARIES)
      foreach(link IN LISTS links)
        if(NOT link MATCHES "^quillmere_(.+)$")
          continue()
        endif()
        quillmere_layer_of(${CMAKE_MATCH_1} theirs)
        if(theirs GREATER_EQUAL own)
          message(FATAL_ERROR "quillmere_${folder} links ${link}, which is not below it in "
            "the order of the game's layers (cmake/GameLayers.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
