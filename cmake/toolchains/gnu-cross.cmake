# What the cross tool chains of Debian's g++-<triple> packages share, for a
# toolchain file that sets CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR and
# cross_triple, then includes this: the compilers <triple>-gcc and
# <triple>-g++, and /usr/<triple> as the root of the target's libraries and
# headers (programs are the build machine's).
set(CMAKE_C_COMPILER ${cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
