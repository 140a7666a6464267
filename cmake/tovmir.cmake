# tovmir_subsystem(<name> [DEPS lib...] [SOURCES file...])
# Builds the static library tovmir_<name> from the .cpp files of the calling
# folder (or the SOURCES given). A folder with no sources yet becomes an
# interface library, so the tree always configures.
function(tovmir_subsystem name)
  cmake_parse_arguments(TS "" "" "DEPS;SOURCES" ${ARGN})
  if(TS_SOURCES)
    set(srcs ${TS_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(target tovmir_${name})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    target_compile_definitions(${target} PRIVATE TOVMIR_BUILDING=1)
    target_link_libraries(${target} PUBLIC ${TS_DEPS} m)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${TS_DEPS})
  endif()
endfunction()

# Extra compile options of the test programs only (the cross builds compile
# them with less optimization than the libraries they test, to build faster).
set(TOVMIR_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test programs")

# tovmir_test(<dir> LIBS lib...): one GoogleTest executable test_<dir> from
# tests/<dir>/*.cpp. Tests find their fixtures through TOVMIR_SOURCE_DIR and
# the generated text-normalization directory through TOVMIR_TEXTNORM_DATA_DIR.
function(tovmir_test dir)
  cmake_parse_arguments(TT "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${dir} ${srcs})
  target_link_libraries(test_${dir} PRIVATE ${TT_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_options(test_${dir} PRIVATE ${TOVMIR_TEST_COMPILE_OPTIONS})
  target_compile_definitions(test_${dir} PRIVATE
    TOVMIR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TOVMIR_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    TOVMIR_TEXTNORM_DATA_DIR="${TOVMIR_TEXTNORM_DATA_DIR}")
  # Under an emulator, tests leave out what it cannot do: a death test's
  # child never ends under qemu-user, and its i386 emulation never starts a
  # second thread.
  if(DEFINED TOVMIR_TARGET_RUNS_ON_HOST AND NOT TOVMIR_TARGET_RUNS_ON_HOST)
    target_compile_definitions(test_${dir} PRIVATE TOVMIR_TESTS_EMULATED=1)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
      target_compile_definitions(test_${dir} PRIVATE TOVMIR_TESTS_NO_THREADS=1)
    endif()
  endif()
  add_dependencies(test_${dir} tovmir_textnorm_data)
  gtest_discover_tests(test_${dir} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# tovmir_bench(<file.cpp> LIBS lib...): one Google Benchmark executable.
function(tovmir_bench file)
  cmake_parse_arguments(TB "" "" "LIBS" ${ARGN})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(${stem} ${file})
  target_link_libraries(${stem} PRIVATE ${TB_LIBS} benchmark::benchmark Threads::Threads)
  target_compile_definitions(${stem} PRIVATE TOVMIR_TEXTNORM_DATA_DIR="${TOVMIR_TEXTNORM_DATA_DIR}")
  add_dependencies(${stem} tovmir_textnorm_data)
endfunction()
