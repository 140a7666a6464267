# 32-bit ARM Linux, hard-float (the armeabi-v7a ABI's processor): Debian's
# g++-arm-linux-gnueabihf, programs run under qemu-arm.
set(TOVMIR_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TOVMIR_QEMU qemu-arm)
# ARMv7-A with VFPv4 and NEON, what armeabi-v7a devices have.
set(TOVMIR_QEMU_CPU cortex-a15)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
