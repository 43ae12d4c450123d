# Sourced by the package tests (run, check, chain, features, matching,
# cross_values): the scratch folder and what the cases share. Needs
# source_dir and build_dir.
consumer_source="$source_dir/tests/package/consumer"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A command that set -e ends the script on says so first, in one line: the
# file, the line and the command. Only the script's own shell speaks (set -E
# hands the trap to functions and subshells): a subshell's failure is told
# as the script's command that ran it.
set -E
trap 'error_status=$?; [[ $BASHPID == "$$" ]] &&
    echo "FAILED: ${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND (exit status $error_status)" >&2' ERR

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
# A wrong result after which the case can still go on: reported at once,
# and the case fails at its end (finish) with the others it finds.
failures=0
fail_later() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
finish() {
    ((failures == 0)) || exit 1
    echo "$1: passed"
}
# need TOOL...: the case skips without them (exit 77, with a line that says
# so), but CI installs them all, and a skip there would hide the case: under
# CI=true a missing tool fails it.
need() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null && continue
        [[ "${CI:-}" == true ]] && fail "$tool is missing; CI installs it"
        echo "$tool not found: skipped"
        exit 77
    done
}
# have TOOL: whether the steps of a case that need TOOL run (always in CI).
have() {
    command -v "$1" >/dev/null && return 0
    [[ "${CI:-}" == true ]] && fail "$1 is missing; CI installs it"
    echo "$1 not found: what needs it skipped"
    return 1
}
# configure SOURCE BUILD [ARGUMENT...]: a project against this build's package.
configure() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DDosDefine_DIR="$build_dir" "$@" >"$scratch/configure.log" 2>&1 ||
        { cat "$scratch/configure.log"; fail "$source did not configure ($*)"; }
}
# expect_in TEXT PATTERN WHAT / expect_not_in TEXT PATTERN WHAT: PATTERN is
# an extended regular expression; a path in it goes through ere_literal.
expect_in() { grep -q -E -- "$2" <<<"$1" || { echo "$1"; fail "$3"; }; }
expect_not_in() { ! grep -q -E -- "$2" <<<"$1" || { echo "$1"; fail "$3"; }; }

