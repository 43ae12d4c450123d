# The build half of dosdefine_constgen(... CHECK), included by
# DosDefineGenerate.cmake once constgen has succeeded and before OUTPUT is
# written. constgen-probe writes INPUT's text as constgen reads it and a
# probe that includes it and asserts each constant; the probe is compiled,
# never run. When it fails, OUTPUT is removed and the build step fails after
# the compiler's messages, which point at INPUT's member lines. On success the
# compile's list of headers becomes the custom command's DEPFILE.
#
# Needs DOSDEFINE_CHECK_SETTINGS (written by DosDefineCheck.cmake),
# DOSDEFINE_PROBE and DOSDEFINE_DEPFILE, beside the generate step's own.

# Orders the values of the language standards: 90 and 98 come first.
function(_dosdefine_standard_rank standard rank_var)
    if(standard MATCHES "^9[0-9]$")
        math(EXPR rank "1900 + ${standard}")
    else()
        math(EXPR rank "2000 + ${standard}")
    endif()
    set(${rank_var} ${rank} PARENT_SCOPE)
endfunction()

# The option that selects the language standard asked for, as CMake would
# add it: for the target's own standard, or for a compile feature that the
# compiler's default standard does not meet.
function(_dosdefine_standard_option option_var)
    set(${option_var} "" PARENT_SCOPE)
    if(check_language STREQUAL "C")
        set(feature_pattern "^c_std_([0-9]+)$")
    else()
        set(feature_pattern "^cxx_std_([0-9]+)$")
    endif()
    set(wanted "${check_standard}")
    set(wanted_rank 0)
    if(wanted)
        _dosdefine_standard_rank(${wanted} wanted_rank)
    endif()
    foreach(feature IN LISTS check_features)
        if(feature MATCHES "${feature_pattern}")
            _dosdefine_standard_rank(${CMAKE_MATCH_1} rank)
            if(rank GREATER wanted_rank)
                set(wanted ${CMAKE_MATCH_1})
                set(wanted_rank ${rank})
            endif()
        endif()
    endforeach()
    if(NOT wanted)
        return()
    endif()
    if(NOT check_standard AND check_default_standard)
        _dosdefine_standard_rank(${check_default_standard} default_rank)
        if(NOT wanted_rank GREATER default_rank)
            return()  # the compiler's default meets the feature
        endif()
    endif()
    if(check_extensions STREQUAL "" OR check_extensions)
        set(${option_var} "${check_EXTENSION_${wanted}}" PARENT_SCOPE)
    else()
        set(${option_var} "${check_STANDARD_${wanted}}" PARENT_SCOPE)
    endif()
endfunction()

# A depfile's path with its special characters escaped, and back.
function(_dosdefine_depfile_escape path result_var)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "#" "\\#" path "${path}")
    string(REPLACE " " "\\ " path "${path}")
    set(${result_var} "${path}" PARENT_SCOPE)
endfunction()

# The headers the compile read, from its depfile, without the probe and the
# copy (which live in the work folder, removed after the step): INPUT stands
# for the copy.
function(_dosdefine_write_depfile compile_depfile work)
    file(READ "${compile_depfile}" text)
    string(REGEX REPLACE "\\\\\r?\n" " " text "${text}")
    string(REPLACE "\\ " "<dosdefine-space>" text "${text}")
    string(REPLACE "\\#" "#" text "${text}")
    string(REPLACE "$$" "$" text "${text}")
    string(REGEX REPLACE "^[^:]*probe:" "" text "${text}")
    string(REGEX MATCHALL "[^ \t\r\n]+" paths "${text}")
    _dosdefine_depfile_escape("${DOSDEFINE_OUTPUT}" line)
    _dosdefine_depfile_escape("${DOSDEFINE_INPUT}" input)
    string(APPEND line ": ${input}")
    foreach(path IN LISTS paths)
        string(REPLACE "<dosdefine-space>" " " path "${path}")
        cmake_path(IS_PREFIX work "${path}" NORMALIZE in_work)
        if(NOT in_work)
            _dosdefine_depfile_escape("${path}" path)
            string(APPEND line " \\\n  ${path}")
        endif()
    endforeach()
    file(WRITE "${DOSDEFINE_DEPFILE}" "${line}\n")
