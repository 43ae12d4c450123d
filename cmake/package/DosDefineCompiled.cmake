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
# Where the build machine has a shell, each compile runs under one that adds,
# when it fails, a line naming INPUT and OUTPUT and what WITH lends.
#
# The libraries are made at the end of WITH's own folder (see
# _dosdefine_place_chain), with WITH's settings; the last step is made at
# once, in the caller's folder, so that a target there that lists OUTPUT gets
# it made. When WITH is a target this project compiles, the last step also
# writes a source that WITH compiles, which holds every value against the
# program's own compile.

# Adds the chain for INPUT and sets, for the last step, under the prefix
# `out` the caller names:
#   <out>_PROBE      the command line of constgen-probe
#   <out>_STAMP, <out>_LIST, <out>_OBJECT   the files define and check read
#   <out>_SNAPSHOT   the text constgen converts (with SNAPSHOT)
#   <out>_VERIFY     the source of the program's own check (with VERIFY)
#   <out>_KEY        OUTPUT's key (_dosdefine_output_key), the chain's targets' start
#   <out>_DEPENDS    what the last step depends on
# OF_LANGUAGE and OF_WITH are the call's LANGUAGE and WITH, LANGUAGE_OPTION
# and WITH_OPTION the names the caller gives them (CHECK_WITH...).
function(_dosdefine_add_compiles out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SNAPSHOT;VERIFY"
                          "CALLER;INPUT;OUTPUT;OF_LANGUAGE;LANGUAGE_OPTION;OF_WITH;WITH_OPTION;CONSTANTS_FILE"
                          "DEPENDS")
    set(caller ${arg_CALLER})
    set(output "${arg_OUTPUT}")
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
    if(arg_OF_LANGUAGE AND NOT arg_OF_LANGUAGE MATCHES "^(C|CXX)$")
        message(FATAL_ERROR "${caller}: ${arg_LANGUAGE_OPTION} is C or CXX, not \"${arg_OF_LANGUAGE}\"")
    endif()

    _dosdefine_output_key(key "${output}")
    set(prefix ${key_KEY})
    # The configuration is in every file's own name; a single-config build
    # without one names none.
    set(stem "${key_FOLDER}/${key_NAME}$<$<BOOL:$<CONFIG>>:-$<CONFIG>>")

    # What the libraries need, kept under the chain's own name: a deferred
    # call would read its arguments' variables only when it runs.
    set(input "${arg_INPUT}")
    set(language "${arg_OF_LANGUAGE}")
    set(option ${arg_LANGUAGE_OPTION})
    set(with "${arg_OF_WITH}")
    set(with_option ${arg_WITH_OPTION})
    set(extra_depends "${arg_DEPENDS}")
    set(snapshot ${arg_SNAPSHOT})
    set(constants "${arg_CONSTANTS_FILE}")
    set(verify ${arg_VERIFY})
    foreach(field caller input output language option with with_option extra_depends snapshot stem probe
                  probe_depends constants verify)
        set_property(GLOBAL PROPERTY _${prefix}_${field} "${${field}}")
    endforeach()
    set_property(GLOBAL PROPERTY _${prefix}_called_in "${CMAKE_CURRENT_SOURCE_DIR}")
    # (A deferred call's arguments are read when it runs: the key is spelt out.)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _dosdefine_place_chain ${prefix})")

    set(object "$<TARGET_OBJECTS:${prefix}_values>")
    set(${out}_PROBE "${probe}" PARENT_SCOPE)
    # Each file by itself: a "[" in INPUT's name would join a list's elements.
    set(${out}_STAMP "${stem}.stamp" PARENT_SCOPE)
    set(${out}_LIST "${stem}.list" PARENT_SCOPE)
    set(${out}_OBJECT "${object}" PARENT_SCOPE)
    set(${out}_SNAPSHOT "${stem}.import.o" PARENT_SCOPE)
    # A suffix of the language as far as the call tells it (a project whose
    # policies are older than CMake 3.20's compiles a source by its suffix
    # alone); the language is set too where the libraries are made, once
    # WITH's is known.
    set(check_suffix c)
    if(arg_OF_LANGUAGE STREQUAL "CXX")
        set(check_suffix cpp)
    elseif(NOT arg_OF_LANGUAGE)
        _dosdefine_chain_language(${caller} "${input}" "" ${option} "${with}" ${with_option} guessed)
        if(guessed STREQUAL "CXX")
            set(check_suffix cpp)
        endif()
    endif()
    set_property(GLOBAL PROPERTY _${prefix}_check "${stem}.check.${check_suffix}")
    set(${out}_VERIFY "${stem}.check.${check_suffix}" PARENT_SCOPE)
    set(${out}_KEY ${prefix} PARENT_SCOPE)
    # The list, the stamp and the snapshot come with the values' object, which
    # the last step depends on (and on INPUT): a dependency on the files
    # themselves would put their rules into a TARGET of this folder, whose
    # list of sources a "[" in OUTPUT's name breaks.
    set(${out}_DEPENDS ${prefix}_values "${object}" ${probe_depends} PARENT_SCOPE)
