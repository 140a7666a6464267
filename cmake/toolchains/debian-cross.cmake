# Shared part of the Debian cross toolchains: the including file sets
# TOVMIR_TRIPLET (the GNU triplet of the cross compiler), CMAKE_SYSTEM_PROCESSOR
# and, for targets the build host cannot run, TOVMIR_QEMU (the qemu-user
# program that runs them) and TOVMIR_QEMU_CPU (the processor it emulates).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TOVMIR_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TOVMIR_TRIPLET}-g++)

# Libraries and headers come from the target's tree only, programs from the
# host; pkg-config sees only the target's .pc files, so host-only libraries
# (espeak-ng, ICU, GoogleTest) are not mistaken for the target's.
if(IS_DIRECTORY /usr/${TOVMIR_TRIPLET})
  set(CMAKE_FIND_ROOT_PATH /usr/${TOVMIR_TRIPLET})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TOVMIR_TRIPLET}/pkgconfig:/usr/${TOVMIR_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Tests and other target programs run under qemu-user with the target's
# libraries.
if(TOVMIR_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVMIR_QEMU} -L /usr/${TOVMIR_TRIPLET})
  if(TOVMIR_QEMU_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${TOVMIR_QEMU_CPU})
  endif()
endif()
