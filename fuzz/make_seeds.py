#!/usr/bin/env python3
"""Writes the seeds, which every fuzz target starts from: the bundled
examples and the odd cases of the test tables, each behind the two bytes that
choose buffer and block sizes (see fuzz_input.h). Run from the project root;
the seeds are committed."""
import os

CASES = {
    "examples-defines": open("examples/defines.in", "rb").read(),
    "examples-import": open("examples/import.o", "rb").read(),
    "crlf-split": b"ab\r\ncd\r\n-define A\r\n",
    "ctrlz-after-cr": b"ab\r\x1acd\n",
    "zero-bytes": b"a\0-define\ntypedef enum {\0x\nA\0, junk\n}\n",
    "define-at-cut": b"x" * 495 + b"-define\n",
    "colours": b"typedef enum {\n    RED,\n    GREEN = 4,\n    A, /* x, y */\n\n  } Colour;\n} Colour;\n",
    "member-1022": b"typedef enum {\n" + b"M" * 1022 + b"\n" + b" " * 1022 + b"} x,\nNEXT\n}\n",
    "no-final-line-feed": b"typedef enum {\nA\n} C;",
    "openings-that-are-not": b"typedef enum{\ntypedef  enum {\n  typedef enum {\ntypedef enum { \nx typedef enum {\n",
    "preprocessed-c": b'# 1 "in.h"\nenum t { A = (1, 2), B __attribute__((x)) };\n# 1 "other.h" 1\nenum { C };\n'
                      b'# 4 "in.h" 2\ntypedef enum {\n D,\n} E;\n',
    "preprocessed-cxx": b'namespace a { struct K { enum E : int { A = f(1, 2), B }; }; }\nenum class S { C };\n'
                        b'auto r = R"x(enum { N })x";\ntemplate <class T> struct Q { enum { T1 }; };\n',
    "bom-and-ctrl-z": b"\xef\xbb\xbftypedef enum {\r\n    A = 1,\r\n} E;\r\n\x1a}} not C",
    "values-object": b"\x7fELF\x01DOSDEFINE-VALUES:0000000002:+00000000000000000004-00000000000000000007:END",
}
# (buffer size byte, block lengths): small buffers and odd blocks reach the edges.
SHAPES = [(0, []), (0, [1]), (7, [3, 5]), (255, [200])]

os.makedirs("fuzz/seeds", exist_ok=True)
for name, text in CASES.items():
    for index, (capacity, blocks) in enumerate(SHAPES):
        prefix = bytes([capacity, len(blocks)] + [length - 1 for length in blocks])
        with open(f"fuzz/seeds/{name}-{index}", "wb") as out:
            out.write(prefix + text)
