# 32-bit x86 Linux: Debian's g++-i686-linux-gnu, programs run under
# qemu-i386. Like Android's x86 ABI, floating point is done in SSE registers:
# the default x87 unit keeps intermediates in 80 bits, which would make the
# signal processing round differently from every other target.
set(TOVMIR_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOVMIR_QEMU qemu-i386)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
