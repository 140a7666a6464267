# Programs that run on the build host while building: the generators of the
# accent dictionary (lexgen), of the accent-preference rules (autoaccentgen)
# and of the word and name tables (tablegen), and, for the tests of a cross build, the reference
# synthesis (tovmir_synth_check).
#
# A native build runs its own copies. A cross build (the Debian cross
# toolchains under cmake/toolchains/, the Android NDK) cannot run what it
# builds, so it drives a second build directory configured for the host,
# TOVMIR_HOST_BUILD_DIR (default <build>/host): it is configured here when it
# has no cache yet and its programs are brought up to date by the target
# tovmir_host_tools before any step that runs them. Several cross builds may
# share one host directory when they are built one after another.
# TOVMIR_LEXGEN, TOVMIR_AUTOACCENTGEN and TOVMIR_TABLEGEN name one program
# directly instead.
set(TOVMIR_LEXGEN "" CACHE FILEPATH "lexgen executable for the build host (overrides the host build)")
set(TOVMIR_AUTOACCENTGEN "" CACHE FILEPATH "autoaccentgen executable for the build host (overrides the host build)")
set(TOVMIR_TABLEGEN "" CACHE FILEPATH "tablegen executable for the build host (overrides the host build)")
set(TOVMIR_HOST_BUILD_DIR "" CACHE PATH "Cross builds: build directory for the build host (default <build>/host)")
set(TOVMIR_HOST_CMAKE_ARGS "" CACHE STRING "Cross builds: extra arguments for configuring the host build")

# Host programs: target name and place in a build directory.
set(tovmir_host_programs lexgen tools/lexgen/lexgen autoaccentgen tools/autoaccentgen/autoaccentgen
    tablegen tools/tablegen/tablegen)
if(TOVMIR_TESTS)
  list(APPEND tovmir_host_programs tovmir_synth_check tools/cross/tovmir_synth_check)
endif()

if(CMAKE_CROSSCOMPILING)
  if(TOVMIR_HOST_BUILD_DIR)
    get_filename_component(TOVMIR_HOST_DIR ${TOVMIR_HOST_BUILD_DIR} ABSOLUTE BASE_DIR ${CMAKE_BINARY_DIR})
  else()
    set(TOVMIR_HOST_DIR ${CMAKE_BINARY_DIR}/host)
  endif()
  if(NOT EXISTS ${TOVMIR_HOST_DIR}/CMakeCache.txt)
    message(STATUS "Configuring the host build in ${TOVMIR_HOST_DIR}")
    set(make_program "")
    if(CMAKE_MAKE_PROGRAM)
      set(make_program -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
    endif()
    # The compiler variables of a cross environment name the target's
    # compilers; the host build takes the host's defaults.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS
              --unset=LDFLAGS --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH
              ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${TOVMIR_HOST_DIR} -G ${CMAKE_GENERATOR}
              ${make_program} -DCMAKE_BUILD_TYPE=Release -DTOVMIR_TESTS=OFF -DTOVMIR_BENCH=OFF
              -DTOVMIR_DEFAULT_VOICE=OFF ${TOVMIR_HOST_CMAKE_ARGS}
      RESULT_VARIABLE host_rc OUTPUT_QUIET)
    if(NOT host_rc EQUAL 0)
      message(FATAL_ERROR "Configuring the host build in ${TOVMIR_HOST_DIR} failed")
    endif()
  endif()
  set(host_targets "")
  set(host_files "")
  set(i 0)
  list(LENGTH tovmir_host_programs n)
  while(i LESS n)
    list(GET tovmir_host_programs ${i} t)
    math(EXPR i "${i} + 1")
    list(GET tovmir_host_programs ${i} p)
    math(EXPR i "${i} + 1")
    list(APPEND host_targets ${t})
    list(APPEND host_files ${TOVMIR_HOST_DIR}/${p})
  endwhile()
  # One step builds them all, so that two builds never run at once in the
  # host directory.
  add_custom_target(tovmir_host_tools
    COMMAND ${CMAKE_COMMAND} --build ${TOVMIR_HOST_DIR} --target ${host_targets}
    BYPRODUCTS ${host_files}
    COMMENT "Building the host programs in ${TOVMIR_HOST_DIR}"
    USES_TERMINAL VERBATIM)
endif()

# tovmir_host_program(<target> <override> <command var> <depends var>):
# the command that runs host program <target> at build time and what a step
# running it depends on. <override> is the value of its override variable.
function(tovmir_host_program target override command_var depends_var)
  if(override)
    set(${command_var} ${override} PARENT_SCOPE)
    set(${depends_var} ${override} PARENT_SCOPE)
  elseif(CMAKE_CROSSCOMPILING)
    list(FIND tovmir_host_programs ${target} at)
    if(at LESS 0)
      message(FATAL_ERROR "${target} is not a host program")
    endif()
    math(EXPR at "${at} + 1")
    list(GET tovmir_host_programs ${at} p)
    set(${command_var} ${TOVMIR_HOST_DIR}/${p} PARENT_SCOPE)
    set(${depends_var} ${TOVMIR_HOST_DIR}/${p} tovmir_host_tools PARENT_SCOPE)
  else()
    set(${command_var} ${target} PARENT_SCOPE)
    set(${depends_var} ${target} PARENT_SCOPE)
  endif()
endfunction()

# Whether programs built here run on the build host without an emulator
# (what a JVM or a shell started by a test needs).
if(CMAKE_CROSSCOMPILING AND (CMAKE_CROSSCOMPILING_EMULATOR OR NOT CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
  set(TOVMIR_TARGET_RUNS_ON_HOST OFF)
else()
  set(TOVMIR_TARGET_RUNS_ON_HOST ON)
endif()
