# Fails when the game's libraries hold a value for the whole process that the list of known
# ones does not name, or the list names one that is gone. A new process-wide value must be
# put back as a new process has it (eng::ProcessValues::add, next to where it is defined)
# unless it is a constant, a scratch buffer or bookkeeping of live objects; the list says
# which, so the tests' one reset stays complete as the code grows.
# Run as: cmake -DNM=<nm> -DLIST=<known list> -DLIBRARIES=<a;b;...> -P ProcessValuesCheck.cmake
set(symbols "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} -C --defined-only ${library}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${library}: ${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Writable data (.bss, .data) and unique inline globals: where process-wide values live.
    if(NOT line MATCHES "^[0-9a-f]+ [bBdDu] (.+)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^(guard variable|vtable for|typeinfo|VTT for|construction vtable|DW\\.ref|std::|nlohmann::|__)")
      continue()
    endif()
    # The registrations themselves (kept as data only where the optimiser leaves them).
    if(name MATCHES "(^|::)k[A-Za-z]*Registered$")
      continue()
    endif()
    string(REPLACE "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >" "std::string" name "${name}")
    list(APPEND symbols "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES symbols)
if(NOT symbols)
  message(FATAL_ERROR "no symbols read from ${LIBRARIES}")
endif()

file(STRINGS ${LIST} entries)
set(known "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^#" OR entry STREQUAL "")
    continue()
  endif()
  list(APPEND known "${entry}")
endforeach()

set(problems "")
foreach(name IN LISTS symbols)
  list(FIND known "${name}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  new: ${name}")
  endif()
endforeach()
foreach(name IN LISTS known)
  list(FIND symbols "${name}" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  gone: ${name}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "The process-wide values differ from ${LIST}:${problems}\n"
    "A new one that the game changes or the program sets up registers how a new process has it "
    "with eng::ProcessValues::add where it is defined; then list it under the heading that says "
    "what it is. Take gone ones off the list.")
endif()
list(LENGTH symbols count)
message(STATUS "${count} process-wide values, each one known")
