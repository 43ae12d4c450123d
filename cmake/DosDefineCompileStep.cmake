# The launcher of the compiles behind the compiler's values (see
# DosDefineCompiled.cmake):
#
#   cmake -DDOSDEFINE_INPUT=<file> -DDOSDEFINE_OUTPUT=<file> -DDOSDEFINE_CALLER=<name>
#         -DDOSDEFINE_WITH_OPTION=WITH|CHECK_WITH
#         -P DosDefineCompileStep.cmake -- <compiler> <arguments>...
#
# Runs the compile as it stands. When it fails, after the compiler's own
# messages (at INPUT's lines), OUTPUT is removed, so that no later build
# takes an earlier one for current, and one line names INPUT and OUTPUT.
cmake_minimum_required(VERSION 3.21)

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()

execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    file(REMOVE "${DOSDEFINE_OUTPUT}")
    message(NOTICE "${DOSDEFINE_CALLER}: the compiler could not compile ${DOSDEFINE_INPUT} (see its messages "
                   "above), so ${DOSDEFINE_OUTPUT} was not made; ${DOSDEFINE_WITH_OPTION} <target> lends the compile the include "
                   "folders, definitions and options that a target is compiled with.")
    message(FATAL_ERROR "the compile failed")
endif()
