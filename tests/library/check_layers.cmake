# The layers of the source tree, checked against the code's own includes:
# which folder may include the headers of which other folder, and which
# headers each module offers to the others. Run as
#   cmake -DSOURCE_DIR=<source tree> -P check_layers.cmake
# doc/architecture.md describes the same layers in words.

cmake_minimum_required(VERSION 3.16)

# Folders a module's code may include from, besides its own.
set(uses_base "")
set(uses_textnorm base)
set(uses_accent base)
set(uses_transcription base accent)
set(uses_frontend base textnorm accent transcription)
set(uses_unitsel base)
set(uses_ratechange base)
set(uses_engine base frontend textnorm transcription unitsel ratechange)

# The headers each module offers; the rest of its headers are its own.
set(offers_base *)
set(offers_textnorm textnorm.h spelling.h numwords.h datewords.h)
set(offers_accent accent.h lexicon.h)
set(offers_transcription kirctranskr.h transkr.h)
set(offers_frontend front_end.h)
set(offers_unitsel unit_database.h cost_tables.h durations.h unit_search.h)
set(offers_ratechange RateChange.h)
set(offers_engine Tovmir_interface.h)

set(modules base textnorm accent transcription frontend unitsel ratechange engine)
# Clients: tools and benchmarks use only what modules offer.
set(clients tools bench)

set(failures 0)
function(check_file file owner allowed)
  file(STRINGS ${file} lines REGEX "^#include \"[A-Za-z_]+/")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^#include \"([A-Za-z_]+)/([^\"]+)\"")
      continue()
    endif()
    set(folder ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_2})
    if(folder STREQUAL owner OR NOT folder IN_LIST modules)
      continue()
    endif()
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    if(NOT "${allowed}" STREQUAL "*" AND NOT folder IN_LIST allowed)
      message(SEND_ERROR "${rel}: ${owner}/ may not include ${folder}/${header}")
      math(EXPR n "${failures} + 1")
      set(failures ${n} PARENT_SCOPE)
    elseif(NOT "${offers_${folder}}" STREQUAL "*" AND NOT header IN_LIST offers_${folder})
      message(SEND_ERROR "${rel}: ${folder}/${header} is private to ${folder}/")
      math(EXPR n "${failures} + 1")
      set(failures ${n} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

foreach(m IN LISTS modules)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${m}/*.cpp ${SOURCE_DIR}/${m}/*.h)
  foreach(f IN LISTS files)
    check_file(${f} ${m} "${uses_${m}}")
  endforeach()
endforeach()
foreach(c IN LISTS clients)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${c}/*.cpp ${SOURCE_DIR}/${c}/*.h)
  foreach(f IN LISTS files)
    check_file(${f} ${c} "*")
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) cross the layers")
endif()
message(STATUS "layers: every include keeps to its layer")
