# Configures a scratch copy of the source tree: as it is it must pass; with one include
# planted against the order of the game's layers it must fail, naming the file, the header
# and the reason. Run with -DSOURCE=<checkout> -DSCRATCH=<folder> -DGENERATOR=<generator>.

set(tree "${SCRATCH}/src")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${tree}")
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  # The build folders, the history and the level pictures play no part in a configure.
  if(entry MATCHES "^(build.*|\\..*|assets)$")
    continue()
  endif()
  file(COPY "${SOURCE}/${entry}" DESTINATION "${tree}")
endforeach()
file(COPY "${SOURCE}/assets/ui" DESTINATION "${tree}/assets")

function(configure_copy out_result out_output)
  file(REMOVE_RECURSE "${SCRATCH}/build")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${tree}" -B "${SCRATCH}/build" -G "${GENERATOR}"
      -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=OFF -DQUILLMERE_SDL=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

configure_copy(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The untouched copy does not configure:\n${output}")
endif()

# file | planted header | the reason the configure must give
set(cases
  "data/TextCase.cpp|ui/Click.h|ui/ lies above data/"
  "save/SaveValue.h|screens/Screens.h|screens/ lies above save/"
  "board/GetHints.cpp|menus/LevelBulding.h|menus/ is a peer of board/"
  "level/WordText.cpp|save/SaveValue.h|save/ is a peer of level/"
  "ads/AdsManager.cpp|board/MAINCreatorTiles.h|board/ lies above ads/"
  "engine/log/Log.cpp|data/GameSettings.h|data/ lies above engine/"
  "ui/Click.cpp|platform/headless/Headless.h|platform/ is no game layer, and only app/ may use it")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 reason)
  file(READ "${tree}/${file}" original)
  file(APPEND "${tree}/${file}" "#include \"${header}\"\n")
  configure_copy(result output)
  file(WRITE "${tree}/${file}" "${original}")
  # The message is wrapped to the terminal's width: compare it with its spaces collapsed.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  set(expected "${file} includes \"${header}\": ${reason}")
  if(result EQUAL 0)
    list(APPEND failures "planting ${header} in ${file} still configures")
  else()
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "planting ${header} in ${file} fails without saying: ${expected}\n${output}")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
if(failures)
  string(REPLACE ";" "\n" lines "${failures}")
  message(FATAL_ERROR "${lines}")
endif()
