# Making C headers with dashfix, constgen and the compiler in a CMake build.
#
#   dosdefine_dashfix(OUTPUT <file> INPUT <file> [TARGET <name>])
#   dosdefine_constgen(OUTPUT <file> INPUT <file> [TARGET <name>]
#                      [CHECK] [CHECK_WITH <target>] [CHECK_LANGUAGE C|CXX]
#                      [NO_VERIFY] [DEPENDS <target or file>...])
#   dosdefine_enum_constants(OUTPUT <file> INPUT <file> [TARGET <name>]
#                            [WITH <target>] [LANGUAGE C|CXX] [NO_VERIFY]
#                            [FORMAT C|GAS|NASM] [PREFIX <text>]
#                            [DEPENDS <target or file>...])
#   dosdefine_constants(OUTPUT <file> INPUT <file> [TARGET <name>]
#                       [WITH <target>] [LANGUAGE C|CXX] [NO_VERIFY]
#                       [FORMAT C|GAS|NASM] [PREFIX <text>]
#                       [DEPENDS <target or file>...]
#                       CONSTANTS <NAME> <expression>... | CONSTANTS_FILE <file>)
#
# Each adds the custom command that makes OUTPUT from INPUT: dashfix copies
# INPUT turning the first "-define" of every line into "#define"; constgen
# turns every "typedef enum {" block of INPUT into numbered "#define" lines;
# dosdefine_enum_constants writes "#define NAME VALUE" for every enumerator
# of every enumeration INPUT defines, with the values the build's compiler
# gives them; dosdefine_constants writes "#define NAME VALUE" for each NAME
# given, the value of its integer constant expression in INPUT's context as
# the build's compiler gives it for the target: sizeof(struct task),
# offsetof(struct task, next), offsetof(struct task, prio[2]), __alignof__
# (and _Alignof or alignof where the standard has them), a macro, an
# enumerator, (char)-1. A target that lists OUTPUT among its sources gets it made
# first; TARGET also adds a custom target of that name that makes it, for
# targets in other folders to depend on.
#
# - A relative OUTPUT is taken from the current binary folder, a relative
#   INPUT from the current source folder; the output's folder is created.
# - A keyword of the function where a value belongs ("PREFIX NO_VERIFY")
#   stops configuration: the value would be lost unseen. A value that is a
#   keyword elsewhere (PREFIX VERBATIM) is passed on as the value it is.
# - The command runs again when INPUT or the program changes. When the result
#   has the same bytes as OUTPUT already holds, OUTPUT is left untouched, time
#   stamp included, so nothing that uses it is rebuilt.
# - constgen, which knows only "import.o" and "import.i" in its current
#   folder, runs in a private work folder for each OUTPUT: any number of
#   headers convert side by side, in parallel builds too.
# - When the program fails, the build fails with a line naming INPUT and
#   OUTPUT, and OUTPUT is removed, so that no later build takes it as current.
# - OUTPUT is DOS text: every line ends in CR LF, nothing follows the last.
#
# The compiler's values (dosdefine_enum_constants, and constgen's CHECK,
# which CHECK_WITH, CHECK_LANGUAGE and DEPENDS imply) come from two compiles
# per header and configuration that CMake itself adds, as object libraries,
# with the build's compiler for the target: INPUT itself, read by the
# compiler's own rules (a lone carriage return ends a line, a Ctrl-Z is a
# character), is preprocessed once; constgen-probe finds INPUT's
# enumerations in the result (the only scan) and writes a source that names
# each enumerator as the language names it; that is compiled once, and the
# values are read from the object. Nothing is run for the target, so a cross
# build gets the target's values. See constgen-probe(1).
# - An enumeration is INPUT's when its `enum` keyword stands in INPUT's text
#   (after macros, by the preprocessor's line markers): tagged, anonymous, in
#   a typedef or not. All its enumerators count, wherever their names are
#   spelt (an X-macro list in another header); those in a false #if are
#   absent. Enumerations of the headers INPUT includes do not count. One no
#   program can name from outside is left out with a note at its line
#   ("note: enum left out: REASON"): scoped (enum class), in a template, in
#   a function body, in a parameter declaration (a prototype's in C, or an
#   old-style one), a
#   non-public class member, in a class that has no name.
#   An enum the scan can't read fails the build at its line.
# - Enumerators of C++ namespaces and classes are named bare in OUTPUT; the
#   compile names each qualified, under #line at its own line of INPUT, and
#   looks it up in its own enumeration, so that a name taken wrongly is the
#   compiler's error there. Two enumerators of one bare name fail the build,
#   naming both lines. Names outside ASCII are UTF-8 in OUTPUT (GCC's
#   preprocessor for assembler does not read them back).
# - Each VALUE is spelt from the value alone: decimal, (-2147483647 - 1) for
#   -2^31, a ULL suffix above 2^63 - 1, (-9223372036854775807LL - 1) for
#   -2^63. It reads back as the same value in C99, C++11 and #if (in C90 and
#   C++98 too within 32 bits). A value beyond 64 bits fails.
# - FORMAT says for whom OUTPUT is written: C (the default, the lines above,
#   for C, C++ and a .S file, which goes through the C preprocessor); GAS,
#   ".equiv NAME, VALUE" for GNU as and Clang's assembler without the
#   preprocessor (a .s file), where a name the source defines too is an
#   error, not a silent replacement; NASM, "$NAME equ VALUE" for NASM and
#   YASM, where "$" lets a name be a register or a reserved word (DS, BYTE).
#   Both assembler forms give plain decimal values ("-" for a negative one),
#   which they read as the same number on 32- and 64-bit targets, inside an
#   include guard; they are not MASM's, TASM's or armasm's syntax, and take
#   no name outside ASCII (the build fails, naming it). PREFIX heads every
#   name: an assembler source has one namespace, where OK and ERROR clash.
#   A name OUTPUT can't hold fails the build at its line: in the C form a
#   keyword of the chain's language (C90 to C23, C++ to C++23), which PREFIX
#   and a name may make together ("i" and "nt"); in NASM's a name that begins
#   with "$". A "$" in a name of the C form is a warning: a .S file reads the
#   name as ending there.
#   CMake does not see a .s or NASM source's includes: give its object the
#   dependency (set_source_files_properties(start.s PROPERTIES
#   OBJECT_DEPENDS ${OUTPUT})), so that a changed value assembles it again.
# - The compiles get what the compiler gets for a source of WITH's (or
#   CHECK_WITH's) target, and nothing else of the project's: they are made
#   at the end of WITH's own folder, so they have its CMAKE_<LANG>_FLAGS and
#   CMAKE_<LANG>_FLAGS_<CONFIG> and its add_definitions() and
#   add_compile_definitions(); and WITH's include folders, definitions,
#   options, language standard, COMPILE_FLAGS, compiler launcher and position
#   independence (-fPIC for a shared library), the usage requirements of what
#   it links (SYSTEM and IMPORTED folders stay system folders), and its
#   precompiled headers (target_precompile_headers(), its own and those of
#   what it links), whose text is included ahead of INPUT. Without WITH the
#   compiles are those of a target the calling folder would make at its end.
#   For an INTERFACE or IMPORTED WITH they get what it gives the targets that
#   link it. WITH may be an ALIAS, and a target defined anywhere in the
#   project, before or after the call. The compiles can be made only at the
#   end of a folder that CMake still processes (the calling one or one above
#   it): when WITH is made in a folder that is done by then (a sibling's, a
#   child's) whose flags differ, configuration stops, naming both folders;
#   call the function in WITH's folder then. Both compiles add -w (the
#   user's warnings, and warnings made errors, are for the project's own
#   compiles; errors such as #error stay), and the values' -fno-lto; no
#   analysis tool (<LANG>_CLANG_TIDY and the like) runs on them, and they
#   are not in compile_commands.json. INPUT's own folder is searched for
#   #include "..." only (-iquote).
#   What no target shows can't be lent: a property of one source file
#   (COMPILE_OPTIONS set on main.c alone), a launcher that treats sources
#   apart. The program's own check (below) is the guarantee for the rest.
#   CMake 3.25 gives no way to tell a non-INTERFACE target's own SYSTEM
#   folders (target_include_directories(t SYSTEM PRIVATE ...)) from its
#   plain ones: WITH lends them as plain folders, which are searched before
#   the system ones and may find another header of the same name. Put such
#   a vendor folder on an INTERFACE (or IMPORTED) target that the program
#   links, and WITH finds it as the program does.
# - The program checks its own values. When WITH (CHECK_WITH) is a target
#   this project compiles (a program, a static, shared, module or object
#   library), the build adds to it one source, written with OUTPUT (its name
#   ends in ".check.c" or ".check.cpp"; WITH's sources and objects show it), that includes
#   INPUT (and the expressions) and asserts, in WITH's own compile, that
#   every value of OUTPUT is the value WITH's compile gives it, at the line
#   of INPUT or of the constants file that gave it: a difference fails WITH's
#   build with one error a value, naming OUTPUT and the name. It defines no
#   symbol and is in no install or export. With an INTERFACE or IMPORTED
#   WITH, or none, there is nothing to add it to, and nothing checks. Give
#   NO_VERIFY to leave it out: when INPUT does not compile in WITH's
#   language and flags as a source of its own (a header WITH's sources never
#   include, one for assemblers alone), when it defines objects or functions
#   (a header that one source includes, whose definitions the check would
#   give the link a second time), or when an analysis tool of WITH's
#   (<LANG>_CLANG_TIDY) must not read a generated source.
# - The language is LANGUAGE (CHECK_LANGUAGE); else C++ when INPUT's suffix
#   is a C++ header's in either case (.hpp, .hh, .hxx, .h++, .hp, .tcc,
#   .ipp, .txx) or .H, or when WITH's target compiles only C++ by CMake's own
#   rules (a source's LANGUAGE property, else its suffix: .cpp, .CPP, .cc,
#   .cxx, .C, .c++, .cppm, .ixx ...); else C when the project enables C, else
#   C++. GCC and Clang are needed; the preprocessing is -E, which MSVC can't
#   write to an object's place, so MSVC is refused at configure time.
# - DEPENDS names targets or files that must be made before INPUT is read:
#   a header that INPUT includes and the build makes, say.
# - The headers INPUT includes are dependencies, through the compiles' own.
# - With a multi-config generator each configuration has values of its own:
#   OUTPUT must contain $<CONFIG> (configuration stops otherwise), and every
#   file of the chain is the configuration's own, so that configurations
#   built at once never meet.
# - Every file of the chain has a name (not only a folder) of its OUTPUT's
#   and configuration's own, and the values in the object carry the same
#   identity, which the last step checks: no compiler option that writes
#   beside its input (-save-temps) can mix two headers up.
# - A header saved while the build reads it fails the build once (its
#   stamp no longer matches), and the next build reads it again; so does a
#   CONSTANTS_FILE, whose names are always taken from the reading whose
#   values the build compiles.
# - A failure fails the build, with the compiler's or constgen-probe's lines
#   at INPUT's lines: a header that does not compile, no enumeration the
#   compiler sees (never an empty OUTPUT), values missing from the object.
#   The last step removes OUTPUT when it fails; a compile that fails makes
#   nothing, so an OUTPUT of an earlier build stays, but nothing that depends
#   on OUTPUT builds until the header compiles again.
#
# dosdefine_constants takes its constants from CONSTANTS, pairs of a NAME and
# an expression as written (with "[", ";", quotes and commas), up to the
# next keyword of the function (TARGET, WITH, NO_VERIFY ... end it anywhere;
# an expression of one word that is a keyword goes in parentheses), checked at
# configure time, or from CONSTANTS_FILE, read at build time (a change makes
# OUTPUT again, and a bad line fails the build at that line): one
# "NAME expression" a line, DOS text, a line whose first non-blank character
# is "#" a comment, blank lines skipped, the rest of a line after NAME the
# expression whole; C's comments, // and /* ... */ (across lines too), are
# comments there, but inside a string or character constant. A NAME that is
# no identifier, or is given twice, fails. The expressions are expanded with
# INPUT's macros and compiled on the same chain as the enumerators, each
# once: one that gives no value fails the build with one error at its own
# line (of CONSTANTS_FILE, or of the list the function writes) and, where the
# compiler tells, its column: "NAME: not an integer constant expression" (a
# variable, 1.5), two expressions (a comma at the top, a macro's), offsetof
# without <stddef.h>, brackets that do not pair; an undeclared type fails at
# its line, naming what WITH lends. So does a value of a type wider than 64
# bits (unsigned __int128, Clang's _BitInt(65) and wider), which would come
# back cut; Clang's _BitInt of 64 bits or fewer is an integer like any other.
#
# CHECK holds constgen's result against the compiler's values before it
# becomes OUTPUT: constgen numbers member lines and keeps their text, which
# is right only for one plain name per line. constgen converts the very bytes
# the compiler read, as DOS text (carriage returns dropped, nothing behind a
# Ctrl-Z): an enumerator behind a Ctrl-Z gets no line. Every member line must
# be one name that is an enumerator, numbered as the enumeration numbers it,
# and every enumerator of a block constgen converts must get such a line;
# each problem is an error at INPUT's line as the compiler numbers them, in
# order, naming the value the enumeration gives; then one line counts them
# and one names INPUT and OUTPUT, and OUTPUT is removed. An enumeration of
# INPUT that constgen converts none of ("typedef enum{", "enum tag {") is a
# warning at its line, and the build goes on.
#
# The program run is, in this order:
# 1. the one named by the cache variable DOSDEFINE_DASHFIX_EXECUTABLE,
#    DOSDEFINE_CONSTGEN_EXECUTABLE or DOSDEFINE_CONSTGEN_PROBE_EXECUTABLE,
#    when set (a native build too);
# 2. DosDefine::dashfix, DosDefine::constgen or DosDefine::constgen-probe,
#    the program of this package or source tree, unless cross-compiling;
# 3. when cross-compiling on the system and processor that an installed
#    package was built for (which it records; x86_64, AMD64 and amd64 are
#    one, so are aarch64 and arm64), the package's program as it is;
# 4. when cross-compiling, that program through CMAKE_CROSSCOMPILING_EMULATOR,
#    when one is set;
# 5. when cross-compiling, the program of that name found on the PATH.
# A program built for the target is never run directly. Configuration stops,
# naming the variable to set, when none of these is found.

