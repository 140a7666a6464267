# 64-bit ARM Linux (the arm64-v8a ABI's processor): Debian's
# g++-aarch64-linux-gnu, programs run under qemu-aarch64.
set(TOVMIR_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOVMIR_QEMU qemu-aarch64)
# A core of current Android phones (ARMv8.2).
set(TOVMIR_QEMU_CPU cortex-a76)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