endfunction()

# A header that continues the search with #include_next must be found as the
# program finds it, through an include folder: included by its full name, it
# would find itself again. Sets `result_var` to the operands that include it
# by its name under the first of WITH's include folders that holds it, or
# to none when INPUT (as it stands at configure time) has no #include_next.
function(_dosdefine_included_as caller input with with_option lends_settings result_var)
    set(${result_var} "" PARENT_SCOPE)
    if(NOT EXISTS "${input}")
        return()
    endif()
    file(STRINGS "${input}" next REGEX "^[ \t]*#[ \t]*include_next" LIMIT_COUNT 1)
    if(NOT next)
        return()
    endif()
    set(folders "")
    if(lends_settings)
        get_target_property(folders "${with}" INCLUDE_DIRECTORIES)
    endif()
    foreach(folder IN LISTS folders)
        if(folder MATCHES [[\$<]] OR NOT IS_ABSOLUTE "${folder}")
            continue()
        endif()
        cmake_path(SET folder NORMALIZE "${folder}/")
        string(LENGTH "${folder}" length)
        string(SUBSTRING "${input}" 0 ${length} head)
        if(head STREQUAL folder)
            string(SUBSTRING "${input}" ${length} -1 name)
            set(${result_var} --include-as "${name}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${caller}: ${input} continues the search with #include_next, which finds the header after "
                        "the include folder the header was found in, as the program finds it: give ${with_option} the "
                        "target whose own include folders hold ${input}'s folder (or one above it).")
endfunction()

# `text` for a printf format: every byte but letters, digits and ", .:/_-"
# as an octal escape, so that no shell, build tool or CMake list reads
# anything in it (a "[" or ";" of a folder's name).
function(_dosdefine_octal_escaped text result_var)
    string(HEX "${text}" hex)
    string(LENGTH "${hex}" length)
    set(escaped "")
    set(i 0)
    while(i LESS length)
        string(SUBSTRING "${hex}" ${i} 2 byte)
        math(EXPR value "0x${byte}")
        string(ASCII ${value} character)
        if(character MATCHES "^[A-Za-z0-9 ,.:/_-]$")
            string(APPEND escaped "${character}")
        else()
            math(EXPR high "${value} / 64")
            math(EXPR middle "(${value} / 8) % 8")
            math(EXPR low "${value} % 8")
            string(APPEND escaped "\\${high}${middle}${low}")
        endif()
        math(EXPR i "${i} + 2")
    endwhile()
    set(${result_var} "${escaped}" PARENT_SCOPE)
endfunction()

