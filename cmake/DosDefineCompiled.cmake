# Enumerators' values from the build's own compiler, for
# dosdefine_enum_constants() and dosdefine_constgen(... CHECK). Per header,
# CMake itself compiles twice with the build's compiler for the target, and
# nothing built is run:
#
# 1. constgen-probe prepare: INPUT's text as constgen reads it, and a source
#    that includes it;
# 2. an object library preprocesses that source (-E), with the settings lent
#    by WITH's target;
# 3. constgen-probe values: finds INPUT's enumerations in the result and
#    writes a source whose object holds their values as text;
# 4. a second object library compiles it, with the same settings;
# 5. the build step (DosDefineGenerate.cmake) runs constgen-probe define or
#    check on both results.
#
# Both compiles go through DosDefineCompileStep.cmake, which fails them with
# a line naming INPUT and OUTPUT and removes OUTPUT.



# The language of the compiles: LANGUAGE as given, else C when the project
# enables C, else C++.
function(_dosdefine_compiled_language caller option language result_var)
    get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(language)
        if(NOT language MATCHES "^(C|CXX)$")
            message(FATAL_ERROR "${caller}: ${option} is C or CXX, not \"${language}\"")
        endif()
        if(NOT language IN_LIST enabled)
            message(FATAL_ERROR "${caller}: ${option} ${language} is not enabled in this project")
        endif()
    elseif("C" IN_LIST enabled)
        set(language C)
    elseif("CXX" IN_LIST enabled)
        set(language CXX)
    else()
        message(FATAL_ERROR "${caller}: the compiler's values need C or C++, and this project enables neither")
    endif()
    if(NOT CMAKE_${language}_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
        message(FATAL_ERROR "${caller}: the compiler's values need GCC or Clang, "
                            "not ${CMAKE_${language}_COMPILER_ID}")
    endif()
    set(${result_var} ${language} PARENT_SCOPE)
endfunction()

# A command line as one argument of add_custom_command(COMMAND "-DX=...").
function(_dosdefine_one_argument list result_var)
    string(REPLACE ";" "$<SEMICOLON>" joined "${list}")
    set(${result_var} "${joined}" PARENT_SCOPE)
endfunction()

# Adds the two compiles for INPUT and sets, in the caller's scope:
#   compiled_arguments  what the build step needs (-D... for DosDefineGenerate.cmake)
#   compiled_depends    what the build step depends on
#   compiled_language   C or CXX
function(_dosdefine_add_compiles caller work input output language with extra_depends)
    if(caller STREQUAL "dosdefine_constgen")
        set(with_option CHECK_WITH)
    else()
        set(with_option WITH)
    endif()
    set(_dosdefine_compile_step "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/DosDefineCompileStep.cmake")
    _dosdefine_compiled_language(${caller} "${with_option}" "${language}" language)
    _dosdefine_find_program(constgen-probe probe probe_depends)
    if(language STREQUAL "C")
        set(probe_language c)
        set(suffix c)
    else()
        set(probe_language c++)
        set(suffix cpp)
    endif()
    string(MD5 key "${output}")
    string(SUBSTRING "${key}" 0 12 key)
    cmake_path(GET output FILENAME output_name)
    string(MAKE_C_IDENTIFIER "${output_name}" target_name)
    set(prefix dosdefine_${target_name}_${key})

    set(header "${work}/header.${suffix}")
    set(names "${work}/names.cmake")
    # One per configuration: a multi-config generator's configurations each
    # keep theirs, and changing configuration makes nothing again.
    set(values "${work}/values-$<CONFIG>.${suffix}")
    add_custom_command(
        OUTPUT "${header}" "${work}/text/input.h" "${work}/import.o" "${work}/names.cmake"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}/text"
        COMMAND "${CMAKE_COMMAND}" "-DDOSDEFINE_NAMES=${names}" "-DDOSDEFINE_INPUT=${input}"
                "-DDOSDEFINE_OUTPUT=${output}" "-DDOSDEFINE_CALLER=${caller}" "-DDOSDEFINE_WITH_OPTION=${with_option}"
                -P "${_dosdefine_compile_step}"
        COMMAND ${probe} prepare ${probe_language} "${input}" "${work}"
        DEPENDS "${input}" ${probe_depends} "${_dosdefine_compile_step}" ${extra_depends}
        COMMENT "Reading ${input} for the compiler"
        VERBATIM)

    # The names reach the launcher in a file, which the first step writes: in
    # the launcher's list, a "[" of a name would join it to the arguments
    # behind it.
    set(launcher "${CMAKE_COMMAND}" "-DDOSDEFINE_NAMES=${names}" -P "${_dosdefine_compile_step}" --)

    # The preprocessing: its "object" is the preprocessor's output.
    add_library(${prefix}_preprocessed OBJECT "${header}" "${work}/text/input.h")
    target_compile_options(${prefix}_preprocessed PRIVATE -E)
    add_library(${prefix}_values OBJECT "${values}")
    # The values must stand in the object as data: no link-time optimiser's
    # form, whatever the lent options or the project's defaults ask.
    target_compile_options(${prefix}_values PRIVATE -fno-lto)
    # INPUT's neighbours are found for #include "..." only, after the
    # folder of the file that includes them and never ahead of <...>.
    cmake_path(GET input PARENT_PATH input_folder)
    foreach(library ${prefix}_preprocessed ${prefix}_values)
        target_compile_options(${library} PRIVATE "-iquote${input_folder}")
        set_target_properties(${library} PROPERTIES
            EXCLUDE_FROM_ALL TRUE
            INTERPROCEDURAL_OPTIMIZATION OFF
            ${language}_COMPILER_LAUNCHER "${launcher}"
            UNITY_BUILD OFF)
    endforeach()
    set_source_files_properties("${header}" PROPERTIES LANGUAGE ${language})

    set(preprocessed "$<TARGET_OBJECTS:${prefix}_preprocessed>")
    add_custom_command(
        OUTPUT "${values}"
        COMMAND ${probe} values ${probe_language} "${input}" "${preprocessed}" "${values}"
        DEPENDS ${prefix}_preprocessed "${preprocessed}" ${probe_depends}
        COMMENT "Finding the enumerations of ${input}"
        VERBATIM)

    # WITH's settings are lent at the end of the calling folder, when the
    # target exists and has them all.
    cmake_language(EVAL CODE "
        cmake_language(DEFER CALL _dosdefine_lend_settings [==[${caller}]==] [==[${with}]==] [==[${language}]==]
                       [==[${prefix}_preprocessed]==] [==[${prefix}_values]==])")

    _dosdefine_one_argument("${probe}" probe_argument)
    set(compiled_arguments "-DDOSDEFINE_PROBE=${probe_argument}" "-DDOSDEFINE_PROBE_LANGUAGE=${probe_language}"
        "-DDOSDEFINE_PREPROCESSED=${preprocessed}" "-DDOSDEFINE_VALUES=$<TARGET_OBJECTS:${prefix}_values>"
        "-DDOSDEFINE_SNAPSHOT=${work}/import.o" PARENT_SCOPE)
    set(compiled_depends ${prefix}_values "$<TARGET_OBJECTS:${prefix}_values>" "${preprocessed}" ${probe_depends}
        "${_dosdefine_compile_step}" PARENT_SCOPE)
endfunction()

# The settings of `with`, as that target is compiled (or, for an INTERFACE
# library, as it gives them to the targets that link it): include folders,
# definitions, options, the link libraries' usage requirements (which keeps
# their SYSTEM and IMPORTED folders out of the warnings), and the language
# standard with its extensions.
function(_dosdefine_lend_settings caller with language)
    if(NOT with)
        return()
    endif()
    if(NOT TARGET "${with}")
        message(FATAL_ERROR "${caller}: WITH names \"${with}\", which is no target of this project")
    endif()
    get_target_property(type "${with}" TYPE)
    foreach(library IN LISTS ARGN)
        if(type STREQUAL "INTERFACE_LIBRARY")
            target_link_libraries(${library} PRIVATE "${with}")
            continue()
        endif()
        target_include_directories(${library} PRIVATE "$<TARGET_PROPERTY:${with},INCLUDE_DIRECTORIES>")
        target_compile_definitions(${library} PRIVATE "$<TARGET_PROPERTY:${with},COMPILE_DEFINITIONS>")
        target_compile_options(${library} BEFORE PRIVATE "$<TARGET_PROPERTY:${with},COMPILE_OPTIONS>")
        target_compile_features(${library} PRIVATE "$<TARGET_PROPERTY:${with},COMPILE_FEATURES>")
        target_link_libraries(${library} PRIVATE "$<TARGET_PROPERTY:${with},LINK_LIBRARIES>")
        foreach(property ${language}_STANDARD ${language}_STANDARD_REQUIRED ${language}_EXTENSIONS)
            get_target_property(value "${with}" ${property})
            if(NOT value STREQUAL "value-NOTFOUND")
                set_target_properties(${library} PROPERTIES ${property} "${value}")
            endif()
        endforeach()
    endforeach()
endfunction()
