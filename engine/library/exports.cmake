# The names libTovmir_interface exports, read from their one source each:
#   - every function declared TOVMIR_PUBLIC in the public headers
#     include/tovmir.h and include/tovmir_stages.h;
#   - the JNI entry points Java_com_qorvath_bervon_SarvelService_* defined in
#     engine/SarvelService_jni.cpp (when the library has its Java binding);
#   - the four debug levels, declared extern "C" TOVMIR_VISIBLE in
#     base/oksa_log.h.
# Included, it defines tovmir_export_names(<out-var> <source-dir> <with-jni>).
# Run as a script (cmake -DSOURCE_DIR=... -DWITH_JNI=ON|OFF -DOUT=file -P),
# it writes the linker version script that exports these names and nothing
# else.

function(tovmir_export_names out src with_jni)
  set(names "")
  foreach(h ${src}/include/tovmir.h ${src}/include/tovmir_stages.h)
    file(READ ${h} text)
    string(REGEX MATCHALL "\nTOVMIR_PUBLIC [^;(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(" decls "${text}")
    foreach(d ${decls})
      string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*)\\($" "\\1" n "${d}")
      list(APPEND names ${n})
    endforeach()
  endforeach()
  if(with_jni)
    file(READ ${src}/engine/SarvelService_jni.cpp text)
    string(REGEX MATCHALL "JNICALL (Java_com_qorvath_bervon_SarvelService_[A-Za-z0-9_]+)\\(" decls "${text}")
    foreach(d ${decls})
      string(REGEX REPLACE "JNICALL ([A-Za-z0-9_]+)\\($" "\\1" n "${d}")
      list(APPEND names ${n})
    endforeach()
  endif()
  file(READ ${src}/base/oksa_log.h text)
  # (A match must not end in ';', which would split it as a CMake list.)
  string(REGEX MATCHALL "extern \"C\" TOVMIR_VISIBLE int [A-Za-z0-9_]+" decls "${text}")
  foreach(d ${decls})
    string(REGEX REPLACE ".* int ([A-Za-z0-9_]+)$" "\\1" n "${d}")
    list(APPEND names ${n})
  endforeach()
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND OUT)
  tovmir_export_names(names ${SOURCE_DIR} ${WITH_JNI})
  set(map "/* Generated from the public headers, the JNI binding and the debug\n")
  string(APPEND map "   levels by engine/library/exports.cmake: do not edit. */\n{\n  global:\n")
  foreach(n ${names})
    string(APPEND map "    ${n};\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  # Rewrite only on a change, so that the library is not relinked for nothing.
  if(EXISTS ${OUT})
    file(READ ${OUT} old)
  endif()
  if(NOT old STREQUAL map)
    file(WRITE ${OUT} "${map}")
  endif()
endif()
