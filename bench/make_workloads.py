#!/usr/bin/env python3
"""Writes the benchmark's inputs, the same bytes on every run (fixed seed).

usage: make_workloads.py FOLDER SCALE
SCALE 1.0 gives the full workloads (100 MB each, a 1 GB single line);
CI passes a tiny scale so that the script keeps working.
"""
import os
import random
import sys

MB = 1_000_000


def write_lines(path, size, make_line):
    """Writes lines from make_line() until `size` bytes, in large pieces."""
    with open(path, "wb") as out:
        written = 0
        while written < size:
            piece = b"".join(make_line() for _ in range(2000))
            out.write(piece)
            written += len(piece)


def short_defines(rng):
    words = [b"int", b"value", b"static", b"x", b"count", b"= 0;", b"/* note */", b"return", b"FOO_BAR"]

    def line():
        length = rng.randint(20, 80)
        head = b"-define NAME_%d %d " % (rng.randint(0, 999), rng.randint(0, 99)) if rng.random() < 0.05 else b""
        body = head
        while len(body) < length:
            body += rng.choice(words) + b" "
        return body[:length] + b"\n"
    return line


def long_defines(rng):
    def line():
        body = b"".join(b"token%03d " % rng.randint(0, 999) for _ in range(445))
        if rng.random() < 0.05:
            at = rng.randint(0, len(body) - 8)
            body = body[:at] + b"-define" + body[at + 7:]
        return body[:rng.randint(3900, 4100)] + b"\n"
    return line


def enum_header(rng):
    """A header of enumerations: a third of its lines are member lines of
    blocks of 5 to 50 members, the rest declarations and comments."""
    text = [b"extern int table_%d[%d];\n", b"/* revision %d of %d */\n", b"#define LIMIT_%d %d\n",
            b"struct record_%d { int field_%d; };\n"]
    state = {"pending": [], "members": 0, "lines": 0}

    def line():
        state["lines"] += 1
        if state["pending"]:
            return state["pending"].pop()
        if state["members"] * 3 < state["lines"]:
            count = rng.randint(5, 50)
            block = [b"typedef enum {\n"]
            block += [b"    KIND_%d_%d,\n" % (rng.randint(0, 9999), i) for i in range(count - 1)]
            block += [b"    KIND_LAST_%d\n" % rng.randint(0, 9999), b"} Kind%d;\n" % rng.randint(0, 9999)]
            state["members"] += count
            state["pending"] = block[::-1]
            return state["pending"].pop()
        return rng.choice(text) % (rng.randint(0, 9999), rng.randint(0, 99))
    return line


def c_like(rng, with_blocks):
    text = [b"int counter_%d = %d;\n", b"static void helper_%d(int x) { return %d; }\n",
            b"    if (value > %d) value = %d;\n", b"/* comment %d: nothing here %d */\n"]
    state = {"pending": []}

    def line():
        if state["pending"]:
            return state["pending"].pop()
        if with_blocks and rng.random() < 0.00075:
            # 5 to 50 members: with the opening and closing lines about 2% of all lines
            count = rng.randint(5, 50)
            block = [b"typedef enum {\n"]
            block += [b"    MEMBER_%d_%d,\n" % (rng.randint(0, 9999), i) for i in range(count - 1)]
            block += [b"    LAST_%d\n" % rng.randint(0, 9999), b"} Kind%d;\n" % rng.randint(0, 9999)]
            state["pending"] = block[::-1]
            return state["pending"].pop()
        if rng.random() < 0.1:
            return b"\n"
        return rng.choice(text) % (rng.randint(0, 9999), rng.randint(0, 9999))
    return line


def crlf_copy(source, path):
    """The same text with DOS line ends, as the tools' own files have them."""
    with open(source, "rb") as text, open(path, "wb") as out:
        for piece in iter(lambda: text.read(1 << 20), b""):
            out.write(piece.replace(b"\n", b"\r\n"))


def single_line(path, size):
    chunk = b"x" * MB
    with open(path, "wb") as out:
        for _ in range(size // MB):
            out.write(chunk)
        out.write(b"\n")


def main():
    folder, scale = sys.argv[1], float(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    big = max(int(100 * MB * scale), 1000)
    small = max(int(1 * MB * scale), 100)
    rng = random.Random(20261222)
    write_lines(f"{folder}/defines-short-100mb", big, short_defines(rng))
    write_lines(f"{folder}/defines-long-100mb", big, long_defines(rng))
    write_lines(f"{folder}/defines-1mb", small, short_defines(rng))
    write_lines(f"{folder}/enums-mixed-100mb", big, c_like(rng, True))
    write_lines(f"{folder}/enums-none-100mb", big, c_like(rng, False))
    write_lines(f"{folder}/enums-1mb", small, c_like(rng, True))
    # A generator of its own, so that the workloads above stay as they were.
    write_lines(f"{folder}/enums-heavy-100mb", big, enum_header(random.Random(20261223)))
    for name in ["defines-short-100mb", "defines-long-100mb", "enums-heavy-100mb", "enums-mixed-100mb",
                 "enums-none-100mb"]:
        crlf_copy(f"{folder}/{name}", f"{folder}/{name.replace('-100mb', '-crlf-100mb')}")
    open(f"{folder}/empty", "wb").close()
    single_line(f"{folder}/line-1gb", max(int(1000 * MB * scale), MB))


if __name__ == "__main__":
    main()