# ere_literal TEXT: an extended regular expression that matches TEXT itself,
# for a path among the patterns: a folder may be named "a b+(c)[d] é.x", and
# the tests pass in any folder.
ere_literal() { sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$1"; }

# expect_reported LOG FILE LINE MESSAGE: the error at FILE:LINE holds MESSAGE.
expect_reported() {
    grep -F -- "$2:$3: error: " <<<"$1" | grep -q -F -- "$4" || { echo "$1"; fail "no \"$4\" at $2:$3"; }
}

# expect_in_line_order LOG FILE: FILE's errors come in the order of its lines.
expect_in_line_order() {
    local place lines=""
    while IFS= read -r place; do
        place=${place#"$2":}
        lines+="${place%%:*}"$'\n'
    done < <(grep -o -E -- "$(ere_literal "$2"):[0-9]+:([0-9]+:)? error" <<<"$1" || true)
    [[ "$lines" == "$(printf %s "$lines" | sort -n)"$'\n' || -z "$lines" ]] ||
        { echo "$1"; fail "the errors of $2 are out of order"; }
}

# error_places LOG NAME FOLDER...: FILE:LINE[:COLUMN] of each error in LOG at a file
# of one of FOLDERs (or a folder in one) whose name ends in NAME (an extended
# regular expression), in the log's order.
error_places() {
    local log=$1 name=$2 folders="" folder
    shift 2
    for folder; do folders+="${folders:+|}$(ere_literal "$folder")"; done
    grep -E -- "^($folders)/[^:]*$name:[0-9]+(:[0-9]+)?: error" <<<"$log" |
        grep -o -E -- "^($folders)/[^:]*:[0-9]+(:[0-9]+)?" || true
}

# The install prefix of this build, moved after installing: every path in the
# package must be relative to where it lies now.
install_moved_prefix() {
    cmake --install "$build_dir" --prefix "$scratch/installed" >/dev/null
    mv "$scratch/installed" "$scratch/moved"
    echo "$scratch/moved"
}

# Arguments for a configuration in which any search for GoogleTest fails.
without_googletest() {
    mkdir -p "$scratch/no-gtest"
    echo 'message(FATAL_ERROR "GoogleTest was looked for")' >"$scratch/no-gtest/FindGTest.cmake"
    cp "$scratch/no-gtest/FindGTest.cmake" "$scratch/no-gtest/GTestConfig.cmake"
    echo "-DCMAKE_MODULE_PATH=$scratch/no-gtest -DGTest_DIR=$scratch/no-gtest"
}

# A copy of the consumer, so that a test can change its inputs.
copy_consumer() {
    cp -R "$consumer_source" "$scratch/consumer"
    echo "$scratch/consumer"
}

run_consumer() {
    local output
    output=$("$1/consumer")
    [[ "$output" == "$2" ]] || fail "the consumer printed \"$output\", not \"$2\""
}


oracle_runner=()
# compare_with_oracle BUILD NAME LANGUAGE "EXPRESSIONS" CC CXX [FLAG...]:
# BUILD/values/NAME.h names the enumerators in order, is DOS text, and gives
# each the value that a program including the header (in $project) prints.
# CC and CXX may be a target's compilers: the programs run through
# oracle_runner (an emulator or loader, empty for this machine).
compare_with_oracle() {
    local build=$1 name=$2 language=$3 expressions=$4 cc=$5 cxx=$6
    shift 6
    local output="$build/values/$name.h" suffix=h compiler=$cc assertion=_Static_assert standard=-std=c11
    local work="$build/oracle-$name" expression names="" printed="" checks=""
    if [[ $language == c++ ]]; then
        suffix=hpp compiler=$cxx assertion=static_assert standard=-std=c++11
    fi
    mkdir -p "$work"
    [[ -s "$output" && "$(tail -c 2 "$output" | od -An -c | tr -d ' ')" == '\r\n' ]] ||
        fail "$name: the output does not end in CR LF"
    [[ "$(tr -d '\r' <"$output" | wc -l)" == "$(grep -c $'\r$' "$output")" ]] || fail "$name: a line lacks its CR"
    for expression in $expressions; do
        names+="${expression##*::} "
        printed+="    SHOW($expression, \"${expression##*::}\");"$'\n'
    done
    [[ "$(cut -d' ' -f2 <"$output" | tr '\n' ' ')" == "$names" ]] ||
        fail "$name: the output names $(cut -d' ' -f2 <"$output" | tr '\n' ' '), not $names"
    local show='#include <stdio.h>
#define SHOW(e, n) printf("%s %s%llu\n", n, (e) < 0 ? "-" : "", \
    (e) < 0 ? 0ULL - (unsigned long long)(e) : (unsigned long long)(e))'
    # The oracle's compiler reads the header itself, as the chain's does.
    local header="$project/$name.$suffix"
    printf '%s\n#include "%s"\nint main(void) {\n%s    return 0;\n}\n' "$show" "$header" "$printed" \
        >"$work/oracle.c"
    printf '%s\n#include "%s"\nint main(void) {\n%s    return 0;\n}\n' "$show" "$output" \
        "$(sed 's/SHOW([^,]*::/SHOW(/' <<<"$printed")" >"$work/readback.c"
    local -a lang=()
    [[ $language == c++ ]] && lang=(-x c++)
    "$compiler" "${lang[@]}" -w -I "$project" -I "$project/include" "$@" -o "$work/oracle" "$work/oracle.c" || fail "$name: no oracle"
    "$compiler" "${lang[@]}" -w -o "$work/readback" "$work/readback.c" || fail "$name: the output does not compile"
    "${oracle_runner[@]}" "$work/oracle" >"$work/oracle.txt"
    "${oracle_runner[@]}" "$work/readback" >"$work/readback.txt"
    cmp -s "$work/oracle.txt" "$work/readback.txt" ||
        { diff "$work/oracle.txt" "$work/readback.txt"; fail "$name: the values differ from the oracle's"; }
    local macro value literal
    while read -r macro value; do
        if [[ $value == -9223372036854775808 ]]; then
            literal="(-9223372036854775807LL - 1)"
        elif [[ $value != -* ]] && ((${#value} > 19)) || [[ ${#value} == 19 && $value > 9223372036854775807 ]]; then
            literal="${value}ULL"
        else
            literal="($value)"
        fi
        checks+="#if $macro != $literal"$'\n'"#error $macro"$'\n'"#endif"$'\n'
        checks+="$assertion($macro == $literal, \"$macro\");"$'\n'
    done <"$work/oracle.txt"
    printf '#include "%s"\n%s' "$output" "$checks" >"$work/read_back.c"
    "$compiler" "${lang[@]}" "$standard" -fsyntax-only "$work/read_back.c" ||
        fail "$name: #if or a static assertion reads another value"
}
