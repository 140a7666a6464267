# Runs the three builds of tests/library/host.c on a test voice written into
# a fresh temporary directory:
#   cmake [-DEMULATOR=a|b|c] -DPLAIN=... -DOVERRIDES=... -DDLSYM=... -DWRITE_VOICE=... -DTMP=... -P
# (EMULATOR: the command line, joined by '|', that runs a program of a cross
# build).
# The host that defines its own normalizeText, unloadLibraries and debug1
# must speak exactly like the plain one and leave no log; the one that sets
# the library's debug1 through dlsym must speak the same and log.
string(REPLACE "|" ";" run "${EMULATOR}")
file(REMOVE_RECURSE ${TMP})
file(MAKE_DIRECTORY ${TMP}/logs-plain ${TMP}/logs-overrides ${TMP}/logs-dlsym)
execute_process(COMMAND ${run} ${WRITE_VOICE} ${TMP}/data RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "write_test_voice failed")
endif()

foreach(kind plain overrides dlsym)
  string(TOUPPER ${kind} var)
  execute_process(COMMAND ${run} ${${var}} ${TMP}/data/textnorm/ ${TMP}/data/voice/ ${TMP}/logs-${kind}
                  OUTPUT_VARIABLE out_${kind} ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${kind} host failed (${rc}): ${err}\n${out_${kind}}")
  endif()
  file(GLOB logs_${kind} ${TMP}/logs-${kind}/*)
  message(STATUS "${kind}: ${out_${kind}}")
endforeach()

foreach(kind overrides dlsym)
  if(NOT out_${kind} STREQUAL out_plain)
    message(FATAL_ERROR "the ${kind} host speaks differently:\n${out_${kind}}\nplain:\n${out_plain}")
  endif()
endforeach()
if(logs_plain OR logs_overrides)
  message(FATAL_ERROR "a host without levels set in the library got logs: ${logs_plain} ${logs_overrides}")
endif()
if(NOT EXISTS ${TMP}/logs-dlsym/OKSA_log.txt)
  message(FATAL_ERROR "debug1 set through dlsym wrote no engine log")
endif()
file(REMOVE_RECURSE ${TMP})
