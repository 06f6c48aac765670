# Cross build for 64-bit ARM Linux with Debian's aarch64-linux-gnu toolchain and the multiarch
# :arm64 libraries (scripts/install-deps arm64); test binaries run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DC_TARGET_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${DC_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DC_TARGET_TRIPLET}-g++)

# The libraries live beside the native ones, under /usr/lib/aarch64-linux-gnu; the headers are
# shared in /usr/include. The library architecture makes find_library, find_package's config
# search and FindGTest look in the arm64 folders; the native ones are kept out so a missing
# arm64 package fails the configure instead of linking an x86-64 library.
set(CMAKE_LIBRARY_ARCHITECTURE ${DC_TARGET_TRIPLET})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
                      /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads only the arm64 package files (and the arch-independent ones).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${DC_TARGET_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# ctest and gtest_discover_tests run the test binaries through the emulator. No -L prefix: the
# :arm64 packages put the dynamic loader at /lib/ld-linux-aarch64.so.1 and the libraries in
# the loader's own multiarch folders, and a prefix of the cross toolchain's /usr/aarch64-linux-gnu
# makes every pthread_create spin.
find_program(DC_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DC_QEMU_AARCH64})