# A compile of the chain that fails ends with a line of ours that names INPUT
# and OUTPUT and the way out, after the compiler's own: the compile runs
# under a shell (where the build machine has one) ahead of the user's
# launcher, which is kept.
function(_dosdefine_say_failures caller input output with with_option language)
    if(NOT CMAKE_HOST_UNIX)
        return()
    endif()
    if(with)
        set(way "${with_option} ${with} lends its include folders and definitions")
    else()
        set(way "${with_option} lends a target's include folders and definitions")
    endif()
    string(CONCAT text "${caller}: the compiler's values for ${output} from ${input} failed (see above). A header it "
                       "does not find or a name it lacks may be another target's: ${way}; name the target whose "
                       "compiles have them.")
    _dosdefine_octal_escaped("${text}" message)
    # No ";" in it, which would cut the launcher's list: the compiler's
    # failure runs the printf, whose success "!" makes a failure.
    set(script "\"$@\" || ! printf '${message}\\n' >&2 || exit 1")
    foreach(library IN LISTS ARGN)
        get_target_property(launcher ${library} ${language}_COMPILER_LAUNCHER)
        if(NOT launcher)
            set(launcher "")
        endif()
        set_property(TARGET ${library} PROPERTY ${language}_COMPILER_LAUNCHER sh -c "${script}" sh ${launcher})
    endforeach()
endfunction()

# Whether `target` compiles C++ sources and no C ones, by CMake's own rules
# (and, in <result_var>_MIXED, whether it compiles both):
# a source's LANGUAGE, else its suffix among CMAKE_<LANG>_SOURCE_FILE_EXTENSIONS
# (.CPP, .cppm and .ixx among C++'s).
function(_dosdefine_compiles_only_cxx target result_var)
    get_target_property(sources "${target}" SOURCES)
    get_target_property(target_folder "${target}" SOURCE_DIR)
    set(has_c FALSE)
    set(has_cxx FALSE)
    foreach(source IN LISTS sources)
        if(source MATCHES [[\$<]])
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_folder}")
        get_source_file_property(source_language "${source}" DIRECTORY "${target_folder}" LANGUAGE)
        if(NOT source_language)
            cmake_path(GET source EXTENSION LAST_ONLY suffix)
            string(REGEX REPLACE "^\\." "" suffix "${suffix}")
            if(suffix IN_LIST CMAKE_CXX_SOURCE_FILE_EXTENSIONS)
                set(source_language CXX)
            elseif(suffix IN_LIST CMAKE_C_SOURCE_FILE_EXTENSIONS)
                set(source_language C)
            endif()
        endif()
        if(source_language STREQUAL "CXX")
            set(has_cxx TRUE)
        elseif(source_language STREQUAL "C")
            set(has_c TRUE)
        endif()
    endforeach()
    set(only_cxx FALSE)
    if(has_cxx AND NOT has_c)
        set(only_cxx TRUE)
    endif()
    set(mixed FALSE)
    if(has_cxx AND has_c)
        set(mixed TRUE)
    endif()
    set(${result_var} ${only_cxx} PARENT_SCOPE)
    set(${result_var}_MIXED ${mixed} PARENT_SCOPE)
endfunction()

# The language of the compiles: LANGUAGE as given; else C++ for a C++
# header's suffix, or for WITH's target when it compiles only C++; else C
# when the project enables it, else C++.
function(_dosdefine_chain_language caller input language option with with_option result_var)
    get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
    set(reason "${option} ${language}")
    if(NOT language)
        cmake_path(GET input EXTENSION LAST_ONLY suffix)
        string(TOLOWER "${suffix}" lower_suffix)
        # The suffixes that make a header C++, in either case but .h's.
        if(suffix STREQUAL ".H" OR lower_suffix MATCHES [[^\.(hpp|hh|hxx|h\+\+|hp|tcc|ipp|txx)$]])
            set(language CXX)
            set(reason "INPUT's suffix ${suffix}")
        elseif(with AND TARGET "${with}")
            _dosdefine_compiles_only_cxx("${with}" only_cxx)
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

# Whether `folder` is `below` or one of the folders above it.
function(_dosdefine_is_at_or_above folder below result_var)
    set(${result_var} FALSE PARENT_SCOPE)
    while(below)
        if(below STREQUAL folder)
            set(${result_var} TRUE PARENT_SCOPE)
            return()
        endif()
        get_directory_property(below DIRECTORY "${below}" PARENT_DIRECTORY)
    endwhile()
endfunction()