# The functions keep the policies of this file (CMP0116: paths in a DEPFILE
# are taken as they stand), whatever the calling project sets.
cmake_policy(PUSH)
cmake_policy(VERSION 3.21...3.25)

# Each function parses its own arguments (PARSE_ARGV): forwarded as a list,
# a name holding "[" or ";" would swallow the keywords behind it.
function(dosdefine_dashfix)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;INPUT;TARGET" "")
    _dosdefine_files(files CALLER dosdefine_dashfix OUTPUT "${arg_OUTPUT}" INPUT "${arg_INPUT}"
                     UNPARSED ${arg_UNPARSED_ARGUMENTS} MISSING ${arg_KEYWORDS_MISSING_VALUES})
    _dosdefine_add_program_step(TOOL dashfix OUTPUT "${files_OUTPUT}" INPUT "${files_INPUT}" TARGET "${arg_TARGET}")
endfunction()

function(dosdefine_constgen)
    cmake_parse_arguments(PARSE_ARGV 0 arg "CHECK;NO_VERIFY" "OUTPUT;INPUT;TARGET;CHECK_WITH;CHECK_LANGUAGE" "DEPENDS")
    _dosdefine_files(files CALLER dosdefine_constgen OUTPUT "${arg_OUTPUT}" INPUT "${arg_INPUT}"
                     UNPARSED ${arg_UNPARSED_ARGUMENTS} MISSING ${arg_KEYWORDS_MISSING_VALUES})
    set(checked "")
    if(arg_CHECK OR arg_CHECK_WITH OR arg_CHECK_LANGUAGE OR arg_DEPENDS)
        set(checked CHECKED)
    endif()
    set(verify "")
    if(arg_CHECK_WITH AND NOT arg_NO_VERIFY)
        set(verify VERIFY)
    endif()
    _dosdefine_add_program_step(TOOL constgen OUTPUT "${files_OUTPUT}" INPUT "${files_INPUT}" TARGET "${arg_TARGET}"
                                WITH "${arg_CHECK_WITH}" LANGUAGE "${arg_CHECK_LANGUAGE}" DEPENDS ${arg_DEPENDS}
                                ${checked} ${verify})
