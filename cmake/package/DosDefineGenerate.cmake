# The build step behind dosdefine_dashfix() and dosdefine_constgen():
#
#   cmake -DDOSDEFINE_TOOL=dashfix|constgen -DDOSDEFINE_PROGRAM=<command line>
#         -DDOSDEFINE_INPUT=<file> -DDOSDEFINE_OUTPUT=<file> -DDOSDEFINE_WORK=<folder>
#         [-DDOSDEFINE_PROBE=<command line> -DDOSDEFINE_STAMP=<file> -DDOSDEFINE_LIST=<file>
#          -DDOSDEFINE_OBJECT=<file> -DDOSDEFINE_SNAPSHOT=<file> [-DDOSDEFINE_VERIFY=<file>]]
#         -P DosDefineGenerate.cmake
#
# The program writes into the work folder; OUTPUT is replaced, by a rename,
# only when the result differs from what it holds, so an unchanged result
# keeps OUTPUT's time stamp and rebuilds nothing. Checked (the PROBE
# variables, from DosDefineCompiled.cmake), constgen converts the very text
# the compiler read (SNAPSHOT), which constgen-probe check then holds against
# the compiler's values. On failure OUTPUT is removed (fail(), the one place):
# a stale or partial file must not pass for the result of this input.
cmake_minimum_required(VERSION 3.21)

foreach(variable DOSDEFINE_TOOL DOSDEFINE_PROGRAM DOSDEFINE_INPUT DOSDEFINE_OUTPUT DOSDEFINE_WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DosDefineGenerate.cmake: ${variable} is not set")
    endif()
endforeach()

set(shown_tool ${DOSDEFINE_TOOL})

# Fails the build step, and ends the script (a macro: its return() is the
# caller's, at the top of the script), the last line one unwrapped line that
# names the user's files (the programs' own messages name "import.o", or
# nothing), not a line of this script.
macro(fail reason)
    file(REMOVE "${DOSDEFINE_OUTPUT}")
    if(DEFINED DOSDEFINE_DONE)
        file(REMOVE "${DOSDEFINE_DONE}")
    endif()
    message(SEND_ERROR "${shown_tool} failed")
    message(NOTICE "${shown_tool} failed (${reason}) making ${DOSDEFINE_OUTPUT} from ${DOSDEFINE_INPUT}; "
                   "the output was removed.")
    return()
endmacro()

# Under Make the step's own stamp, which make sees (DosDefine.cmake): made
# before the program writes, so that a new OUTPUT is never older than it, and
# removed if the step fails.
if(DEFINED DOSDEFINE_DONE)
    cmake_path(GET DOSDEFINE_DONE PARENT_PATH done_folder)
    file(MAKE_DIRECTORY "${done_folder}")
    file(TOUCH "${DOSDEFINE_DONE}")
endif()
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

if(DEFINED DOSDEFINE_PROBE)
    # Its messages, at INPUT's lines, are on standard error already; it also
    # fails when INPUT changed while the build read it.
    set(verify_operands "")
    if(DEFINED DOSDEFINE_VERIFY)
        set(verify_operands --verify "${DOSDEFINE_VERIFY}")
    endif()
    execute_process(COMMAND ${DOSDEFINE_PROBE} check --input "${DOSDEFINE_INPUT}" --stamp "${DOSDEFINE_STAMP}"
                            --list "${DOSDEFINE_LIST}" --object "${DOSDEFINE_OBJECT}" --snapshot "${DOSDEFINE_SNAPSHOT}"
                            --instead "dosdefine_enum_constants()" --output "${DOSDEFINE_OUTPUT}" ${verify_operands}
                    RESULT_VARIABLE status)
    if(status STREQUAL "1")
        fail("its constants differ from the enumerations', see the lines above")
    elseif(status MATCHES "^[0-9]+$" AND NOT status STREQUAL "0")
        fail("constgen-probe could not check them, see its line above")
    elseif(NOT status STREQUAL "0")
        fail("constgen-probe: ${status}")  # it did not run, or was killed
    endif()
endif()

macro(succeed)
    file(REMOVE_RECURSE "${DOSDEFINE_WORK}")
    return()
endmacro()

if(EXISTS "${DOSDEFINE_OUTPUT}")
    file(SHA256 "${result}" new_hash)
    file(SHA256 "${DOSDEFINE_OUTPUT}" old_hash)
    if(new_hash STREQUAL old_hash)
        succeed()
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
succeed()
