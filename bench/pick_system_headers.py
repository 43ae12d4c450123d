#!/usr/bin/env python3
"""Chooses the system headers of bench/system_headers.txt, once; the list is
then pinned, so that every run of bench/enum_constants_cost.py, today's and
a later chain's, measures the same headers.

A header qualifies when it is one of the C library's or the kernel's
(Debian's libc6-dev and linux-libc-dev), compiles alone (a source that
includes it and nothing else) with gcc, clang, g++ and clang++ under
`-w -fsyntax-only`, and has an `enum` keyword followed by a body in its own
text, after macros, as the preprocessor's line markers attribute it: the
chain refuses a header without enumerations of its own, and one that needs
another included first measures nothing but its failure.

    python3 bench/pick_system_headers.py [COUNT] > bench/system_headers.txt

From the qualifying headers, taken in name order, COUNT (default 40) are
chosen at even steps, so that every folder keeps its share; the first 20 of
the result are what --tiny measures, so the list is written with its every
other header first.
"""
import os
import re
import subprocess
import sys
import tempfile

PACKAGES = ["libc6-dev", "linux-libc-dev"]
COMPILERS = [("gcc", "c"), ("clang", "c"), ("g++", "c++"), ("clang++", "c++")]
# An enumeration's head: `enum`, an optional tag, then its body. A
# declaration `enum tag x;` or a parameter `enum tag t` is no definition.
ENUM_BODY = re.compile(r"\benum\b\s*(?:[A-Za-z_]\w*\s*)?(?::[^;{}]*)?\{")
MARKER = re.compile(r'^# (\d+) "((?:[^"\\]|\\.)*)"')


def packaged_headers():
    headers = []
    for package in PACKAGES:
        listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=True).stdout
        headers += [path for path in listing.split("\n")
                    if path.startswith("/usr/include/") and path.endswith(".h") and os.path.isfile(path)
                    and not os.path.islink(path)]
    return sorted(set(headers))


def compiles_alone(path, folder):
    source = os.path.join(folder, "alone.c")
    with open(source, "w") as out:
        out.write(f'#include "{path}"\n')
    for compiler, language in COMPILERS:
        if subprocess.run([compiler, "-w", "-fsyntax-only", "-x", language, source],
                          capture_output=True).returncode != 0:
            return False
    return True


def own_text(path, folder):
    """The header's own lines of the preprocessor's output, in order."""
    source = os.path.join(folder, "alone.c")
    output = subprocess.run(["gcc", "-w", "-E", "-x", "c", source], capture_output=True, text=True,
                            errors="replace", check=True).stdout
    current = None
    own = []
    for line in output.split("\n"):
        marker = MARKER.match(line)
        if marker:
            current = marker.group(2)
        elif current == path:
            own.append(line)
    return "\n".join(own)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    qualifying = []
    with tempfile.TemporaryDirectory() as folder:
        for path in packaged_headers():
            if compiles_alone(path, folder) and ENUM_BODY.search(own_text(path, folder)):
                qualifying.append(path)
    if len(qualifying) < count:
        raise SystemExit(f"only {len(qualifying)} headers qualify, fewer than {count}")
    step = len(qualifying) / count
    chosen = [qualifying[int(index * step)] for index in range(count)]
    # The first half of the file is every other header, so that a prefix of
    # it (--tiny's) spans the folders as the whole does.
    ordered = chosen[0::2] + chosen[1::2]
    print("# System headers measured by bench/enum_constants_cost.py, under /usr/include: written by")
    print(f"# bench/pick_system_headers.py {count} ({len(qualifying)} qualified), then pinned. --tiny takes the first 20.")
    for path in ordered:
        print(os.path.relpath(path, "/usr/include"))


if __name__ == "__main__":
    main()