endfunction()

function(dosdefine_enum_constants)
    cmake_parse_arguments(PARSE_ARGV 0 arg "NO_VERIFY" "OUTPUT;INPUT;TARGET;WITH;LANGUAGE;FORMAT;PREFIX" "DEPENDS")
    _dosdefine_files(files CALLER dosdefine_enum_constants OUTPUT "${arg_OUTPUT}" INPUT "${arg_INPUT}"
                     UNPARSED ${arg_UNPARSED_ARGUMENTS} MISSING ${arg_KEYWORDS_MISSING_VALUES})
    set(verify "")
    if(arg_WITH AND NOT arg_NO_VERIFY)
        set(verify VERIFY)
    endif()
    _dosdefine_checked_form(dosdefine_enum_constants "${arg_FORMAT}" "${arg_PREFIX}" format prefix)
    _dosdefine_add_values_step(CALLER dosdefine_enum_constants OUTPUT "${files_OUTPUT}" INPUT "${files_INPUT}"
                               TARGET "${arg_TARGET}" WITH "${arg_WITH}" LANGUAGE "${arg_LANGUAGE}"
                               FORMAT ${format} PREFIX "${prefix}" DEPENDS ${arg_DEPENDS} ${verify})
endfunction()

# CONSTANTS is taken from ARGV as it stands: an expression may hold "[", ";",
# quotes and commas, which a parsed list would not keep.
function(dosdefine_constants)
    set(caller dosdefine_constants)
    set(single OUTPUT INPUT TARGET WITH LANGUAGE FORMAT PREFIX CONSTANTS_FILE)
    # Every keyword ends the list before it, CONSTANTS' pairs too: a NAME
    # can't be a keyword.
    set(keywords ${single} DEPENDS CONSTANTS NO_VERIFY)
    # A function sees its caller's variables: a wrapper's own arg_WITH or
    # arg_CONSTANTS_FILE must not stand for a keyword this call leaves out.
    foreach(word IN LISTS single)
        set(arg_${word} "")
    endforeach()
    set(arg_DEPENDS "")
    set(arg_NO_VERIFY FALSE)
    set(arg_UNPARSED_ARGUMENTS "")
    set(missing "")
    set(constants_text "")
    set(names "")
    set(have_constants FALSE)
    set(i 0)
    while(i LESS ARGC)
        set(word "${ARGV${i}}")
        math(EXPR next "${i} + 1")
        if(word IN_LIST single)
            if(next LESS ARGC AND NOT "${ARGV${next}}" IN_LIST keywords)
                set(arg_${word} "${ARGV${next}}")
                math(EXPR i "${i} + 2")
            else()
                list(APPEND missing ${word})
                set(i ${next})
            endif()
        elseif(word STREQUAL "NO_VERIFY")
            set(arg_NO_VERIFY TRUE)
            set(i ${next})
        elseif(word STREQUAL "DEPENDS")
            set(i ${next})
            while(i LESS ARGC AND NOT "${ARGV${i}}" IN_LIST keywords)
                list(APPEND arg_DEPENDS "${ARGV${i}}")
                math(EXPR i "${i} + 1")
            endwhile()
        elseif(word STREQUAL "CONSTANTS")
            set(have_constants TRUE)
            set(i ${next})
            while(i LESS ARGC AND NOT "${ARGV${i}}" IN_LIST keywords)
                set(name "${ARGV${i}}")
                math(EXPR at "${i} + 1")
                if(NOT at LESS ARGC)
                    message(FATAL_ERROR "${caller}: CONSTANTS ${name} has no expression")
                endif()
                if("${ARGV${at}}" IN_LIST keywords)
                    message(FATAL_ERROR "${caller}: CONSTANTS ${name} is followed by ${ARGV${at}}, a keyword of "
                                        "the function, where its expression belongs (an expression of that one word "
                                        "can be written in parentheses)")
                endif()
                set(expression "${ARGV${at}}")
                if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
                    message(FATAL_ERROR "${caller}: CONSTANTS \"${name}\" is no name: letters, digits and _, "
                                        "not a digit first")
                endif()
                if(name IN_LIST names)
                    message(FATAL_ERROR "${caller}: CONSTANTS names ${name} twice")
                endif()
                if(expression MATCHES "^[ \t]*$" OR expression MATCHES "\n")
                    message(FATAL_ERROR "${caller}: CONSTANTS ${name} needs an expression on one line")
                endif()
                list(APPEND names "${name}")
                string(APPEND constants_text "${name} ${expression}\n")
                math(EXPR i "${i} + 2")
            endwhile()
        else()
            list(APPEND arg_UNPARSED_ARGUMENTS "${word}")
            set(i ${next})
        endif()
    endwhile()
    if((NOT have_constants AND NOT arg_CONSTANTS_FILE) OR (have_constants AND arg_CONSTANTS_FILE))
        message(FATAL_ERROR "${caller}: give either CONSTANTS or CONSTANTS_FILE")
    endif()
    _dosdefine_files(files CALLER ${caller} OUTPUT "${arg_OUTPUT}" INPUT "${arg_INPUT}"
                     UNPARSED ${arg_UNPARSED_ARGUMENTS} MISSING ${missing})
    if(arg_CONSTANTS_FILE)
        # Read at build time: a change makes OUTPUT again.
        cmake_path(ABSOLUTE_PATH arg_CONSTANTS_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE constants_file)
    else()
        # Written at configure time, only when it changes, so that the
        # compiler's messages can show each constant's own line.
        _dosdefine_output_key(key "${files_OUTPUT}")
        set(constants_file "${key_FOLDER}.constants")
        file(WRITE "${constants_file}.new" "${constants_text}")
        configure_file("${constants_file}.new" "${constants_file}" COPYONLY)
        file(REMOVE "${constants_file}.new")
    endif()
    set(verify "")
    if(arg_WITH AND NOT arg_NO_VERIFY)
        set(verify VERIFY)
    endif()
    _dosdefine_checked_form(${caller} "${arg_FORMAT}" "${arg_PREFIX}" format prefix)
    _dosdefine_add_values_step(CALLER ${caller} OUTPUT "${files_OUTPUT}" INPUT "${files_INPUT}"
                               TARGET "${arg_TARGET}" WITH "${arg_WITH}" LANGUAGE "${arg_LANGUAGE}"
                               FORMAT ${format} PREFIX "${prefix}" DEPENDS ${arg_DEPENDS}
                               CONSTANTS_FILE "${constants_file}" ${verify})