# The settings a folder gives every target of its own when the build is
# generated, rather than when a target is made: its CMAKE_<LANG>_FLAGS (of
# every configuration) as they stand at its end, and its definitions.
function(_dosdefine_folder_flags folder language result_var)
    set(configurations ${CMAKE_CONFIGURATION_TYPES} ${CMAKE_BUILD_TYPE} Debug Release RelWithDebInfo MinSizeRel)
    set(variables CMAKE_${language}_FLAGS)
    foreach(configuration IN LISTS configurations)
        string(TOUPPER "${configuration}" configuration)
        list(APPEND variables CMAKE_${language}_FLAGS_${configuration})
    endforeach()
    list(REMOVE_DUPLICATES variables)
    set(flags "")
    foreach(variable IN LISTS variables)
        get_directory_property(value DIRECTORY "${folder}" DEFINITION ${variable})
        string(STRIP "${value}" value)
        list(APPEND flags "${variable}=${value}")
    endforeach()
    get_directory_property(value DIRECTORY "${folder}" COMPILE_DEFINITIONS)
    list(APPEND flags "add_compile_definitions()=${value}")
    # The folder's own source and binary folders, which it then gives its
    # targets: never the same as another folder's.
    get_directory_property(value DIRECTORY "${folder}" DEFINITION CMAKE_INCLUDE_CURRENT_DIR)
    if(value)
        list(APPEND flags "CMAKE_INCLUDE_CURRENT_DIR=ON in ${folder}")
    endif()
    set(${result_var} "${flags}" PARENT_SCOPE)
endfunction()

# `folder` as a message names it: relative to the top folder.
function(_dosdefine_shown_folder folder result_var)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${folder}")
    if(relative STREQUAL "")
        set(${result_var} "the top folder" PARENT_SCOPE)
    else()
        set(${result_var} "the folder \"${relative}\"" PARENT_SCOPE)
    endif()
endfunction()

# _dosdefine_place_chain(`prefix`) again at the end of `folder`.
function(_dosdefine_defer_to folder prefix)
    _dosdefine_bracket_argument("${folder}" folder_argument)
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY ${folder_argument} CALL _dosdefine_place_chain ${prefix})")
endfunction()

# Deferred to the end of the calling folder, and from there, while WITH is
# not made yet or is made in a folder above, to the end of the folder above:
# the libraries are made at the end of WITH's own folder, while CMake still
# processes it, so that they get what that folder gives WITH when the build
# is generated (CMAKE_<LANG>_FLAGS[_<CONFIG>], add_definitions(),
# add_compile_definitions()); a folder that is done (a sibling's, a child's)
# must give the same as the folder where they are made. Without WITH, and for
# an INTERFACE or IMPORTED one, they are made at the end of the calling
# folder.
function(_dosdefine_place_chain prefix)
    foreach(field caller input language option with with_option)
        get_property(${field} GLOBAL PROPERTY _${prefix}_${field})
    endforeach()
    set(here "${CMAKE_CURRENT_SOURCE_DIR}")
    get_directory_property(parent PARENT_DIRECTORY)
    if(with)
        if(NOT TARGET "${with}")
            if(parent)
                _dosdefine_defer_to("${parent}" ${prefix})
                return()
            endif()
            message(FATAL_ERROR "${caller}: ${with_option} names \"${with}\", which is no target of this project")
        endif()
        get_target_property(aliased "${with}" ALIASED_TARGET)
        if(aliased)
            set(with "${aliased}")
        endif()
        get_target_property(type "${with}" TYPE)
        get_target_property(imported "${with}" IMPORTED)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(with_folder "${with}" SOURCE_DIR)
            if(NOT with_folder STREQUAL here)
                _dosdefine_is_at_or_above("${with_folder}" "${parent}" above)
                if(above)
                    _dosdefine_defer_to("${parent}" ${prefix})
                    return()
                endif()
                _dosdefine_chain_language(${caller} "${input}" "${language}" ${option} "${with}" ${with_option}
                                          chain_language)
                _dosdefine_folder_flags("${with_folder}" ${chain_language} with_flags)
                _dosdefine_folder_flags("${here}" ${chain_language} here_flags)
                if(NOT with_flags STREQUAL here_flags)
                    set(differences "")
                    foreach(setting IN LISTS with_flags)
                        if(NOT setting IN_LIST here_flags)
                            string(APPEND differences "\n  ${setting} (here: ")
                            string(REGEX REPLACE "=.*" "" variable "${setting}")
                            foreach(other IN LISTS here_flags)
                                if(other MATCHES "^${variable}=(.*)")
                                    string(APPEND differences "\"${CMAKE_MATCH_1}\")")
                                endif()
                            endforeach()
                        endif()
                    endforeach()
                    _dosdefine_shown_folder("${with_folder}" shown_with)
                    _dosdefine_shown_folder("${here}" shown_here)
                    message(FATAL_ERROR "${caller}: ${with_option} ${with} is made in ${shown_with}, whose flags "
                                        "differ from those of ${shown_here}, where the compiles of its values would "
                                        "be made (only at the end of a folder that CMake still processes: the "
                                        "calling one or one above it). Call ${caller}() in the folder of ${with}."
                                        "${differences}")
                endif()
            endif()
        endif()
    endif()
    _dosdefine_make_chain(${prefix} "${with}")
