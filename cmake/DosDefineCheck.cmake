# The configure half of dosdefine_constgen(... CHECK): which compiler checks
# constgen's constants, with which settings. The build half, which writes the
# probe and compiles it, is DosDefineCheckStep.cmake.
#
# The settings are written by file(GENERATE) at the end of the calling
# folder, so that the toolchain's flags as they stand then, and a CHECK_WITH
# target's settings however and whenever they were added (generator
# expressions such as $<COMPILE_LANGUAGE:C> included), are the ones used.

set(_dosdefine_check_step "${CMAKE_CURRENT_LIST_DIR}/DosDefineCheckStep.cmake")

# Sets `arguments_var` to what the build step needs for the check, and
# `depends_var` to what the check depends on beyond INPUT and constgen.
function(_dosdefine_check_arguments work check_with language arguments_var depends_var)
    get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(language)
        if(NOT language MATCHES "^(C|CXX)$")
            message(FATAL_ERROR "dosdefine_constgen: CHECK_LANGUAGE is C or CXX, not \"${language}\"")
        endif()
        if(NOT language IN_LIST enabled)
            message(FATAL_ERROR "dosdefine_constgen: CHECK_LANGUAGE ${language} is not enabled in this project")
        endif()
    elseif("C" IN_LIST enabled)
        set(language C)
    elseif("CXX" IN_LIST enabled)
        set(language CXX)
    else()
        message(FATAL_ERROR "dosdefine_constgen: the check compiles C or C++, and this project enables neither")
    endif()
    if(NOT CMAKE_${language}_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
        message(FATAL_ERROR "dosdefine_constgen: the check needs GCC or Clang, not ${CMAKE_${language}_COMPILER_ID}")
    endif()
    _dosdefine_find_program(constgen-probe probe probe_depends)

    if(check_with)
        # One file per language that the target's settings are evaluated for.
        set(generated "${work}-check-$<CONFIG>-$<COMPILE_LANGUAGE>.cmake")
        set(settings "${work}-check-$<CONFIG>-${language}.cmake")
    else()
        set(generated "${work}-check-$<CONFIG>.cmake")
        set(settings "${generated}")
    endif()
    cmake_language(EVAL CODE "
        cmake_language(DEFER CALL _dosdefine_write_check_settings
                       [==[${generated}]==] [==[${language}]==] [==[${check_with}]==])")

    set(${arguments_var} "-DDOSDEFINE_CHECK_SETTINGS=${settings}" "-DDOSDEFINE_PROBE=${probe}"
        "-DDOSDEFINE_DEPFILE=${work}.d" PARENT_SCOPE)
    set(${depends_var} ${probe_depends} "${_dosdefine_check_step}" PARENT_SCOPE)
endfunction()

# The settings file: a script that sets check_* variables for the build step.
function(_dosdefine_write_check_settings file language target)
    set(lang ${language})
    string(CONCAT content
        "set(check_language ${lang})\n"
        "set(check_compiler_id ${CMAKE_${lang}_COMPILER_ID})\n"
        "set(check_compiler [==[${CMAKE_${lang}_COMPILER}]==] ${CMAKE_${lang}_COMPILER_ARG1})\n"
        "set(check_flags [==[${CMAKE_${lang}_FLAGS}]==])\n"
        "set(check_config [==[$<CONFIG>]==])\n")
    if(CMAKE_CONFIGURATION_TYPES)
        set(configs ${CMAKE_CONFIGURATION_TYPES})
    else()
        set(configs ${CMAKE_BUILD_TYPE})
    endif()
    foreach(config IN LISTS configs)
        string(TOUPPER "${config}" config)
        string(APPEND content "set(check_flags_${config} [==[${CMAKE_${lang}_FLAGS_${config}}]==])\n")
    endforeach()

    # What the toolchain tells the compiler beyond its flags.
    set(toolchain "")
    if(CMAKE_SYSROOT_COMPILE)
        list(APPEND toolchain "--sysroot=${CMAKE_SYSROOT_COMPILE}")
    elseif(CMAKE_SYSROOT)
        list(APPEND toolchain "--sysroot=${CMAKE_SYSROOT}")
    endif()
    if(CMAKE_${lang}_COMPILER_TARGET AND CMAKE_${lang}_COMPILER_ID MATCHES "Clang")
        list(APPEND toolchain "--target=${CMAKE_${lang}_COMPILER_TARGET}")
    endif()
    if(CMAKE_${lang}_COMPILER_EXTERNAL_TOOLCHAIN AND CMAKE_${lang}_COMPILER_ID MATCHES "Clang")
        list(APPEND toolchain "--gcc-toolchain=${CMAKE_${lang}_COMPILER_EXTERNAL_TOOLCHAIN}")
    endif()
    if(APPLE AND CMAKE_OSX_SYSROOT)
        list(APPEND toolchain -isysroot "${CMAKE_OSX_SYSROOT}")
    endif()
    string(APPEND content "set(check_toolchain [==[${toolchain}]==])\n")

    # The options that select a language standard, as CMake gives them.
    string(APPEND content "set(check_default_standard [==[${CMAKE_${lang}_STANDARD_COMPUTED_DEFAULT}]==])\n")
    foreach(standard 90 98 99 11 14 17 20 23 26)
        foreach(kind STANDARD EXTENSION)
            set(option "${CMAKE_${lang}${standard}_${kind}_COMPILE_OPTION}")
            string(APPEND content "set(check_${kind}_${standard} [==[${option}]==])\n")
        endforeach()
    endforeach()

    if(target)
        # An INTERFACE library is compiled with nothing: what it gives the
        # targets that link it is what its headers need.
        set(t "${target}")
        set(interface "$<STREQUAL:$<TARGET_PROPERTY:${t},TYPE>,INTERFACE_LIBRARY>")
        foreach(pair includes:INCLUDE_DIRECTORIES definitions:COMPILE_DEFINITIONS options:COMPILE_OPTIONS
                     features:COMPILE_FEATURES)
            string(REPLACE ":" ";" pair "${pair}")
            list(GET pair 0 name)
            list(GET pair 1 property)
            string(APPEND content "set(check_${name} [==[$<IF:${interface},"
                   "$<TARGET_PROPERTY:${t},INTERFACE_${property}>,$<TARGET_PROPERTY:${t},${property}>>]==])\n")
        endforeach()
        string(APPEND content
            "set(check_standard [==[$<$<NOT:${interface}>:$<TARGET_PROPERTY:${t},${lang}_STANDARD>>]==])\n"
            "set(check_extensions [==[$<TARGET_PROPERTY:${t},${lang}_EXTENSIONS>]==])\n")
        file(GENERATE OUTPUT "${file}" CONTENT "${content}" TARGET "${t}")
    else()
        file(GENERATE OUTPUT "${file}" CONTENT "${content}")
    endif()
endfunction()