endfunction()

# The name and folder of OUTPUT's own files, made from its full name alone:
#   <out>_KEY     a C identifier, dosdefine_<name>_<hash>, that begins the
#                 names of the targets made for OUTPUT
#   <out>_NAME    <name>-<hash>, which begins the names of its files
#   <out>_FOLDER  CMakeFiles/dosdefine/<name>-<hash> of the current binary
#                 folder, the start of every path of them
# <name> is OUTPUT's file name as a C identifier, <hash> the first 12 hex
# digits of the MD5 of its full name: two OUTPUTs never meet.
function(_dosdefine_output_key out output)
    string(MD5 hash "${output}")
    string(SUBSTRING "${hash}" 0 12 hash)
    cmake_path(GET output FILENAME name)
    string(MAKE_C_IDENTIFIER "${name}" name)
    set(${out}_KEY dosdefine_${name}_${hash} PARENT_SCOPE)
    set(${out}_NAME ${name}-${hash} PARENT_SCOPE)
    set(${out}_FOLDER "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/dosdefine/${name}-${hash}" PARENT_SCOPE)
endfunction()

# OUTPUT and INPUT of a call, checked and made full: a relative OUTPUT from the
# current binary folder, whose folder is made, a relative INPUT from the
# current source folder. Sets <out>_OUTPUT and <out>_INPUT.
function(_dosdefine_files out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CALLER;OUTPUT;INPUT" "UNPARSED;MISSING")
    if(arg_UNPARSED)
        message(FATAL_ERROR "${arg_CALLER}: unknown arguments: ${arg_UNPARSED}")
    endif()
    # A keyword where a value belongs ("PREFIX NO_VERIFY") would leave the
    # value out unseen; a list may be empty.
    list(REMOVE_ITEM arg_MISSING DEPENDS)
    foreach(keyword IN LISTS arg_MISSING)
        message(FATAL_ERROR "${arg_CALLER}: ${keyword} has no value: the word after it is missing or is a "
                            "keyword of the function")
    endforeach()
    if(NOT arg_OUTPUT OR NOT arg_INPUT)
        message(FATAL_ERROR "${arg_CALLER}: OUTPUT and INPUT are both required")
    endif()
    cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
               OUTPUT_VARIABLE output)
    cmake_path(ABSOLUTE_PATH arg_INPUT BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE input)
    cmake_path(GET output PARENT_PATH output_folder)
    if(NOT output_folder MATCHES [[\$<]])
        file(MAKE_DIRECTORY "${output_folder}")
    endif()
    set(${out}_OUTPUT "${output}" PARENT_SCOPE)
    set(${out}_INPUT "${input}" PARENT_SCOPE)