endfunction()

# The check's own failure: the compiler's messages, then one line naming
# INPUT and OUTPUT, and no OUTPUT.
function(_dosdefine_check_failed log reason)
    file(REMOVE "${DOSDEFINE_OUTPUT}")
    message(NOTICE "${log}${reason}")
    message(FATAL_ERROR "the check of constgen's constants failed")
endfunction()

function(_dosdefine_check_constants)
    include("${DOSDEFINE_CHECK_SETTINGS}")
    set(check "${DOSDEFINE_WORK}/check")
    cmake_path(GET DOSDEFINE_INPUT FILENAME input_name)
    cmake_path(GET DOSDEFINE_INPUT PARENT_PATH input_folder)
    if(check_language STREQUAL "C")
        set(probe_language c)
        set(suffix c)
    else()
        set(probe_language c++)
        set(suffix cpp)
    endif()
    # The copy alone in its folder, under INPUT's name: the headers it
    # includes are found in INPUT's folder, as from INPUT itself.
    file(MAKE_DIRECTORY "${check}/text")
    set(copy "${check}/text/${input_name}")
    set(probe "${check}/probe.${suffix}")
    execute_process(COMMAND ${DOSDEFINE_PROBE} ${probe_language} "${DOSDEFINE_INPUT}" "${copy}" "${probe}"
                    RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        fail("constgen-probe: ${status}")
    endif()

    string(TOUPPER "${check_config}" config)
    separate_arguments(flags NATIVE_COMMAND "${check_flags} ${check_flags_${config}}")
    set(command ${check_compiler} ${check_toolchain} ${flags})
    _dosdefine_standard_option(standard_option)
    list(APPEND command ${standard_option})
    foreach(folder IN ITEMS "${input_folder}" LISTS check_includes)
        list(APPEND command "-I${folder}")
    endforeach()
    foreach(definition IN LISTS check_definitions)
        if(NOT definition STREQUAL "")
            list(APPEND command "-D${definition}")
        endif()
    endforeach()
    list(APPEND command ${check_options})
    # Every failing member is reported, not only the first ones.
    if(check_compiler_id STREQUAL "GNU")
        list(APPEND command -fmax-errors=0)
    else()
        list(APPEND command -ferror-limit=0)
    endif()
    list(APPEND command -fsyntax-only)

    execute_process(COMMAND ${command} -MD -MF "${check}/probe.d" -MT probe "${probe}"
                    WORKING_DIRECTORY "${check}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status STREQUAL "0")
        _dosdefine_write_depfile("${check}/probe.d" "${DOSDEFINE_WORK}")
        return()
    endif()
    # Whether INPUT compiles at all tells the two failures apart.
    set(alone "${check}/alone.${suffix}")
    file(WRITE "${alone}" "#include \"${copy}\"\n")
    execute_process(COMMAND ${command} "${alone}" WORKING_DIRECTORY "${check}"
                    RESULT_VARIABLE alone_status OUTPUT_VARIABLE alone_log ERROR_VARIABLE alone_log)
    if(alone_status STREQUAL "0")
        string(CONCAT reason "${DOSDEFINE_OUTPUT} was not made from ${DOSDEFINE_INPUT}: "
                             "its constants differ from the enumeration's (see the lines above).")
        _dosdefine_check_failed("${log}" "${reason}")
    endif()
    string(CONCAT reason "The check of constgen's constants could not compile ${DOSDEFINE_INPUT}, "
                         "so ${DOSDEFINE_OUTPUT} was not made. CHECK_WITH <target> lends the check "
                         "the include folders and definitions that a target is compiled with.")
    _dosdefine_check_failed("${alone_log}" "${reason}")
endfunction()
