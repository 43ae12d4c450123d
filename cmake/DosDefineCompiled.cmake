# Enumerators' values from the build's own compiler, for
# dosdefine_enum_constants() and dosdefine_constgen(... CHECK). Per header
# and configuration, CMake itself compiles twice with the build's compiler
# for the target, and nothing built is run. The chain, with no cmake start in
# it:
#
# 1. constgen-probe prepare: INPUT's bytes for constgen, the source that
#    includes INPUT itself, and INPUT's stamp;
# 2. an object library preprocesses that source (-E);
# 3. constgen-probe values: the one scan of the result; writes the values'
#    source and the list of the enumerations;
# 4. a second object library compiles the values' source;
# 5. constgen-probe define (or check) reads the list and the object.
#
# Every file of the chain has a name of its OUTPUT's and configuration's own,
# so that no compiler option that writes beside its input (-save-temps) can
# mix two headers up; the values in the object carry the same identity,
# which step 5 checks. Both compiles are -w: the user's warnings are for the
# project's own compiles, and a warning made an error must not fail these.
#
# The libraries are made at the end of the top folder, when every target WITH
# may name exists; the last step is made at once, in the caller's folder, so
# that a target there that lists OUTPUT gets it made.

# Adds the chain for INPUT and sets, in the caller's scope:
#   compiled_probe      the command line of constgen-probe
#   compiled_stamp, compiled_list, compiled_object   the files define and check read
#   compiled_snapshot   the text constgen converts (with snapshot set)
#   compiled_depends    what the last step depends on
# `option` is the caller's name of LANGUAGE, `with_option` that of WITH.
function(_dosdefine_add_compiles caller input output language option with with_option extra_depends snapshot
         constants)
    _dosdefine_find_program(constgen-probe probe probe_depends)
    foreach(compiler IN ITEMS C CXX)
        if(CMAKE_${compiler}_COMPILER_ID AND NOT CMAKE_${compiler}_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
            message(FATAL_ERROR "${caller}: the compiler's values need GCC or Clang, not "
                                "${CMAKE_${compiler}_COMPILER_ID}: the preprocessing is -E, which it can't write "
                                "where an object goes")
        endif()
    endforeach()
    get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(multi AND NOT output MATCHES [[\$<CONFIG>]])
        cmake_path(GET output FILENAME name)
        message(FATAL_ERROR "${caller}: with a multi-config generator each configuration has values of its own, "
                            "so OUTPUT must name a file for each: put $<CONFIG> in it (\"$<CONFIG>/${name}\", say), "
                            "and list that name among the sources of the targets that use it.")
    endif()
    if(language AND NOT language MATCHES "^(C|CXX)$")
        message(FATAL_ERROR "${caller}: ${option} is C or CXX, not \"${language}\"")
    endif()

    string(MD5 key "${output}")
    string(SUBSTRING "${key}" 0 12 key)
    cmake_path(GET output FILENAME output_name)
    string(MAKE_C_IDENTIFIER "${output_name}" safe_name)
    set(prefix dosdefine_${safe_name}_${key})
    set(work "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/dosdefine/${safe_name}-${key}")
    # The configuration is in every file's own name; a single-config build
    # without one names none.
    set(stem "${work}/${safe_name}-${key}$<$<BOOL:$<CONFIG>>:-$<CONFIG>>")

    cmake_language(EVAL CODE "
        cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==] CALL _dosdefine_make_chain
            [==[${caller}]==] [==[${input}]==] [==[${output}]==] [==[${language}]==] [==[${option}]==]
            [==[${with}]==] [==[${with_option}]==] [==[${extra_depends}]==] [==[${snapshot}]==]
            [==[${prefix}]==] [==[${stem}]==] [==[${probe}]==] [==[${probe_depends}]==] [==[${constants}]==])")

    set(object "$<TARGET_OBJECTS:${prefix}_values>")
    set(compiled_probe "${probe}" PARENT_SCOPE)
    # Each file by itself: a "[" in INPUT's name would join a list's elements.
    set(compiled_stamp "${stem}.stamp" PARENT_SCOPE)
    set(compiled_list "${stem}.list" PARENT_SCOPE)
    set(compiled_object "${object}" PARENT_SCOPE)
    set(compiled_snapshot "${stem}.import.o" PARENT_SCOPE)
    # The list, the stamp and the snapshot come with the values' object, which
    # the last step depends on (and on INPUT): a dependency on the files
    # themselves would put their rules into a TARGET of this folder, whose
    # list of sources a "[" in OUTPUT's name breaks.
    set(compiled_depends ${prefix}_values "${object}" ${probe_depends} PARENT_SCOPE)
endfunction()

# The language of the compiles: LANGUAGE as given; else C++ for a C++
# header's suffix, or for WITH's target when it compiles only C++; else C
# when the project enables it, else C++.
function(_dosdefine_chain_language caller input language option with with_option result_var)
    get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
    set(reason "${option} ${language}")
    if(NOT language)
        cmake_path(GET input EXTENSION LAST_ONLY suffix)
        # The suffixes that make a header C++.
        if(suffix MATCHES [[^\.(hpp|hh|hxx|H|h\+\+|hp|tcc|ipp)$]])
            set(language CXX)
            set(reason "INPUT's suffix ${suffix}")
        elseif(with AND TARGET "${with}")
            get_target_property(sources "${with}" SOURCES)
            set(only_cxx FALSE)
            foreach(source IN LISTS sources)
                if(source MATCHES [[\.(cpp|cc|cxx|C|c\+\+)$]])
                    set(only_cxx TRUE)
                elseif(source MATCHES [[\.c$]])
                    set(only_cxx FALSE)
                    break()
                endif()
            endforeach()
            if(only_cxx)
                set(language CXX)
                set(reason "${with_option} ${with}, which compiles only C++,")
            endif()
        endif()
    endif()
    if(NOT language)
        if("C" IN_LIST enabled)
            set(language C)
        elseif("CXX" IN_LIST enabled)
            set(language CXX)
        else()
            message(FATAL_ERROR "${caller}: the compiler's values need C or C++, and this project enables neither")
        endif()
    elseif(NOT language IN_LIST enabled)
        message(FATAL_ERROR "${caller}: ${reason} asks for ${language}, which this project does not enable: "
                            "enable_language(${language}), or give ${option} C or CXX")
    endif()
    set(${result_var} ${language} PARENT_SCOPE)