endfunction()

# Sets `result_var` to `name` as one spelling for all: "x86_64", "AMD64"
# and "amd64" are one processor, "aarch64" and "arm64" another.
function(_dosdefine_normal_name name result_var)
    string(TOLOWER "${name}" name)
    if(name MATCHES "^(x86_64|amd64|x64)$")
        set(name x86_64)
    elseif(name MATCHES "^(aarch64|arm64)$")
        set(name aarch64)
    elseif(name MATCHES "^(i[3-6]86|x86)$")
        set(name i686)
    endif()
    set(${result_var} "${name}" PARENT_SCOPE)
endfunction()

# Whether DosDefine::`tool` is an installed package's program built for the
# machine that runs this build: the package records its system and
# processor, and a name that is empty matches nothing.
function(_dosdefine_runs_here tool result_var)
    set(${result_var} FALSE PARENT_SCOPE)
    if(NOT TARGET DosDefine::${tool} OR NOT DOSDEFINE_PACKAGE_SYSTEM OR NOT DOSDEFINE_PACKAGE_PROCESSOR)
        return()
    endif()
    get_target_property(imported DosDefine::${tool} IMPORTED)
    if(NOT imported)
        return()
    endif()
    foreach(pair "DOSDEFINE_PACKAGE_SYSTEM;CMAKE_HOST_SYSTEM_NAME"
                 "DOSDEFINE_PACKAGE_PROCESSOR;CMAKE_HOST_SYSTEM_PROCESSOR")
        list(GET pair 0 package)
        list(GET pair 1 host)
        _dosdefine_normal_name("${${package}}" package_name)
        _dosdefine_normal_name("${${host}}" host_name)
        if(NOT host_name OR NOT package_name STREQUAL host_name)
            return()
        endif()
    endforeach()
    set(${result_var} TRUE PARENT_SCOPE)
