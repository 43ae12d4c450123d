# The hardening that Debian's own builds apply, for everything this tree
# builds (on dosdefine_settings), where the compiler and linker take it: the stack protector,
# fortified C library calls (in optimised builds: the checks need the
# optimiser), position-independent executables, and full RELRO (-z relro
# -z now). On MinGW-w64 only what links statically: the stack protector and
# the fortified calls come from libssp, which as a DLL the programs would
# need beside them.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(DOSDEFINE_HARDEN "Build with the stack protector, fortified calls, PIE and full RELRO" ON)

if(DOSDEFINE_HARDEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND (NOT MINGW OR dosdefine_static_runtime))
    check_cxx_compiler_flag(-fstack-protector-strong DOSDEFINE_HAS_STACK_PROTECTOR)
    if(DOSDEFINE_HAS_STACK_PROTECTOR)
        # At the link too: there MinGW's driver adds libssp.
        target_compile_options(dosdefine_settings INTERFACE -fstack-protector-strong)
        target_link_options(dosdefine_settings INTERFACE -fstack-protector-strong)
    endif()
    # Undefined first: some compilers define it already, at another level.
    target_compile_options(dosdefine_settings INTERFACE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    if(NOT WIN32 AND NOT APPLE)
        check_pie_supported(LANGUAGES CXX)
        set_property(TARGET dosdefine_settings PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
        check_linker_flag(CXX "LINKER:-z,relro,-z,now" DOSDEFINE_HAS_FULL_RELRO)
        if(DOSDEFINE_HAS_FULL_RELRO)
            target_link_options(dosdefine_settings INTERFACE "LINKER:-z,relro,-z,now")
        endif()
    endif()
endif()
