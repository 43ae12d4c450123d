# Sourced by the package tests (run, check): the scratch folder and what the
# cases share. Needs source_dir and build_dir.
consumer_source="$source_dir/tests/package/consumer"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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
skip_without() {
    command -v "$1" >/dev/null || { echo "$1 not found: skipped"; exit 77; }
}
# expect_in TEXT PATTERN WHAT / expect_not_in TEXT PATTERN WHAT
expect_in() { grep -q -E -- "$2" <<<"$1" || { echo "$1"; fail "$3"; }; }
expect_not_in() { ! grep -q -E -- "$2" <<<"$1" || { echo "$1"; fail "$3"; }; }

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

