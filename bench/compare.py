#!/usr/bin/env python3
"""Times dashfix and constgen beside their peers and prints median ratios.

Each command is timed by hyperfine calls of its own (-N: no shell), taking
turns with the others in rounds, all writing their output to a file in the
same folder, so that every row pays for real writes. The figure of a row is
the median of all its runs. Called by bench/run, which builds the programs
and the workloads.
"""
import argparse
import json
import os
import platform
import shutil
import shlex
import statistics
import subprocess
import tempfile
import time

DEFINE_SED = ["-e", "s/-define/#define/", "-e", "s/$/\r/"]
DEFINE_PERL = r"s/-define/#define/; s/$/\r/"


def run_times(command, runs, warmup, cwd, output, prepare=None):
    """The times, in seconds, of `runs` runs of `command` under hyperfine."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        before = ["--prepare", shlex.join(prepare)] if prepare else []
        run = subprocess.run(["hyperfine", "-N", "--style", "none", "--runs", str(runs), "--warmup", str(warmup),
                              "--output", output, "--export-json", report.name] + before + [shlex.join(command)],
                             cwd=cwd, capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit(f"hyperfine failed on {shlex.join(command)}:\n{run.stderr}")
        return json.load(open(report.name))["results"][0]["times"]


def schedule(size, slow):
    """(rounds, runs per round, warmup) for a workload of `size` bytes; slow
    peers run less."""
    if size >= 10_000_000:
        return (1, 2, 0) if slow else (3, 2, 1)
    if size >= 100_000:
        return (1, 5, 1) if slow else (3, 8, 2)
    return (1, 10, 2) if slow else (3, 60, 10)


def shown(seconds):
    return f"{seconds * 1000:.1f} ms" if seconds >= 0.001 else f"{seconds * 1e6:.0f} µs"


def time_rows(ours, rows, size, cwd, output, shorten):
    """Times `ours` and every row, each (name, command, slow, prepare), where
    prepare is a command run untimed before each run, or None. The commands
    take turns, round after round, so that a drift in the machine's load
    falls on all of them alike. Returns [(name, command, median, spread)],
    ours first, where spread is the range of the rounds' medians as a share
    of the median (None with one round)."""
    entries = [ours] + rows
    if size >= 10_000_000:
        # Each run writes 100 MB: without a sync first, the write-back of an
        # earlier run's output lands at random in a later run.
        entries = [(name, command, slow, prepare or ["sync"]) for name, command, slow, prepare in entries]
    times = [[] for _ in entries]
    round_medians = [[] for _ in entries]
    for round_index in range(max(schedule(size, slow)[0] for _, _, slow, _ in entries)):
        for index, (name, command, slow, prepare) in enumerate(entries):
            rounds, runs, warmup = schedule(size, slow)
            if round_index < rounds:
                measured = run_times(command, runs, warmup, cwd, output, prepare)
                times[index] += measured
                round_medians[index].append(statistics.median(measured))
    results = []
    for (name, command, _, _), measured, medians in zip(entries, times, round_medians):
        median = statistics.median(measured)
        spread = (max(medians) - min(medians)) / median if len(medians) > 1 else None
        results.append((name, shorten(shlex.join(command)), median, spread))
    return results


def cell(text):
    """Text for a markdown table cell: a CR shown as \\r, a bar escaped."""
    return text.replace("\r", "\\r").replace("|", "\\|")


def print_table(title, workload, results):
    ours = results[0][2]
    print(f"\n### {title}: {workload}\n")
    print(f"| command | median | spread | {results[0][0].split(',')[0]} / command |")
    print("| --- | --- | --- | --- |")
    for name, command, seconds, spread in results:
        spread = f"{spread * 100:.1f}%" if spread is not None else "-"
        print(f"| {cell(name)}: `{cell(command)}` | {shown(seconds)} | {spread} | {ours / seconds:.3f} |")
    return {name: ours / seconds for name, _, seconds, _ in results}


def program(build, folder, old_folder, name):
    """A program of a build tree; a build of an older commit has it in the
    folder of the old layout."""
    path = os.path.join(build, folder, name)
    return path if os.path.exists(path) else os.path.join(build, old_folder, name)


def peak_kib(command, cwd, check=True):
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, cwd=cwd, capture_output=True, text=True,
                            check=check)
    return int(result.stderr.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--bench", required=True)
    parser.add_argument("--scale", required=True)
    parser.add_argument("--other", help="NAME=BUILD: another build's programs, timed beside ours as NAME")
    args = parser.parse_args()
    other_name, other_build = args.other.split("=", 1) if args.other else (None, None)
    dashfix = program(args.build, "dashfix", "define_filter", "dashfix")
    constgen = program(args.build, "constgen", "enum_converter", "constgen")
    floor = os.path.join(args.build, "bench", "line_writes")
    block_io = os.path.join(args.build, "bench", "block_io")
    scratch = tempfile.mkdtemp(prefix="out-", dir=args.build)
    output = os.path.join(scratch, "stdout")

    def shorten(command):
        """Paths as a reader of the table knows them."""
        for path, name in [(scratch, "OUT"), (args.work, "WORK"), (args.build, "build-bench"),
                           (args.bench, "bench")]:
            command = command.replace(path, name)
        return command

    print(f"## Benchmark, {time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, {platform.machine()},"
          f" workload scale {args.scale}")
    print("WORK is the workload folder, OUT a scratch folder beside it; constgen runs where import.o"
          " links to the workload.")
    ratios = {}

    # The CR LF forms are timed against the floors alone (and mawk, for the
    # enumeration-heavy one): the peers' figures on LF input tell enough.
    for workload in ["defines-short-100mb", "defines-short-crlf-100mb", "defines-long-100mb",
                     "defines-long-crlf-100mb", "defines-1mb", "empty"]:
        source = os.path.join(args.work, workload)
        size = os.path.getsize(source)
        # The floor copies the already converted output, one write per line.
        converted = os.path.join(scratch, workload + ".converted")
        subprocess.run([dashfix, source, converted], check=True)
        out = os.path.join(scratch, "out")
        ours = ("dashfix", [dashfix, source, out], False, None)
        rows = [("floor", [floor, converted, out], False, None)]
        if other_build:
            rows.insert(0, (other_name, [program(other_build, "dashfix", "define_filter", "dashfix"), source, out], False,
                            ["rm", "-f", out] if workload == "empty" else None))
        if "crlf" not in workload:
            rows += [
                ("sed", ["sed"] + DEFINE_SED + [source], False, None),
                ("sed -u", ["sed", "-u"] + DEFINE_SED + [source], True, None),
                ("perl $|=1", ["perl", "-pe", "BEGIN { $| = 1 } " + DEFINE_PERL, source], True, None),
                ("perl", ["perl", "-pe", DEFINE_PERL, source], False, None),
                ("unix2dos", ["unix2dos", "-q", "-n", source, out], False, None),
                ("cat", ["cat", source], False, None),
            ]
        if workload == "empty":
            # Start-up: the output is removed before each run, as cat has
            # nothing to empty. Emptying an existing output is file system
            # work (about 0.5 ms on ext4 here, O_TRUNC or ftruncate alike);
            # the row after shows it.
            ours = ("dashfix, new output", [dashfix, source, out], False, ["rm", "-f", out])
            rows.insert(0, ("dashfix, output exists", [dashfix, source, out], False, None))

        results = time_rows(ours, rows, size, scratch, output, shorten)
        ratios[workload] = print_table("dashfix", workload, results)

    for workload in ["enums-heavy-100mb", "enums-heavy-crlf-100mb", "enums-mixed-100mb", "enums-mixed-crlf-100mb",
                     "enums-none-100mb", "enums-none-crlf-100mb", "enums-1mb", "empty"]:
        source = os.path.join(args.work, workload)
        size = os.path.getsize(source)
        folder = tempfile.mkdtemp(prefix="constgen-", dir=scratch)
        os.symlink(source, os.path.join(folder, "import.o"))
        # The floor reads the input, then writes the already converted
        # result, both in 64 KiB blocks. The peers must do the same job:
        # check their output once.
        subprocess.run([constgen], cwd=folder, check=True)
        converted = os.path.join(folder, "converted.i")
        shutil.copyfile(os.path.join(folder, "import.i"), converted)
        expected = open(converted, "rb").read()
        rows = [("block I/O floor", [block_io, "import.o", converted, "import.i"], False, None),
                ("mawk", ["mawk", "-f", os.path.join(args.bench, "constgen.awk"), "import.o"], False, None)]
        if "crlf" not in workload:
            rows += [
                ("gawk", ["gawk", "-f", os.path.join(args.bench, "constgen.awk"), "import.o"], False, None),
                ("perl", ["perl", os.path.join(args.bench, "constgen.pl"), "import.o"], False, None),
                ("wc -l", ["wc", "-l", "import.o"], False, None),
                ("cat", ["cat", "import.o"], False, None),
            ]
        elif "heavy" not in workload:
            rows = rows[:1]
        if other_build:
            rows.insert(0, (other_name, [program(other_build, "constgen", "enum_converter", "constgen")], False, None))
        for name, command, _, _ in rows:
            if name in ("mawk", "gawk", "perl", other_name):
                got = subprocess.run(command, cwd=folder, capture_output=True, check=True).stdout
                if name == other_name:
                    got = open(os.path.join(folder, "import.i"), "rb").read()
                if got != expected:
                    print(f"warning: {name} does not give constgen's output on {workload}")
        results = time_rows(("constgen", [constgen], False, None), rows, size, folder, output, shorten)
        ratios["constgen " + workload] = print_table("constgen", workload, results)

    print("\n### Peak memory (maximum resident set)\n")
    print("| program | workload | peak |")
    print("| --- | --- | --- |")
    out = os.path.join(scratch, "out")
    for workload in ["defines-short-100mb", "defines-long-100mb", "line-1gb"]:
        source = os.path.join(args.work, workload)
        print(f"| dashfix | {workload} | {peak_kib([dashfix, source, out], scratch) / 1024:.1f} MiB |")
    for workload in ["enums-heavy-100mb", "enums-heavy-crlf-100mb", "enums-mixed-100mb", "enums-none-100mb",
                     "line-1gb"]:
        folder = tempfile.mkdtemp(prefix="memory-", dir=scratch)
        os.symlink(os.path.join(args.work, workload), os.path.join(folder, "import.o"))
        print(f"| constgen | {workload} | {peak_kib([constgen], folder) / 1024:.1f} MiB |")
    # The compiler's values read the header, then the preprocessor's output,
    # a block at a time: their memory must not grow with the text.
    probe = program(args.build, "constgen_probe", "enum_converter", "constgen-probe")
    for workload in ["enums-mixed-100mb", "line-1gb"]:
        source = os.path.join(args.work, workload)
        folder = tempfile.mkdtemp(prefix="probe-", dir=scratch)
        snapshot = os.path.join(folder, "w.import.o")
        prepare = [probe, "prepare", "--input", source, "--stamp", os.path.join(folder, "w.stamp"),
                   "--source", os.path.join(folder, "w.pre.c"), "--snapshot", snapshot]
        print(f"| constgen-probe prepare | {workload} | {peak_kib(prepare, folder) / 1024:.1f} MiB |")
        # The snapshot stands for the preprocessor's output; without a line
        # marker of the header's name it holds no enumeration of the header,
        # and the step fails, reading it whole all the same.
        values = [probe, "values", "--language", "c", "--input", source, "--preprocessed", snapshot,
                  "--identity", "x", "--source", os.path.join(folder, "w.values.c"),
                  "--list", os.path.join(folder, "w.list")]
        print(f"| constgen-probe values | {workload} as the preprocessor's output | "
              f"{peak_kib(values, folder, check=False) / 1024:.1f} MiB |")

    def constgen_ratio(workload, peer):
        return ratios["constgen " + workload][peer]

    def other_ratio(table, measured):
        """The other build's ratio to the same peer: (ours / peer) / (ours / other)."""
        return measured / ratios[table][other_name]

    goals = [
        ("dashfix / floor, short lines", "defines-short-100mb", "floor", 1.10),
        ("dashfix / floor, short CR LF lines", "defines-short-crlf-100mb", "floor", 1.10),
        ("dashfix / floor, long lines", "defines-long-100mb", "floor", 1.20),
        ("dashfix / floor, long CR LF lines", "defines-long-crlf-100mb", "floor", 1.20),
        ("dashfix / perl $|=1, short lines", "defines-short-100mb", "perl $|=1", 0.80),
        ("dashfix / sed -u, short lines", "defines-short-100mb", "sed -u", 0.05),
        ("dashfix / cat, empty file (start-up)", "empty", "cat", 1.10),
        ("constgen / cat, empty file", "constgen empty", "cat", 1.10),
        ("constgen / block I/O floor, enumeration-heavy", "constgen enums-heavy-100mb", "block I/O floor", 1.5),
        ("constgen / block I/O floor, enumeration-heavy CR LF",
         "constgen enums-heavy-crlf-100mb", "block I/O floor", 1.5),
        ("constgen / block I/O floor, mixed", "constgen enums-mixed-100mb", "block I/O floor", 1.25),
        ("constgen / block I/O floor, mixed CR LF", "constgen enums-mixed-crlf-100mb", "block I/O floor", 1.25),
        ("constgen / block I/O floor, no blocks", "constgen enums-none-100mb", "block I/O floor", 1.25),
        ("constgen / block I/O floor, no blocks CR LF",
         "constgen enums-none-crlf-100mb", "block I/O floor", 1.25),
        ("constgen / mawk, enumeration-heavy", "constgen enums-heavy-100mb", "mawk", 0.10),
        ("constgen / mawk, enumeration-heavy CR LF", "constgen enums-heavy-crlf-100mb", "mawk", 0.10),
        ("constgen / wc -l, mixed", "constgen enums-mixed-100mb", "wc -l", 2.0),
        ("constgen / wc -l, no blocks", "constgen enums-none-100mb", "wc -l", 1.5),
        ("constgen / mawk, mixed", "constgen enums-mixed-100mb", "mawk", 0.20),
    ]
    print("\n### Goals (median ratios)\n")
    other_column = f" {other_name} |" if other_build else ""
    print(f"| ratio | measured | goal | |{other_column}")
    print("| --- | --- | --- | --- |" + (" --- |" if other_build else ""))
    for name, table, peer, goal in goals:
        measured = ratios[table][peer]
        # Tiny workloads only keep the script working: start-up swamps them.
        verdict = ("met" if measured <= goal else "MISSED") if float(args.scale) >= 1.0 else "not judged (tiny)"
        other = f" {other_ratio(table, measured):.3f} |" if other_build and other_name in ratios[table] else ""
        print(f"| {cell(name)} | {measured:.3f} | ≤ {goal:.2f} | {verdict} |{other}")

    print("\n### In-process throughput\n")
    subprocess.run([os.path.join(args.build, "bench", "throughput"), "--benchmark_min_time=0.2"], check=True)


if __name__ == "__main__":
    main()
