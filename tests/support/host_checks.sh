# Sourced by the host scripts (tests/HOST/run). For one host: builds its two
# programs with its toolchain file, runs the end-to-end tests of the Linux
# build (build/, the README's test command) against them through the host's
# launcher, and checks that they write the same bytes as the Linux programs
# on the examples, the fuzz seeds and generated inputs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
linux="$root/build"

# build_for_host NAME TOOLCHAIN: the two programs, and only they, in build-NAME/.
build_for_host() {
    cmake -S "$root" -B "$root/build-$1" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$2" -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$root/build-$1" -j "$(nproc)" --target dashfix constgen >/dev/null
}

# run_end_to_end DASHFIX CONSTGEN LAUNCHER...: the end-to-end suites.
run_end_to_end() {
    local dashfix=$1 constgen=$2
    shift 2
    DOSDEFINE_TEST_LAUNCHER="$*" DASHFIX_PROGRAM="$dashfix" \
        "$linux/tests/define_filter/define_filter_test" --gtest_filter="DashfixCli*:DashfixDurability*" --gtest_brief=1
    DOSDEFINE_TEST_LAUNCHER="$*" CONSTGEN_PROGRAM="$constgen" \
        "$linux/tests/enum_converter/enum_converter_test" --gtest_filter="ConstgenCli*:ConstgenDurability*:ConstgenWithCCompiler*" \
        --gtest_brief=1
}

# Inputs made of the pieces that decide the results, the same every run.
generate_inputs() {
    python3 - "$1" <<'PY'
import random, sys
pieces = [b"-define", b"-defin", b"-", b"e", b"typedef enum {", b"typedef enum{", b"}", b" }", b",",
          b"x", b"\n", b"\r", b"\r\n", b"\x1a", b"\0", b"\xff", b"  "]
rng = random.Random(20261223)
for n in range(100):
    data = b"".join(rng.choice(pieces) for _ in range(rng.randint(0, 60)))
    if n % 10 == 0:
        data += b"x" * rng.randint(60000, 140000) + b"-define" + b"\n"  # lines longer than a block
    open(f"{sys.argv[1]}/generated-{n:03}", "wb").write(data)
PY
}

# compare_with_linux DASHFIX CONSTGEN LAUNCHER...: the same bytes as the
# Linux programs, on every input.
compare_with_linux() {
    local dashfix=$1 constgen=$2
    shift 2
    local scratch compared=0
    scratch=$(mktemp -d)
    mkdir "$scratch/generated" "$scratch/l" "$scratch/h"
    generate_inputs "$scratch/generated"
    local linux_status host_status
    for input in "$root"/examples/*.in "$root"/fuzz/corpus/define_rewrite/* "$scratch"/generated/*; do
        rm -f "$scratch/linux" "$scratch/host"
        linux_status=0 host_status=0
        "$linux/define_filter/dashfix" "$input" "$scratch/linux" || linux_status=$?
        "$@" "$dashfix" "$input" "$scratch/host" || host_status=$?
        [[ $linux_status == "$host_status" ]] || { echo "dashfix: status $host_status, not $linux_status, on $input"; return 1; }
        cmp "$scratch/linux" "$scratch/host" || { echo "dashfix differs on $input"; return 1; }
        compared=$((compared + 1))
    done
    for input in "$root"/examples/*.o "$root"/fuzz/corpus/enum_constants/* "$scratch"/generated/*; do
        rm -f "$scratch/l/import.i" "$scratch/h/import.i"
        cp "$input" "$scratch/l/import.o"
        cp "$input" "$scratch/h/import.o"
        (cd "$scratch/l" && "$linux/enum_converter/constgen")
        (cd "$scratch/h" && "$@" "$constgen") || { echo "constgen: status $? on $input"; return 1; }
        cmp "$scratch/l/import.i" "$scratch/h/import.i" || { echo "constgen differs on $input"; return 1; }
        compared=$((compared + 1))
    done
    rm -rf "$scratch"
    echo "the same bytes as the Linux programs on all $compared inputs"
}
