# The build step behind dosdefine_dashfix(), dosdefine_constgen() and
# dosdefine_enum_constants():
#
#   cmake -DDOSDEFINE_TOOL=dashfix|constgen|enum_constants -DDOSDEFINE_PROGRAM=<command line>
#         -DDOSDEFINE_INPUT=<file> -DDOSDEFINE_OUTPUT=<file> -DDOSDEFINE_WORK=<folder>
#         [-DDOSDEFINE_PROBE=<command line> -DDOSDEFINE_PROBE_LANGUAGE=c|c++
#          -DDOSDEFINE_PREPROCESSED=<file> -DDOSDEFINE_VALUES=<object> -DDOSDEFINE_SNAPSHOT=<file>]
#         -P DosDefineGenerate.cmake
#
# The program writes into the work folder; OUTPUT is replaced, by a rename,
# only when the result differs from what it holds, so an unchanged result
# keeps OUTPUT's time stamp and rebuilds nothing. With the compiler's values
# (DosDefineCompiled.cmake), enum_constants writes them, and constgen converts
# the very text the compiler read (SNAPSHOT), which constgen-probe then checks
# against them. On failure OUTPUT is removed: a stale or partial file must not
# pass for the result of this input.
cmake_minimum_required(VERSION 3.21)

foreach(variable DOSDEFINE_TOOL DOSDEFINE_PROGRAM DOSDEFINE_INPUT DOSDEFINE_OUTPUT DOSDEFINE_WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DosDefineGenerate.cmake: ${variable} is not set")
    endif()
endforeach()

if(DOSDEFINE_TOOL STREQUAL "enum_constants")
    set(shown_tool dosdefine_enum_constants)
else()
    set(shown_tool ${DOSDEFINE_TOOL})
endif()

# One unwrapped line that names the user's files (the programs' own messages
# name "import.o", or nothing), then the error that fails the build step.
function(fail reason)
    file(REMOVE "${DOSDEFINE_OUTPUT}")
    message(NOTICE "${shown_tool} failed (${reason}) making ${DOSDEFINE_OUTPUT} from ${DOSDEFINE_INPUT}; "
                   "the output was removed.")
    message(FATAL_ERROR "${shown_tool} failed")
endfunction()

# The probe's status: its own messages are on standard error already.
function(fail_unless_run status)
    if(NOT status STREQUAL "0" AND NOT status MATCHES "^[0-9]+$")
        fail("constgen-probe: ${status}")  # it did not run, or was killed
    endif()
endfunction()

file(REMOVE_RECURSE "${DOSDEFINE_WORK}")
file(MAKE_DIRECTORY "${DOSDEFINE_WORK}")

if(DOSDEFINE_TOOL STREQUAL "dashfix")
    set(result "${DOSDEFINE_WORK}/output")
    execute_process(COMMAND ${DOSDEFINE_PROGRAM} "${DOSDEFINE_INPUT}" "${result}" RESULT_VARIABLE status)
elseif(DOSDEFINE_TOOL STREQUAL "constgen")
    # constgen knows only import.o and import.i in its current folder.
    # Checked, it converts the bytes the compiler read, not INPUT read again.
    set(source "${DOSDEFINE_INPUT}")
    if(DEFINED DOSDEFINE_SNAPSHOT)
        set(source "${DOSDEFINE_SNAPSHOT}")
    endif()
    if(NOT EXISTS "${source}" OR IS_DIRECTORY "${source}")
        fail("the input is not a file")
    endif()
    file(COPY_FILE "${source}" "${DOSDEFINE_WORK}/import.o" RESULT copy_error)
    if(copy_error)
        fail("the input could not be copied: ${copy_error}")
    endif()
    set(result "${DOSDEFINE_WORK}/import.i")
    execute_process(COMMAND ${DOSDEFINE_PROGRAM} WORKING_DIRECTORY "${DOSDEFINE_WORK}" RESULT_VARIABLE status)
elseif(DOSDEFINE_TOOL STREQUAL "enum_constants")
    set(result "${DOSDEFINE_WORK}/output")
    execute_process(COMMAND ${DOSDEFINE_PROBE} define ${DOSDEFINE_PROBE_LANGUAGE} "${DOSDEFINE_INPUT}"
                            "${DOSDEFINE_PREPROCESSED}" "${DOSDEFINE_VALUES}" "${result}"
                    RESULT_VARIABLE status)
    fail_unless_run("${status}")
else()
    message(FATAL_ERROR "DosDefineGenerate.cmake: unknown tool \"${DOSDEFINE_TOOL}\"")
endif()

if(NOT status STREQUAL "0")
    if(status MATCHES "^[0-9]+$")
        fail("exit status ${status}")
    endif()
    fail("${status}")  # it did not run, or was killed: the system's words
endif()
if(NOT EXISTS "${result}")
    fail("it wrote no output")
endif()

if(DOSDEFINE_TOOL STREQUAL "constgen" AND DEFINED DOSDEFINE_PROBE)
    execute_process(COMMAND ${DOSDEFINE_PROBE} check ${DOSDEFINE_PROBE_LANGUAGE} "${DOSDEFINE_INPUT}"
                            "${DOSDEFINE_PREPROCESSED}" "${DOSDEFINE_VALUES}" "${DOSDEFINE_SNAPSHOT}"
                    RESULT_VARIABLE status)
    fail_unless_run("${status}")
    if(NOT status STREQUAL "0")
        file(REMOVE "${DOSDEFINE_OUTPUT}")
        message(NOTICE "${DOSDEFINE_OUTPUT} was not made from ${DOSDEFINE_INPUT}: its constants differ from "
                       "the enumerations' (see the lines above).")
        message(FATAL_ERROR "the check of constgen's constants failed")
    endif()
endif()

# The compiles may have read INPUT itself: a header saved since it was read
# for constgen and the compiler may have given either of them other text.
if(DEFINED DOSDEFINE_SNAPSHOT)
    file(SHA256 "${DOSDEFINE_SNAPSHOT}" read_hash)
    if(EXISTS "${DOSDEFINE_INPUT}")
        file(SHA256 "${DOSDEFINE_INPUT}" input_hash)
    endif()
    if(NOT read_hash STREQUAL "${input_hash}")
        fail("the input changed while it was read; build again")
    endif()
endif()

if(EXISTS "${DOSDEFINE_OUTPUT}")
    file(SHA256 "${result}" new_hash)
    file(SHA256 "${DOSDEFINE_OUTPUT}" old_hash)
    if(new_hash STREQUAL old_hash)
        file(REMOVE_RECURSE "${DOSDEFINE_WORK}")
        return()
    endif()
endif()
cmake_path(GET DOSDEFINE_OUTPUT PARENT_PATH output_folder)
file(MAKE_DIRECTORY "${output_folder}")
file(RENAME "${result}" "${DOSDEFINE_OUTPUT}" RESULT rename_error)
if(rename_error)
    # The output is on another file system: copy next to it, then rename, so
    # that OUTPUT is never seen half written.
    file(COPY_FILE "${result}" "${DOSDEFINE_OUTPUT}.tmp" RESULT copy_error)
    if(copy_error)
        file(REMOVE "${DOSDEFINE_OUTPUT}.tmp")
        fail("the result could not be stored: ${copy_error}")
    endif()
    file(RENAME "${DOSDEFINE_OUTPUT}.tmp" "${DOSDEFINE_OUTPUT}")
endif()
file(REMOVE_RECURSE "${DOSDEFINE_WORK}")
