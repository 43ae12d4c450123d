# The launcher of the compiles behind the compiler's values (see
# DosDefineCompiled.cmake):
#
#   cmake -DDOSDEFINE_NAMES=<file> -P DosDefineCompileStep.cmake -- <compiler> <arguments>...
#
# The names file, which sets DOSDEFINE_INPUT, DOSDEFINE_OUTPUT,
# DOSDEFINE_CALLER and DOSDEFINE_WITH_OPTION, is written by the same script
# before, from the same variables given with -D and no "--".
#
# Runs the compile as it stands. When it fails, after the compiler's own
# messages (at INPUT's lines), OUTPUT is removed, so that no later build
# takes an earlier one for current, and one line names INPUT and OUTPUT.
cmake_minimum_required(VERSION 3.21)

# `text` as a bracket argument, whatever it holds.
function(_dosdefine_bracketed text result_var)
    set(equals "=")
    while(text MATCHES "]${equals}]")
        string(APPEND equals "=")
    endwhile()
    set(${result_var} "[${equals}[${text}]${equals}]" PARENT_SCOPE)
endfunction()

if(DEFINED DOSDEFINE_INPUT)
    set(content "")
    foreach(variable DOSDEFINE_INPUT DOSDEFINE_OUTPUT DOSDEFINE_CALLER DOSDEFINE_WITH_OPTION)
        _dosdefine_bracketed("${${variable}}" value)
        string(APPEND content "set(${variable} ${value})\n")
    endforeach()
    file(WRITE "${DOSDEFINE_NAMES}" "${content}")
    return()
endif()
include("${DOSDEFINE_NAMES}")

# The compile's arguments, each as a bracket argument: a "[" in one (a
# folder's name) would join list elements in a plain list.
set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_separator)
        _dosdefine_bracketed("${CMAKE_ARGV${index}}" argument)
        string(APPEND command " ${argument}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()

cmake_language(EVAL CODE "execute_process(COMMAND ${command} RESULT_VARIABLE status)")
if(NOT status STREQUAL "0")
    file(REMOVE "${DOSDEFINE_OUTPUT}")
    message(NOTICE "${DOSDEFINE_CALLER}: the compiler could not compile ${DOSDEFINE_INPUT} (see its messages "
                   "above), so ${DOSDEFINE_OUTPUT} was not made; ${DOSDEFINE_WITH_OPTION} <target> lends the compile the include "
                   "folders, definitions and options that a target is compiled with.")
    message(FATAL_ERROR "the compile failed")
endif()