endfunction()

# Deferred to the end of the top folder: the libraries of the two compiles
# and the steps that feed them.
function(_dosdefine_make_chain caller input output language option with with_option extra_depends snapshot prefix
         stem probe probe_depends constants)
    if(with)
        if(NOT TARGET "${with}")
            message(FATAL_ERROR "${caller}: ${with_option} names \"${with}\", which is no target of this project")
        endif()
        get_target_property(aliased "${with}" ALIASED_TARGET)
        if(aliased)
            set(with "${aliased}")
        endif()
    endif()
    _dosdefine_chain_language(${caller} "${input}" "${language}" ${option} "${with}" ${with_option} language)
    if(language STREQUAL "C")
        set(probe_language c)
        set(suffix c)
    else()
        set(probe_language c++)
        set(suffix cpp)
    endif()

    set(prepared "${stem}.stamp" "${stem}.pre.${suffix}")
    set(snapshot_operands "")
    if(snapshot)
        list(APPEND prepared "${stem}.import.o")
        set(snapshot_operands --snapshot "${stem}.import.o")
    endif()
    # Constants instead of enumerations: their array is in the preprocessing
    # source, and the scan is not needed.
    set(constants_operands "")
    set(identity "${output}|$<CONFIG>")
    if(constants)
        set(constants_operands --constants "${constants}")
        list(APPEND snapshot_operands ${constants_operands} --identity "${identity}")
    endif()
    cmake_path(GET input FILENAME input_name)
    add_custom_command(
        OUTPUT ${prepared}
        COMMAND ${probe} prepare --input "${input}" --stamp "${stem}.stamp" --source "${stem}.pre.${suffix}"
                ${snapshot_operands}
        DEPENDS "${input}" ${constants} ${probe_depends} ${extra_depends}
        COMMENT "Reading ${input_name} for the compiler"
        VERBATIM)

    # The preprocessing: its "object" is the preprocessor's output.
    add_library(${prefix}_pre OBJECT "${stem}.pre.${suffix}")
    target_compile_options(${prefix}_pre PRIVATE -E)
    set(preprocessed "$<TARGET_OBJECTS:${prefix}_pre>")
    add_custom_command(
        # The list first: it is written at every run, so that make, which
        # has no restat, sees the step done when the source was left alone.
        OUTPUT "${stem}.list" "${stem}.values.${suffix}"
        COMMAND ${probe} values --language ${probe_language} --input "${input}" --preprocessed "${preprocessed}"
                --identity "${identity}" --source "${stem}.values.${suffix}" --list "${stem}.list"
                --stamp "${stem}.stamp" ${constants_operands}
        DEPENDS ${prefix}_pre "${preprocessed}" ${constants} ${probe_depends}
        COMMENT "Finding the enumerations of ${input_name}"
        VERBATIM)
    add_library(${prefix}_values OBJECT "${stem}.values.${suffix}")
    # The values' source is preprocessed text: the header is read once. The
    # values must stand in the object as data: no link-time optimiser's
    # form, whatever the project's defaults ask.
    if(language STREQUAL "C")
        target_compile_options(${prefix}_values PRIVATE -x cpp-output -fno-lto)
    else()
        target_compile_options(${prefix}_values PRIVATE -x c++-cpp-output -fno-lto)
    endif()

    _dosdefine_lend_settings("${with}" ${language} ${prefix}_pre ${prefix}_values)
    # INPUT's neighbours are found for #include "..." only, after the folder
    # of the file that includes them and never ahead of <...>.
    cmake_path(GET input PARENT_PATH input_folder)
    foreach(library ${prefix}_pre ${prefix}_values)
        # After the lent options, so that they win: no warning of the user's
        # (nor one made an error) is for these compiles.
        target_compile_options(${library} PRIVATE "-iquote${input_folder}" -w)
        set_target_properties(${library} PROPERTIES
            EXCLUDE_FROM_ALL TRUE
            INTERPROCEDURAL_OPTIMIZATION OFF
            UNITY_BUILD OFF
            EXPORT_COMPILE_COMMANDS OFF
            ${language}_CLANG_TIDY ""
            ${language}_CPPCHECK ""
            ${language}_CPPLINT ""
            ${language}_INCLUDE_WHAT_YOU_USE "")
    endforeach()
endfunction()

# The settings of `with`, as that target is compiled (or, for an INTERFACE or
# IMPORTED library, as it gives them to the targets that link it): include
# folders, definitions, options, the link libraries' usage requirements
# (which keeps their SYSTEM and IMPORTED folders system folders), and the
# language standard with its extensions. A non-INTERFACE target's own
# SYSTEM folders come as plain ones: CMake 3.25 does not tell them apart.
function(_dosdefine_lend_settings with language)
    if(NOT with)
        return()
    endif()
    get_target_property(type "${with}" TYPE)
    get_target_property(imported "${with}" IMPORTED)
    foreach(library IN LISTS ARGN)
        if(type STREQUAL "INTERFACE_LIBRARY" OR imported)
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