endfunction()

# The libraries of the two compiles and the steps that feed them, made where
# _dosdefine_place_chain() says, with `with` the target WITH resolves to.
function(_dosdefine_make_chain prefix with)
    foreach(field caller input output language option with_option extra_depends snapshot stem probe
                  probe_depends constants verify)
        get_property(${field} GLOBAL PROPERTY _${prefix}_${field})
    endforeach()
    _dosdefine_chain_language(${caller} "${input}" "${language}" ${option} "${with}" ${with_option} chain_language)
    # What the chain can't be sure of is said at configure time: a program
    # of both languages may give its C and its C++ sources other values, and
    # a unity build's sources see the ones before them in their unity file.
    if(with AND TARGET "${with}")
        get_target_property(imported "${with}" IMPORTED)
        get_target_property(type "${with}" TYPE)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            _dosdefine_compiles_only_cxx("${with}" only_cxx)
            if(NOT language AND only_cxx_MIXED)
                message(WARNING "${caller}: ${with_option} ${with} compiles both C and C++, whose values of "
                                "${input} may differ ('x' is an int in C): these are ${chain_language}'s, and so "
                                "is the program's check of them. Give ${option} C or CXX to say which.")
            endif()
            get_target_property(unity "${with}" UNITY_BUILD)
            if(unity)
                message(WARNING "${caller}: ${with_option} ${with} is a unity build: a source there sees the "
                                "macros of the sources before it in its unity file, which neither the values of "
                                "${input} nor the program's check of them see. Keep the sources that include it "
                                "out of the unity build (SKIP_UNITY_BUILD_INCLUSION), or make it self-contained.")
            endif()
        endif()
    endif()
    set(language ${chain_language})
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
    # WITH's precompiled headers (its own and those of what it links), which
    # the program's compiles include first: the preprocessing includes their
    # text ahead of INPUT, never a precompiled form, which -E can't read.
    set(first_operands "")
    set(first_file "")
    set(lends_settings FALSE)
    if(with)
        get_target_property(type "${with}" TYPE)
        get_target_property(imported "${with}" IMPORTED)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            set(lends_settings TRUE)
            # A target that reuses another's precompiled headers has that one's.
            get_target_property(pch_target "${with}" PRECOMPILE_HEADERS_REUSE_FROM)
            if(NOT pch_target)
                set(pch_target "${with}")
            endif()
            # One file a language: a target's precompiled headers may be chosen
            # by $<COMPILE_LANGUAGE>, which CMake evaluates for each.
            file(GENERATE OUTPUT "${stem}-$<COMPILE_LANGUAGE>.first"
                 CONTENT "$<JOIN:$<TARGET_PROPERTY:${pch_target},PRECOMPILE_HEADERS>,\n>\n" TARGET "${with}")
            set(first_file "${stem}-${language}.first")
            set(first_operands --first "${first_file}")
        endif()
    endif()
    _dosdefine_included_as(${caller} "${input}" "${with}" ${with_option} ${lends_settings} include_operands)
    cmake_path(GET input FILENAME input_name)
    add_custom_command(
        OUTPUT ${prepared}
        COMMAND ${probe} prepare --input "${input}" --stamp "${stem}.stamp" --source "${stem}.pre.${suffix}"
                ${snapshot_operands} ${first_operands} ${include_operands}
        DEPENDS "${input}" ${constants} ${probe_depends} ${extra_depends} ${first_file}
        COMMENT "Reading ${input_name} for the compiler"
        VERBATIM)

    # The preprocessing: its "object" is the preprocessor's output.
    add_library(${prefix}_pre OBJECT "${stem}.pre.${suffix}")
    set(preprocessed "$<TARGET_OBJECTS:${prefix}_pre>")
    add_custom_command(
        # The list first: it is written at every run, so that make, which
        # has no restat, sees the step done when the source was left alone.
        OUTPUT "${stem}.list" "${stem}.values.${suffix}"
        COMMAND ${probe} values --language ${probe_language} --input "${input}" --preprocessed "${preprocessed}"
                --identity "${identity}" --source "${stem}.values.${suffix}" --list "${stem}.list"
                --stamp "${stem}.stamp" ${constants_operands} ${include_operands}
        DEPENDS ${prefix}_pre "${preprocessed}" ${constants} ${probe_depends}
        COMMENT "Finding the enumerations of ${input_name}"
        VERBATIM)
    add_library(${prefix}_values OBJECT "${stem}.values.${suffix}")

    # INPUT's neighbours are found for #include "..." only, after the folder
    # of the file that includes them and never ahead of <...>.
    cmake_path(GET input PARENT_PATH input_folder)
    foreach(library ${prefix}_pre ${prefix}_values)
        # What this folder gave the libraries when they were made is not
        # WITH's: WITH's own settings replace it.
        foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES)
            set_property(TARGET ${library} PROPERTY ${property} "")
        endforeach()
        set_target_properties(${library} PROPERTIES
            EXCLUDE_FROM_ALL TRUE
            INTERPROCEDURAL_OPTIMIZATION OFF
            UNITY_BUILD OFF
            DISABLE_PRECOMPILE_HEADERS ON
            EXPORT_COMPILE_COMMANDS OFF
            ${language}_CLANG_TIDY ""
            ${language}_CPPCHECK ""
            ${language}_CPPLINT ""
            ${language}_INCLUDE_WHAT_YOU_USE "")
    endforeach()
    if(lends_settings)
        _dosdefine_lend_settings("${with}" ${language} ${prefix}_pre ${prefix}_values)
    elseif(with)
        foreach(library ${prefix}_pre ${prefix}_values)
            target_link_libraries(${library} PRIVATE "${with}")
        endforeach()
    endif()
    target_compile_options(${prefix}_pre PRIVATE -E)
    # The values' source is preprocessed text: the header is read once. The
    # values must stand in the object as data: no link-time optimiser's
    # form, whatever the project's defaults ask. Its macros are expanded
    # already, so no option of code or debugging information can change a
    # value any more: -O0 -g0 spare the time WITH's -O2 -g would cost.
    if(language STREQUAL "C")
        target_compile_options(${prefix}_values PRIVATE "SHELL:-x cpp-output" -fno-lto -O0 -g0)
    else()
        target_compile_options(${prefix}_values PRIVATE "SHELL:-x c++-cpp-output" -fno-lto -O0 -g0)
    endif()
    foreach(library ${prefix}_pre ${prefix}_values)
        # After the lent options, so that they win: no warning of the user's
        # (nor one made an error) is for these compiles.
        target_compile_options(${library} PRIVATE "-iquote${input_folder}" -w)
    endforeach()
    _dosdefine_say_failures(${caller} "${input}" "${output}" "${with}" ${with_option} ${language}
                            ${prefix}_pre ${prefix}_values)

    # The program checks the values in its own compile: the source written
    # with OUTPUT is one of WITH's, in WITH's language for INPUT.
    if(verify AND lends_settings AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        get_property(check GLOBAL PROPERTY _${prefix}_check)
        _dosdefine_concrete_paths("${check}" verify_files)
        set_source_files_properties(${verify_files} TARGET_DIRECTORY "${with}" PROPERTIES
            GENERATED TRUE
            SKIP_UNITY_BUILD_INCLUSION TRUE
            SKIP_AUTOGEN TRUE
            LANGUAGE ${language})
        target_sources("${with}" PRIVATE "${check}")
        add_dependencies("${with}" ${prefix}_verify)
    endif()
endfunction()

# `path`, which may hold $<CONFIG>'s own expression in the chain's files'
# names, as the file of each configuration.
function(_dosdefine_concrete_paths path result_var)
    set(expression "$<$<BOOL:$<CONFIG>>:-$<CONFIG>>")
    get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(NOT multi)
        set(suffix "")
        if(CMAKE_BUILD_TYPE)
            set(suffix "-${CMAKE_BUILD_TYPE}")
        endif()
        string(REPLACE "${expression}" "${suffix}" concrete "${path}")
        set(${result_var} "${concrete}" PARENT_SCOPE)
        return()
    endif()
    set(paths "")
    foreach(configuration IN LISTS CMAKE_CONFIGURATION_TYPES)
        string(REPLACE "${expression}" "-${configuration}" concrete "${path}")
        list(APPEND paths "${concrete}")
    endforeach()
    set(${result_var} "${paths}" PARENT_SCOPE)
endfunction()

# The settings of `with`, a target this project compiles, as that target is
# compiled: include folders, definitions, options, the link libraries' usage
# requirements (which keeps their SYSTEM and IMPORTED folders system
# folders), the language standard with its extensions, the compiler
# launcher, the old COMPILE_FLAGS and position independence (-fPIC for a
# library that has it, -fPIE for a program; a shared library has it unless
# its POSITION_INDEPENDENT_CODE is OFF).
# A non-INTERFACE target's own SYSTEM folders come as plain ones: CMake 3.25
# does not tell them apart.
function(_dosdefine_lend_settings with language)
    get_target_property(type "${with}" TYPE)
    # WITH's position independence as the build resolves it (its own
    # property, or what a library it links requires), after whatever the
    # libraries' own links give them: -fPIE for a program, -fPIC else. A
    # shared library has the property from its start, and is compiled
    # without -fPIC when the project turns it off.
    set(flags ${CMAKE_${language}_COMPILE_OPTIONS_PIC})
    if(type STREQUAL "EXECUTABLE")
        set(flags ${CMAKE_${language}_COMPILE_OPTIONS_PIE})
    endif()
    string(REPLACE ";" "$<SEMICOLON>" flags "${flags}")
    set(pic_options "$<$<BOOL:$<TARGET_PROPERTY:${with},POSITION_INDEPENDENT_CODE>>:${flags}>")
    # A shared library's sources see the symbol that says they build it.
    set(export_definition "")
    if(type MATCHES "^(SHARED|MODULE)_LIBRARY$")
        get_target_property(export_definition "${with}" DEFINE_SYMBOL)
        if(NOT export_definition)
            string(MAKE_C_IDENTIFIER "${with}_EXPORTS" export_definition)
        endif()
    endif()
    foreach(library IN LISTS ARGN)
        target_include_directories(${library} PRIVATE "$<TARGET_PROPERTY:${with},INCLUDE_DIRECTORIES>")
        target_compile_definitions(${library} PRIVATE "$<TARGET_PROPERTY:${with},COMPILE_DEFINITIONS>"
                                                      ${export_definition})
        target_compile_options(${library} PRIVATE ${pic_options} "$<TARGET_PROPERTY:${with},COMPILE_OPTIONS>")
        target_compile_features(${library} PRIVATE "$<TARGET_PROPERTY:${with},COMPILE_FEATURES>")
        target_link_libraries(${library} PRIVATE "$<TARGET_PROPERTY:${with},LINK_LIBRARIES>")
        foreach(property ${language}_STANDARD ${language}_STANDARD_REQUIRED ${language}_EXTENSIONS
                         ${language}_COMPILER_LAUNCHER COMPILE_FLAGS)
            get_target_property(value "${with}" ${property})
            if(value STREQUAL "value-NOTFOUND")
                set_property(TARGET ${library} PROPERTY ${property})
            else()
                set_property(TARGET ${library} PROPERTY ${property} "${value}")
            endif()
        endforeach()
    endforeach()
endfunction()