endfunction()

# An installed package's program must start on this machine (a package built
# for another machine would fail every build with "Exec format error"):
# started once, with no operands, in a folder of its own, at configure time.
# A program of this source tree is built, not yet there: it is not tried.
function(_dosdefine_require_running tool target variable)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
        return()
    endif()
    set(locations "")
    get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
    foreach(configuration IN LISTS configurations)
        string(TOUPPER "${configuration}" configuration)
        get_target_property(location ${target} IMPORTED_LOCATION_${configuration})
        if(location)
            list(APPEND locations "${location}")
        endif()
    endforeach()
    get_target_property(location ${target} IMPORTED_LOCATION)
    if(location)
        list(APPEND locations "${location}")
    endif()
    foreach(location IN LISTS locations)
        string(MD5 key "${location}")
        if(DEFINED CACHE{_DOSDEFINE_RUNS_${key}})
            continue()
        endif()
        set(folder "${CMAKE_BINARY_DIR}/CMakeFiles/dosdefine-started")
        file(REMOVE_RECURSE "${folder}")
        file(MAKE_DIRECTORY "${folder}")
        execute_process(COMMAND "${location}" WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status
                        OUTPUT_QUIET ERROR_QUIET TIMEOUT 30)
        file(REMOVE_RECURSE "${folder}")
        # 126 and 127: the system could not start it, and a shell said so.
        if(NOT status MATCHES "^[0-9]+$" OR status EQUAL 126 OR status EQUAL 127)
            if(status MATCHES "^[0-9]+$")
                set(status "exit status ${status}")
            endif()
            message(FATAL_ERROR "DosDefine: ${target} (${location}) does not run on this machine (${status}); "
                                "the package says it was built for ${DOSDEFINE_PACKAGE_PROCESSOR} "
                                "${DOSDEFINE_PACKAGE_SYSTEM}. Set ${variable} to a ${tool} that runs here, or "
                                "install the package built for this machine.")
        endif()
        set(_DOSDEFINE_RUNS_${key} TRUE CACHE INTERNAL "${location} runs here")
    endforeach()
endfunction()

