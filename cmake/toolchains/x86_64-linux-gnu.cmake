# 64-bit x86 Linux built as a cross target with the host's own compiler: it
# runs natively, but takes the same cross path as the other targets (tools
# from a host build directory, GoogleTest built from source).
set(TOVMIR_TRIPLET x86_64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
