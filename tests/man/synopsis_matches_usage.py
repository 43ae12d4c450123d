#!/usr/bin/env python3
"""The manual's SYNOPSIS of constgen-probe lists exactly the steps and
operands the program takes: the same names, each required or optional as
the program's usage line (made from its table of steps) says.

usage: synopsis_matches_usage.py PROGRAM MANUAL_PAGE
"""
import re
import subprocess
import sys


def from_usage(program):
    """{step: {operand: required}} from the usage line the program prints."""
    text = subprocess.run([program], capture_output=True, text=True).stderr
    line = text.strip().split("usage: constgen-probe ", 1)[1]
    steps = {}
    for call in line.split(" | "):
        words = call.split()
        operands = {}
        optional = False
        for word in words[1:]:
            if word.startswith("[--"):
                optional = True
                word = word[1:]
            if word.startswith("--"):
                operands[word[2:]] = not optional
            if word.endswith("]"):
                optional = False
        steps[words[0]] = operands
    return steps


def from_manual(page):
    """The same from the page's SYNOPSIS, one call a .br apart."""
    text = open(page, encoding="utf-8").read()
    synopsis = text.split(".SH SYNOPSIS\n", 1)[1].split("\n.SH ", 1)[0]
    steps = {}
    for call in synopsis.split("\n.br\n"):
        lines = call.strip().split("\n")
        head = re.match(r"\.B constgen-probe (\w+)$", lines[0])
        if not head:
            raise SystemExit(f"{page}: a call of SYNOPSIS does not begin with a step: {lines[0]}")
        operands = {}
        depth = 0
        for line in lines[1:]:
            opens = line.count("[")
            name = re.search(r"\\-\\-(\S+)", line)
            if name:
                operands[name.group(1).replace("\\", "").rstrip("]")] = depth + opens == 0
            depth += opens - line.count("]")
        steps[head.group(1)] = operands
    return steps


def main():
    program, page = sys.argv[1:3]
    usage, manual = from_usage(program), from_manual(page)
    faults = []
    for step in sorted(set(usage) | set(manual)):
        if step not in manual:
            faults.append(f"{step}: in the usage line, not in the manual")
            continue
        if step not in usage:
            faults.append(f"{step}: in the manual, not in the usage line")
            continue
        for operand in sorted(set(usage[step]) | set(manual[step])):
            if operand not in manual[step]:
                faults.append(f"{step} --{operand}: the program takes it, the manual does not list it")
            elif operand not in usage[step]:
                faults.append(f"{step} --{operand}: the manual lists it, the program refuses it")
            elif usage[step][operand] != manual[step][operand]:
                kind = "required" if usage[step][operand] else "optional"
                faults.append(f"{step} --{operand}: {kind} for the program, not in the manual")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