# Sets `command_var` to the command line that runs `tool` on the build
# machine, and `depends_var` to what the custom command must depend on for it.
function(_dosdefine_find_program tool command_var depends_var)
    string(TOUPPER "${tool}" upper)
    string(MAKE_C_IDENTIFIER "${upper}" upper)
    set(variable DOSDEFINE_${upper}_EXECUTABLE)
    set(target DosDefine::${tool})
    _dosdefine_runs_here(${tool} runs_here)
    if(${variable})
        if(NOT EXISTS "${${variable}}" OR IS_DIRECTORY "${${variable}}")
            message(FATAL_ERROR "dosdefine_${tool}: ${variable} is set to \"${${variable}}\", "
                                "which is not a program")
        endif()
        set(command "${${variable}}")
        set(depends "${${variable}}")
    elseif(TARGET ${target} AND NOT CMAKE_CROSSCOMPILING)
        _dosdefine_require_running(${tool} ${target} ${variable})
        set(command "$<TARGET_FILE:${target}>")
        set(depends ${target})
    elseif(runs_here)
        # A cross build on the machine an installed package was built for:
        # its programs run here as they are, not through the emulator.
        _dosdefine_require_running(${tool} ${target} ${variable})
        set(command "$<TARGET_FILE:${target}>")
        set(depends "$<TARGET_FILE:${target}>")
    elseif(TARGET ${target} AND CMAKE_CROSSCOMPILING_EMULATOR)
        set(command ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:${target}>")
        set(depends ${target})
    else()
        find_program(${variable} NAMES ${tool} NO_CMAKE_FIND_ROOT_PATH
                     DOC "The ${tool} program of the build machine, run to make headers")
        if(NOT ${variable})
            message(FATAL_ERROR "dosdefine_${tool}: no ${tool} that runs on the build machine was found. "
                                "When cross-compiling, set ${variable} to the build machine's ${tool} "
                                "(or set CMAKE_CROSSCOMPILING_EMULATOR, or put ${tool} on the PATH).")
        endif()
        set(command "${${variable}}")
        set(depends "${${variable}}")
    endif()
    set(${command_var} "${command}" PARENT_SCOPE)
    set(${depends_var} "${depends}" PARENT_SCOPE)
endfunction()

# The rules of a step that writes OUTPUT (and the files of ALSO) only when
# their bytes change. Make has no restat: such a step would run again at
# every make. Under Unix Makefiles the step therefore also writes a stamp,
# DONE (the command is COMMAND, STAMP, LAST: STAMP the words that name DONE
# to it), which make sees, and OUTPUT has a rule of its own that depends on
# DONE and makes OUTPUT again only when it is missing: after a touch the step
# runs once, the users of an unchanged OUTPUT are not rebuilt, and the next
# make runs no step. Elsewhere the command is COMMAND, LAST. The arguments
# are read one at a time and passed on as bracket arguments, never as a list:
# a "[" in a file's name would join a list's elements.
function(_dosdefine_add_step_rules)
    set(keywords OUTPUT ALSO DONE COMMAND STAMP LAST DEPENDS COMMENT)
    foreach(keyword IN LISTS keywords)
        set(${keyword} "")
    endforeach()
    set(keyword "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        if("${ARGV${i}}" IN_LIST keywords)
            set(keyword "${ARGV${i}}")
        else()
            _dosdefine_bracket_argument("${ARGV${i}}" argument)
            string(APPEND ${keyword} " ${argument}")
        endif()
    endforeach()
    if(CMAKE_GENERATOR STREQUAL "Unix Makefiles")
        # (No ";" in it: it is one word of a command.)
        set(when_missing [==[[[test -f "$1" || (shift && exec "$@")]]]==])
        cmake_language(EVAL CODE "
            add_custom_command(OUTPUT ${DONE} ${ALSO} COMMAND ${COMMAND} ${STAMP} ${LAST}
                               DEPENDS ${DEPENDS} COMMENT ${COMMENT} VERBATIM)
            add_custom_command(OUTPUT ${OUTPUT} COMMAND sh -c ${when_missing} sh ${OUTPUT} ${COMMAND} ${STAMP} ${LAST}
                               DEPENDS ${DONE} COMMENT \"\" VERBATIM)")
    else()
        cmake_language(EVAL CODE "
            add_custom_command(OUTPUT ${OUTPUT} ${ALSO} COMMAND ${COMMAND} ${LAST}
                               DEPENDS ${DEPENDS} COMMENT ${COMMENT} VERBATIM)")
    endif()
endfunction()

# TEXT as a bracket argument of CMake code, whatever it holds (the newline
# after the opening bracket is dropped, so one that TEXT begins with is kept).
function(_dosdefine_bracket_argument text result_var)
    set(equals "")
    while(text MATCHES "]${equals}]")
        string(APPEND equals "=")
    endwhile()
    set(${result_var} "[${equals}[\n${text}]${equals}]" PARENT_SCOPE)
endfunction()

# FORMAT and PREFIX of a call, checked before they go on. FORMAT (C when
# not given) is a keyword of no function; PREFIX, a name, could be one, so
# it goes on as $<1:PREFIX>, which no keyword of a function it passes
# through, nor of add_custom_command(), can equal.
function(_dosdefine_checked_form caller format prefix format_var prefix_var)
    if(NOT format)
        set(format C)
    endif()
    if(NOT format MATCHES "^(C|GAS|NASM)$")
        message(FATAL_ERROR "${caller}: FORMAT is C, GAS or NASM, not \"${format}\"")
    endif()
    if(NOT prefix MATCHES "^([A-Za-z_][A-Za-z0-9_]*)?$")
        message(FATAL_ERROR "${caller}: PREFIX \"${prefix}\" can't begin a name: ASCII letters, digits "
                            "and _, not a digit first")
    endif()
    set(${format_var} ${format} PARENT_SCOPE)
    set(${prefix_var} "$<1:${prefix}>" PARENT_SCOPE)
endfunction()

# The last step of dosdefine_enum_constants() and dosdefine_constants():
# constgen-probe define, which writes OUTPUT itself, only when its bytes
# change, after the compiles of the chain (DosDefineCompiled.cmake).
function(_dosdefine_add_values_step)
    cmake_parse_arguments(PARSE_ARGV 0 arg "VERIFY"
                          "CALLER;OUTPUT;INPUT;TARGET;WITH;LANGUAGE;FORMAT;PREFIX;CONSTANTS_FILE" "DEPENDS")
    set(output "${arg_OUTPUT}")
    set(input "${arg_INPUT}")
    string(TOLOWER "${arg_FORMAT}" format)
    set(verify "")
    if(arg_VERIFY)
        set(verify VERIFY)
    endif()
    _dosdefine_add_compiles(chain CALLER ${arg_CALLER} INPUT "${input}" OUTPUT "${output}"
                            OF_LANGUAGE "${arg_LANGUAGE}" LANGUAGE_OPTION LANGUAGE OF_WITH "${arg_WITH}" WITH_OPTION WITH
                            DEPENDS ${arg_DEPENDS} CONSTANTS_FILE "${arg_CONSTANTS_FILE}" ${verify})
    set(verify_operands "")
    set(verify_outputs "")
    if(arg_VERIFY)
        set(verify_operands --verify "${chain_VERIFY}")
        set(verify_outputs "${chain_VERIFY}")
    endif()
    file(RELATIVE_PATH shown_output "${CMAKE_BINARY_DIR}" "${output}")
    set(comment "Making ${shown_output} with the compiler's values")
    _dosdefine_add_step_rules(
        OUTPUT "${output}" ALSO ${verify_outputs} DONE "${chain_STAMP}.done"
        COMMAND ${chain_PROBE} define --input "${input}" --stamp "${chain_STAMP}" --list "${chain_LIST}"
                --object "${chain_OBJECT}" --output "${output}" --format ${format} --prefix "${arg_PREFIX}"
                ${verify_operands}
        STAMP --done "${chain_STAMP}.done"
        DEPENDS "${input}" ${chain_DEPENDS}
        COMMENT "${comment}")
    _dosdefine_add_targets(OUTPUT "${output}" TARGET "${arg_TARGET}" KEY ${chain_KEY} VERIFY_FILE "${verify_outputs}")
endfunction()

# The step of dosdefine_dashfix() and dosdefine_constgen(): the program, run
# by DosDefineGenerate.cmake in a work folder of OUTPUT's own; CHECKED (for
# constgen) adds the chain and constgen-probe check.
function(_dosdefine_add_program_step)
    cmake_parse_arguments(PARSE_ARGV 0 arg "CHECKED;VERIFY" "TOOL;OUTPUT;INPUT;TARGET;WITH;LANGUAGE" "DEPENDS")
    set(tool ${arg_TOOL})
    set(output "${arg_OUTPUT}")
    set(input "${arg_INPUT}")
    _dosdefine_output_key(key "${output}")
    set(work "${key_FOLDER}.work")
    # The step that runs at build time, beside this file.
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/DosDefineGenerate.cmake")
    _dosdefine_find_program(${tool} program program_depends)
    file(RELATIVE_PATH shown_output "${CMAKE_BINARY_DIR}" "${output}")
    set(compiled_arguments "")
    set(chain_DEPENDS "")
    set(verify_outputs "")
    set(comment "Making ${shown_output} with ${tool}")
    if(arg_CHECKED)
        set(verify "")
        if(arg_VERIFY)
            set(verify VERIFY)
        endif()
        _dosdefine_add_compiles(chain CALLER dosdefine_${tool} INPUT "${input}" OUTPUT "${output}"
                                OF_LANGUAGE "${arg_LANGUAGE}" LANGUAGE_OPTION CHECK_LANGUAGE
                                OF_WITH "${arg_WITH}" WITH_OPTION CHECK_WITH DEPENDS ${arg_DEPENDS} SNAPSHOT ${verify})
        set(work "${work}$<$<BOOL:$<CONFIG>>:-$<CONFIG>>")
        _dosdefine_one_argument("${chain_PROBE}" probe_argument)
        set(compiled_arguments "-DDOSDEFINE_PROBE=${probe_argument}" "-DDOSDEFINE_STAMP=${chain_STAMP}"
            "-DDOSDEFINE_LIST=${chain_LIST}" "-DDOSDEFINE_OBJECT=${chain_OBJECT}"
            "-DDOSDEFINE_SNAPSHOT=${chain_SNAPSHOT}")
        if(arg_VERIFY)
            list(APPEND compiled_arguments "-DDOSDEFINE_VERIFY=${chain_VERIFY}")
            set(verify_outputs "${chain_VERIFY}")
        endif()
        set(comment "Making ${shown_output} with constgen, checked by the compiler")
    endif()
    _dosdefine_one_argument("${program}" program)
    _dosdefine_add_step_rules(
        OUTPUT "${output}" ALSO ${verify_outputs} DONE "${work}.done"
        COMMAND "${CMAKE_COMMAND}" "-DDOSDEFINE_TOOL=${tool}" "-DDOSDEFINE_PROGRAM=${program}"
                "-DDOSDEFINE_INPUT=${input}" "-DDOSDEFINE_OUTPUT=${output}" "-DDOSDEFINE_WORK=${work}"
                ${compiled_arguments}
        STAMP "-DDOSDEFINE_DONE=${work}.done"
        LAST -P "${script}"
        DEPENDS "${input}" ${program_depends} "${script}" ${chain_DEPENDS}
        COMMENT "${comment}")
    _dosdefine_add_targets(OUTPUT "${output}" TARGET "${arg_TARGET}" KEY ${key_KEY} VERIFY_FILE "${verify_outputs}")
endfunction()

# The custom targets of a call, in its folder, where the rules that make its
# files are (a target of another folder can't reach them): TARGET's, and,
# when the program checks the values, the one WITH depends on.
function(_dosdefine_add_targets)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;TARGET;KEY;VERIFY_FILE" "")
    if(arg_VERIFY_FILE)
        add_custom_target(${arg_KEY}_verify DEPENDS "${arg_OUTPUT}" "${arg_VERIFY_FILE}")
    endif()
    if(arg_TARGET)
        add_custom_target(${arg_TARGET} DEPENDS "${arg_OUTPUT}")
    endif()
endfunction()

# A command line as one argument of add_custom_command(COMMAND "-DX=...").
function(_dosdefine_one_argument list result_var)
    string(REPLACE ";" "$<SEMICOLON>" joined "${list}")
    set(${result_var} "${joined}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/DosDefineCompiled.cmake")
cmake_policy(POP)
