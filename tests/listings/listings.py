#!/usr/bin/env python3
"""The scan of constgen-probe's values step held to the compilers' own
listings of the same headers.

For each header and language, one compiler lists every enumeration whose
`enum` keyword stands in the header's own text (where the compiler places it,
through macro expansions too): Clang from its JSON AST, GCC from the debug
information of an object. Each listing gives an enumeration's line, its
enumerators, its C++ scope and why C++ code outside can't name it, if it
can't. The scan runs on the same source, preprocessed by the same compiler,
as a build runs it (prepare, -E, values), and is held to that compiler's
listing:

- every enumeration the compiler lists is kept (C++ can name it: by the same
  names, in the same scope) or left out with a note whose reason is one the
  compiler sees;
- every name the scan keeps is one the compiler lists as one C++ can name;
- every note stands at a line where the compiler lists an enumeration.

A listing's known difference from the header's text is a named exception
(KNOWN), reported and not failed. Exit 0 when nothing else differs, 1 when
something does, 77 when the compiler or a reader of its listing is missing
(1 under CI=true, which installs them).

The headers are the tests' fixtures, the benchmark's pinned system headers,
or any named on the command line:

  listings.py fixtures --compiler clang --probe PROBE
  listings.py system_headers --compiler gcc --probe PROBE
  listings.py files --compiler clang --probe PROBE --language c++
      [--language c] [--include DIR ...] HEADER ...

A named header is read in each language given, with the include folders
given. One that its compiler rejects on its own, or that the values step
refuses by design (one bare name twice), is skipped, not failed, with the
first error; the fixtures and system headers are all held to their listings.
"""
import argparse
import concurrent.futures
import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
SOURCE = os.path.dirname(TESTS)

# The reasons of the scan's notes, in its own words.
SCOPED = "scoped"
IN_TEMPLATE = "in a template"
IN_FUNCTION = "in a function body"
NON_PUBLIC = "a non-public class member"
NO_NAME = "in a class that has no name"
IN_PARAMETERS = "in a parameter declaration"

# What a listing shows otherwise than the header's text does, by name.
KNOWN = {
    "gcc-member-at-its-class": "GCC files a class's enumeration that is defined outside the class at the "
                               "class's own declaration of it, in whichever header declared the class",
    "gcc-at-opaque-declaration": "GCC files an enumeration that an opaque declaration (enum E : int;) declared "
                                 "first, and a class used before its body, at that declaration, in whichever "
                                 "header holds it",
    "gcc-at-name-or-brace": "GCC places an enumeration at its name, or at its brace if it has none, where the "
                            "scan and Clang place it at its enum keyword",
    "gcc-no-template": "DWARF holds no template, only the instances a source uses: an enumeration of a "
                       "template has no entry",
    "gcc-template-instance": "DWARF files an instance that a source uses as a class named by its arguments, "
                             "like an explicit specialisation: the template's enumeration is listed at its "
                             "line again as the instance's",
    "old-style-parameter-scope": "an enumeration of old-style C parameter declarations is the function's (C11 "
                                 "6.2.1p4), where Clang's AST files it under the translation unit and DWARF "
                                 "under the function's body",
    "no-parameter-scope": "neither listing holds what a parameter list declares: Clang's AST dump doesn't walk "
                          "a prototype's declarations, and DWARF has no function that is only declared",
}

# The fixture headers of the tests that compile on their own: (path under
# tests/, languages, include folders relative to the header's folder). A C
# header is read as C++ too where C++ reads it otherwise: scopes, names,
# wide types.
FIXTURES = [
    ("package/shapes/attributes.hpp", "c++", ""),
    ("package/shapes/classes.hpp", "c++", ""),
    ("package/shapes/left_out.hpp", "c++", ""),
    ("package/shapes/literals.hpp", "c++", ""),
    ("package/shapes/namespaces.hpp", "c++", ""),
    ("package/shapes/templates.hpp", "c++", ""),
    ("package/consumer/colour.h", "c", ""),
    ("package/consumer/shape.h", "c", "include"),
    ("package/consumer/weekday.h", "c", ""),
    ("package/consumer/enums/direction.h", "c", ""),
    ("package/consumer/enums/element.h", "c", ""),
    ("package/consumer/enums/note.h", "c", ""),
    ("package/consumer/enums/planet.h", "c", ""),
    ("package/consumer/enums/season.h", "c", ""),
    ("package/consumer/enums/suit.h", "c", ""),
    ("package/values/branches.h", "c", ""),
    ("package/values/circular.h", "c", "include"),
    ("package/values/comments.h", "c", ""),
    ("package/values/dos.h", "c", ""),
    ("package/values/expressions.h", "c", ""),
    ("package/values/forms.h", "c c++", ""),
    ("package/values/scoped.hpp", "c++", "include"),
    ("package/values/wide.h", "c c++", ""),
    ("package/values/xmacro.h", "c c++", "include"),
    ("package/values/include/fruit_list.h", "c", ""),
    ("package/words/letters.h", "c", ""),
    ("package/words/used.h", "c", ""),
    ("package/names/ucn.h", "c c++", ""),
    ("package/names/utf8.h", "c c++", ""),
    ("package/scoped_only/mixed.hpp", "c++", ""),
    ("package/scoped_only/scoped.hpp", "c++", ""),
    ("package/assembler_forms/reply.h", "c", ""),
    ("package/assembler_forms/status.h", "c", ""),
    ("package/constants/task.h", "c", ""),
    ("package/cross_package/colour.h", "c", ""),
    ("package/cross_package/status.h", "c", ""),
    ("package/quiet/cast.hpp", "c++", ""),
    ("package/quiet/deprecated.h", "c c++", ""),
    ("package/quiet/uses_imported.h", "c", "vendor"),
    ("package/quiet/uses_interface.h", "c", "vendor"),
    ("package/quiet/vendor/vendor.h", "c", ""),
    ("package/configs/x.h", "c", ""),
    ("package/saved/version_a.h", "c", ""),
    ("package/saved/version_b.h", "c", ""),
    ("package/lent/with_alias.h", "c", "aliased"),
    ("package/lent/with_base.h", "c", "vendor"),
    ("package/lent/cxx/spaced.h", "c++", "include"),
    ("package/own_compile/lib/levels.h", "c", ""),
    ("package/own_compile/lib/lib.h", "c", ""),
    ("package/own_compile/needs/needs_base.h", "c", "../base"),
    ("package/own_compile/compat/include/limits.h", "c", ""),
    ("package/constants/next/limits.h", "c", ""),
    ("package/own_compile/parser/kr.h", "c", ""),
    ("package/own_compile/parser/other.h", "c", ""),
    ("package/own_compile/later/later.h", "c", ""),
    ("package/own_compile/said/said.h", "c", ""),
    ("package/failing/assertions_defined_away.h", "c", ""),
    ("package/failing/blank_line.h", "c", ""),
    ("package/failing/closing_indented.h", "c", ""),
    ("package/failing/comment_line.h", "c", ""),
    ("package/failing/comment_with_comma.h", "c", ""),
    ("package/failing/ctrl_z.h", "c", ""),
    ("package/failing/ctrl_z_in_comment.h", "c", ""),
    ("package/failing/enumerator_without_line.h", "c", ""),
    ("package/failing/initialiser.h", "c", ""),
    ("package/failing/lone_carriage_return.h", "c", ""),
    ("package/failing/preprocessor_line.h", "c", ""),
    ("package/failing/quotes_and_backslashes.h", "c", ""),
    ("package/failing/two_members.h", "c", ""),
    ("package/failing/cxx/plain.h", "c c++", ""),
    ("package/failing/cxx/wrong.h", "c++", ""),
    ("package/failing/values/scoped.hpp", "c++", ""),
    # No enumeration of their own: the scan must keep none.
    ("package/consumer/include/shape_base.h", "c", ""),
    ("package/hostile/forced.h", "c", ""),
    ("package/hostile/imported/imported.h", "c", ""),
    ("package/hostile/system/system.h", "c", ""),
    ("package/assembler_forms/task.h", "c", ""),
    ("package/lent/aliased/aliased_base.h", "c", ""),
    ("package/lent/cxx/include/spaced_base.h", "c++", ""),
    ("package/lent/imported/imported_base.h", "c", ""),
    ("package/lent/shadow/base.h", "c", ""),
    ("package/lent/vendor/base.h", "c", ""),
    ("package/own_compile/base/base.h", "c", ""),
    ("package/constants/plain.h", "c", ""),
    ("package/own_compile/cxx/chars.h", "c", ""),
    ("package/own_compile/kern/task.h", "c", ""),
    ("package/own_compile/pch/config.h", "c", ""),
    ("package/own_compile/pch/ids.h", "c", ""),
    ("package/own_compile/shared/pie.h", "c", ""),
    ("package/failing/values/hidden.h", "c", ""),
    ("package/failing/values/none.h", "c", ""),
    ("listings/fixtures/nameable.hpp", "c++", "include"),
    ("listings/fixtures/bodies.h", "c c++", ""),
    ("listings/fixtures/include/declares.hpp", "c++", ""),
]

# The fixture headers left out, and why.
NOT_ALONE = "compiles only with what its build lends"
LEFT_OUT = {
    "package/own_compile/parser/grammar.h": "its #line gives its later lines another file's name and numbers, "
                                            "by which both listings file them elsewhere",
    "package/consumer/tone.h": NOT_ALONE + ": TONE_SCALE",
    "package/consumer/status.h": NOT_ALONE + ": TONE_SCALE, through tone.h",
    "package/hostile/colour.h": NOT_ALONE + ": the version.h its build makes, and the forced FORCED_BASE",
    "package/hostile/plain.h": NOT_ALONE + ": the version.h its build makes",
    "package/lent/with_imported.h": NOT_ALONE + ": IMPORTED_STEP",
    "package/lent/with_later.h": NOT_ALONE + ": LATER_STEP and LATER_OWN",
    "package/values/include/circular_other.h": "compiles only through circular.h, which it includes back",
    "package/failing/values/broken.h": "does not compile, by design",
    "package/failing/values/alone.h": "does not compile alone, by design",
    "package/failing/values/duplicate.hpp": "fails the values step by design (one bare name twice), so no list",
}
# The folders whose headers are fixtures: each is in FIXTURES or LEFT_OUT.
FIXTURE_FOLDERS = ("package", "listings/fixtures")


@dataclass(frozen=True)
class Listed:
    """One enumeration of the header's text, as one listing gives it."""
    line: int
    scope: str
    names: tuple
    reasons: frozenset  # why C++ outside can't name it: empty when it can

    def qualified(self):
        return [self.scope + name for name in self.names]

    def describe(self):
        text = f"{self.line}: {{{', '.join(self.names)}}}"
        if self.scope:
            text += f" in {self.scope}"
        return text + (f" ({'; '.join(sorted(self.reasons))})" if self.reasons else "")


@dataclass
class Listing:
    enumerations: list = field(default_factory=list)
    # GCC only: the qualified names of every class's enumerations, in
    # whichever file GCC files them.
    class_members: set = field(default_factory=set)
    # GCC only: the qualified names of the enumerations it files in another
    # file, at an opaque declaration there.
    declared_first: set = field(default_factory=set)


@dataclass
class Scan:
    kept: list  # Listed, reasons empty
    notes: list  # (line, reason)


class Skipped(RuntimeError):
    """A header that can't be held to a listing: its compiler rejects it on its
    own, or the values step refuses it by design (one bare name twice)."""


class ValuesFailed(RuntimeError):
    """The values step's failure: the scan's, where the compiler takes the
    header."""


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def same_file(name, header):
    # The header is included by its full name: any other spelling is another file.
    return name is not None and os.path.normpath(name) == header


def spaceless(text):
    return re.sub(r"\s+", "", text)


# -- Clang: its JSON AST -----------------------------------------------------

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl",
                  "CXXDeductionGuideDecl", "BlockDecl", "CapturedDecl"}
TEMPLATE_KINDS = {"ClassTemplateDecl", "FunctionTemplateDecl", "VarTemplateDecl", "TypeAliasTemplateDecl",
                  "ConceptDecl"}
RECORD_KINDS = {"CXXRecordDecl", "RecordDecl", "ClassTemplateSpecializationDecl",
                "ClassTemplatePartialSpecializationDecl"}


def place_locations(node, last):
    """The dump writes a location's file and line only where they change from
    the location written before it: give every location both, in the order
    written."""
    if isinstance(node, dict):
        if "offset" in node:
            last["file"] = node.get("file", last["file"])
            last["line"] = node.get("line", last["line"])
            node["file"], node["line"] = last["file"], last["line"]
        for value in node.values():
            place_locations(value, last)
    elif isinstance(node, list):
        for value in node:
            place_locations(value, last)


def typedef_names(node, names):
    """{record id: typedef name} for `typedef struct { ... } N;`: C++ names the
    class N."""
    if node.get("kind") in ("TypedefDecl", "TypeAliasDecl") and node.get("inner"):
        owned = node["inner"][0].get("ownedTagDecl")
        if node["inner"][0].get("kind") == "ElaboratedType" and owned:
            names.setdefault(owned["id"], node.get("name"))
    for child in node.get("inner", []):
        if isinstance(child, dict):
            typedef_names(child, names)


def template_argument(argument):
    if "type" in argument:
        return argument["type"].get("qualType", "?")
    return str(argument.get("value", "?"))


def clang_listing(ast, header, text, cxx):
    place_locations(ast, {"file": None, "line": None})
    named = {}
    typedef_names(ast, named)
    contexts = {}  # decl id: (scope, reasons) where it was declared
    found = []

    def record_name(node):
        name = node.get("name") or named.get(node.get("id"))
        if name and node.get("kind") == "ClassTemplateSpecializationDecl":
            arguments = [template_argument(a) for a in node.get("inner", []) if a.get("kind") == "TemplateArgument"]
            name += "<" + ", ".join(arguments) + ">"
        return name

    def semantic(node, scope, reasons):
        # A definition outside its class or namespace (enum S::E : int {...})
        # belongs where its first declaration is.
        if "parentDeclContextId" in node and node.get("previousDecl") in contexts:
            return contexts[node["previousDecl"]]
        return scope, reasons

    def is_body(node):
        if any(c.get("kind") == "EnumConstantDecl" for c in node.get("inner", [])):
            return True
        end = node.get("range", {}).get("end", {})
        # An empty body ends at its brace; an opaque declaration at its type.
        return same_file(end.get("file"), header) and text[end["offset"]:end["offset"] + 1] == b"}"

    def enumeration(node, scope, reasons):
        scope, reasons = semantic(node, scope, reasons)
        contexts[node.get("id")] = (scope, reasons)
        begin = node.get("range", {}).get("begin", {})
        keyword = begin.get("expansionLoc", begin)
        if not same_file(keyword.get("file"), header) or not is_body(node):
            return
        if node.get("scopedEnumTag"):
            reasons = reasons | {SCOPED}
        names = tuple(c["name"] for c in node.get("inner", []) if c.get("kind") == "EnumConstantDecl")
        found.append(Listed(keyword["line"], scope, names, frozenset(reasons)))

    def members(node, scope, reasons, tag=None):
        access = "private" if tag == "class" else "public"
        for child in node.get("inner", []):
            if not isinstance(child, dict):
                continue
            if child.get("kind") == "AccessSpecDecl":
                access = child.get("access")
                continue
            visit(child, scope, reasons | {NON_PUBLIC} if tag and cxx and access != "public" else reasons)

    def visit(node, scope, reasons):
        kind = node.get("kind", "")
        if kind == "EnumDecl":
            enumeration(node, scope, reasons)
        elif kind == "NamespaceDecl":
            members(node, scope + node["name"] + "::" if node.get("name") else scope, reasons)
        elif kind in RECORD_KINDS:
            if node.get("isImplicit") and "inner" not in node:
                return  # a class's own name within it
            scope, reasons = semantic(node, scope, reasons)
            contexts[node.get("id")] = (scope, reasons)
            if kind == "ClassTemplatePartialSpecializationDecl":
                reasons = reasons | {IN_TEMPLATE}
            if cxx:
                name = record_name(node)
                scope, reasons = (scope + name + "::", reasons) if name else (scope, reasons | {NO_NAME})
            members(node, scope, reasons, node.get("tagUsed", "struct"))
        elif kind in TEMPLATE_KINDS:
            for child in node.get("inner", []):
                # Instances, dumped under their template, repeat its lines.
                instance = child.get("kind") == "ClassTemplateSpecializationDecl" or (
                    child.get("kind") in FUNCTION_KINDS and any(
                        c.get("kind") == "TemplateArgument" for c in child.get("inner", [])))
                if not instance:
                    visit(child, scope, reasons | {IN_TEMPLATE})
        elif kind in FUNCTION_KINDS or kind.endswith(("Stmt", "Expr")):
            members(node, scope, reasons | {IN_FUNCTION})
        else:
            members(node, scope, reasons)

    visit(ast, "", frozenset())
    # A lambda's body is dumped with its closure's class as well, and that
    # class again where the lambda stands: one enumeration, every reason.
    merged = {}
    for entry in found:
        key = (entry.line, entry.scope, entry.names)
        merged[key] = merged[key] | entry.reasons if key in merged else entry.reasons
    return Listing([Listed(*key, reasons) for key, reasons in sorted(merged.items())])


def clang_list(header, text, language, source, flags, work):
    result = run(["clang", "-x", language, *standard(language), *flags, "-w", "-fsyntax-only", "-Xclang",
                  "-ast-dump=json", source], work)
    if result.returncode != 0:
        raise Skipped("clang: " + result.stderr.decode(errors="replace"))
    return clang_listing(json.loads(result.stdout), header, text, language == "c++")


# -- GCC: its debug information --------------------------------------------


@dataclass
class Die:
    offset: int
    tag: str
    attributes: dict
    children: list = field(default_factory=list)


def unescape(text):
    """llvm-dwarfdump's string, whose bytes outside printable ASCII are
    C escapes (caf\\303\\251)."""
    simple = {"n": b"\n", "t": b"\t", "r": b"\r", '"': b'"', "\\": b"\\"}
    out = bytearray()
    for match in re.finditer(r"\\([0-7]{1,3}|.)|[^\\]+", text):
        escape = match.group(1)
        if escape is None:
            out += match.group(0).encode()
        elif escape[0] in "01234567":
            out.append(int(escape, 8))
        else:
            out += simple.get(escape, escape.encode())
    return out.decode(errors="replace")


def dwarfdump_dies(output):
    """The DIEs of `llvm-dwarfdump --debug-info`: a tag at its offset, indented
    two columns a level; attributes under it; NULL closes a level."""
    roots, stack = [], []
    tag_line = re.compile(r"^0x([0-9a-f]+):( +)(DW_TAG_\w+|NULL)")
    attribute_line = re.compile(r"^\s+DW_AT_(\w+)\s+\((.*)\)$")
    for line in output.splitlines():
        match = tag_line.match(line)
        if match:
            depth = (len(match.group(2)) - 1) // 2
            del stack[depth:]
            if match.group(3) == "NULL":
                continue
            die = Die(int(match.group(1), 16), match.group(3)[len("DW_TAG_"):], {})
            (stack[-1].children if stack else roots).append(die)
            stack.append(die)
            continue
        match = attribute_line.match(line)
        if match and stack:
            value = match.group(2)
            if value.startswith('"') and value.endswith('"'):
                value = unescape(value[1:-1])
            elif value.startswith("0x") and match.group(1) == "type":
                value = int(value.split()[0], 16)
            stack[-1].attributes[match.group(1)] = value
    return roots


READELF_VALUES = {"accessibility": {"1": "DW_ACCESS_public", "2": "DW_ACCESS_protected", "3": "DW_ACCESS_private"}}


def readelf_dies(info, lines):
    """The DIEs of `readelf --debug-dump=info`, with file numbers named by the
    line table's file names (`--debug-dump=rawline`)."""
    directories, files, table = {}, {}, None
    for line in lines.splitlines():
        if "The Directory Table" in line:
            table = directories
        elif "The File Name Table" in line:
            table = files
        elif not line.strip():
            table = None
        elif table is not None:
            # "ENTRY [DIR [TIME SIZE]] [(indirect line string, offset: N): ]NAME",
            # each field after its form "(udata)" under --wide.
            clean = re.sub(r"\([a-z_0-9]+\)\s*", "", line)
            match = re.match(r"^\s*(\d+)\s+((?:\d+\s+)*)(?:\([^)]*offset[^)]*\):\s*)?(.+)$", clean)
            if match:
                numbers = match.group(2).split()
                table[match.group(1)] = (numbers[0] if numbers else None, match.group(3).strip())
    def file_name(number):
        directory, name = files.get(number, (None, number))
        if directory is None or os.path.isabs(name):
            return name
        return os.path.join(directories.get(directory, (None, ""))[1], name)
    roots, stack = [], []
    tag_line = re.compile(r"^\s*<(\d+)><([0-9a-f]+)>: Abbrev Number: (\d+)(?: \((DW_TAG_\w+)\))?")
    attribute_line = re.compile(r"^\s+<[0-9a-f]+>\s+DW_AT_(\w+)\s*:\s*(.*)$")
    for line in info.splitlines():
        match = tag_line.match(line)
        if match:
            depth = int(match.group(1))
            del stack[depth:]
            if match.group(3) == "0":
                continue
            die = Die(int(match.group(2), 16), match.group(4)[len("DW_TAG_"):], {})
            (stack[-1].children if stack else roots).append(die)
            stack.append(die)
            continue
        match = attribute_line.match(line)
        if match and stack:
            name, value = match.group(1), re.sub(r"^\([a-z_0-9]+\)\s+", "", match.group(2).strip())
            value = re.sub(r"^\([^)]*offset: (?:0x)?[0-9a-f]+\):\s*", "", value)
            if name == "decl_file":
                value = file_name(value.split()[0])
            elif name == "type":
                value = int(re.search(r"<0x([0-9a-f]+)>", value).group(1), 16)
            elif name in READELF_VALUES:
                value = READELF_VALUES[name].get(value.split()[0], value)
            elif name in ("enum_class", "declaration"):
                value = "true" if value.split()[0] == "1" else value
            stack[-1].attributes[name] = value
    return roots


CLASS_TAGS = {"structure_type", "class_type", "union_type"}
BODY_TAGS = {"subprogram", "lexical_block", "inlined_subroutine"}


@functools.lru_cache(maxsize=None)
def file_lines(name):
    try:
        with open(name, "rb") as listed_file:
            return listed_file.read().decode(errors="replace").splitlines()
    except OSError:
        return []


def opaque_declaration(file_name, line, name):
    """Whether the line of a file declares the enumeration `name` without its
    body: "enum E : int;", "enum class E;"."""
    lines = file_lines(file_name) if file_name and name else []
    if not 0 < line <= len(lines):
        return False
    text = lines[line - 1]
    return re.search(r"\benum\s+(?:(?:class|struct)\s+)?" + re.escape(name) + r"\b[^{;]*;", text) is not None


def dwarf_listing(units, header, cxx):
    listing = Listing()

    def visit(parent, scope, reasons):
        # `typedef struct { ... } N;`: C++ names the class N.
        typedefs = {}
        for child in parent.children:
            if child.tag == "typedef" and isinstance(child.attributes.get("type"), int):
                typedefs.setdefault(child.attributes["type"], child.attributes.get("name"))
        default_access = "DW_ACCESS_private" if parent.tag == "class_type" else "DW_ACCESS_public"
        for child in parent.children:
            own = reasons
            if cxx and parent.tag in CLASS_TAGS:
                if child.attributes.get("accessibility", default_access) != "DW_ACCESS_public":
                    own = own | {NON_PUBLIC}
            if child.tag == "enumeration_type" and child.attributes.get("declaration") != "true":
                if child.attributes.get("enum_class") == "true":
                    own = own | {SCOPED}
                names = tuple(e.attributes.get("name", "") for e in child.children if e.tag == "enumerator")
                entry = Listed(int(child.attributes.get("decl_line", "0")), scope, names, frozenset(own))
                if same_file(child.attributes.get("decl_file"), header):
                    listing.enumerations.append(entry)
                elif opaque_declaration(child.attributes.get("decl_file"), entry.line, child.attributes.get("name")):
                    listing.declared_first.update(entry.qualified())
                if cxx and parent.tag in CLASS_TAGS and not own:
                    listing.class_members.update(entry.qualified())
            elif child.tag == "namespace":
                name = child.attributes.get("name")
                visit(child, scope + name + "::" if name else scope, own)
            elif child.tag in CLASS_TAGS:
                name = child.attributes.get("name") or typedefs.get(child.offset)
                if not cxx:
                    visit(child, scope, own)
                else:
                    visit(child, scope + name + "::" if name else scope, own if name else own | {NO_NAME})
            elif child.tag in BODY_TAGS:
                visit(child, scope, own | {IN_FUNCTION})

    for unit in units:
        visit(unit, "", frozenset())
    listing.enumerations.sort(key=lambda e: (e.line, e.names))
    return listing


def dwarf_reader():
    for reader in ("llvm-dwarfdump", "readelf"):
        if shutil.which(reader):
            return reader
    return None


def gcc_list(header, language, source, flags, work, reader):
    driver = "gcc" if language == "c" else "g++"
    # Functions kept, so that their bodies' enumerations are in the object.
    result = run([driver, "-x", language, *standard(language), *flags, "-w", "-c", "-g",
                  "-fno-eliminate-unused-debug-types", "-fkeep-inline-functions", "-fkeep-static-functions", "-o",
                  "listing.o", source], work)
    if result.returncode != 0:
        raise Skipped(driver + ": " + result.stderr.decode(errors="replace"))
    if reader == "llvm-dwarfdump":
        dump = run(["llvm-dwarfdump", "--debug-info", "listing.o"], work)
        units = dwarfdump_dies(dump.stdout.decode(errors="replace"))
        # llvm-dwarfdump 14 crashes on the relocations of some objects
        # (<filesystem>'s), which readelf reads.
        if dump.returncode != 0 and shutil.which("readelf"):
            reader = "readelf"
    if reader == "readelf":
        dump = run(["readelf", "--debug-dump=info", "listing.o"], work)
        lines = run(["readelf", "--debug-dump=rawline", "listing.o"], work)
        units = readelf_dies(dump.stdout.decode(errors="replace"), lines.stdout.decode(errors="replace"))
    if dump.returncode != 0:
        raise RuntimeError(reader + ": " + dump.stderr.decode(errors="replace"))
    return dwarf_listing(units, header, language == "c++")


# -- The scan ------------------------------------------------------------------



def read_list(text):
    """(kept, notes) of a list the values step wrote: its enumerations, and
    the enumerations it leaves out (line, reason), which it holds for the
    last step to say."""
    kept, notes, lines, index = [], [], text.replace("\r", "").split("\n"), 0
    while index < len(lines):
        words = lines[index].split(" ", 3)
        index += 1
        if words[0] == "left-out":
            notes.append((int(words[1]), " ".join(words[2:])))
            continue
        if words[0] != "enumeration":
            continue
        line, count = int(words[1]), int(words[2])
        scope = words[3] if len(words) > 3 else ""
        names = tuple(lines[index + i].split(" ")[1] for i in range(count))
        index += count
        kept.append(Listed(line, scope, names, frozenset()))
    return kept, notes


def scan(probe, header, language, preprocessor, flags, work):
    """The values step's enumerations of `header`, as a build runs it with
    `preprocessor`."""
    steps = [[probe, "prepare", "--input", header, "--stamp", "w.stamp", "--source", "w.pre.c", "--snapshot",
              "w.snapshot"],
             [preprocessor, "-x", language, *standard(language), *flags, "-w", "-E", "-o", "w.i", "w.pre.c"],
             [probe, "values", "--language", language, "--input", header, "--preprocessed", "w.i", "--identity",
              "listings", "--source", "w.values.c", "--list", "w.list"]]
    for step in steps:
        result = run(step, work)
        errors = result.stderr.decode("utf-8", errors="replace")
        if result.returncode != 0 and not (step is steps[-1] and "defines no enumeration" in errors):
            message = f"{os.path.basename(step[0])} {step[1]}: {errors}"
            if step is steps[1] or "have one name" in errors:
                raise Skipped(message)
            raise ValuesFailed(message) if step is steps[-1] else RuntimeError(message)
    kept, notes = [], []
    if os.path.exists(os.path.join(work, "w.list")):
        with open(os.path.join(work, "w.list"), "rb") as list_file:
            kept, notes = read_list(list_file.read().decode("utf-8"))
    return Scan(kept, notes)


def standard(language):
    return ["-std=gnu++17"] if language == "c++" else []


# -- The comparison ------------------------------------------------------------


def compare(compiler, listing, found):
    """(differences, known differences) of the scan from the listing."""
    differences, known = [], []
    kept_at, notes_at = {}, {}
    for entry in found.kept:
        kept_at.setdefault(entry.line, []).append(entry)
    for line, reason in found.notes:
        notes_at.setdefault(line, []).append(reason)
    listed_lines = {entry.line for entry in listing.enumerations}
    nameable = {spaceless(name) for entry in listing.enumerations if not entry.reasons for name in entry.qualified()}
    members = {spaceless(name) for name in listing.class_members}
    declared_first = {spaceless(name) for name in listing.declared_first}
    claimed = set()  # the lines of notes matched at another line than listed

    def earlier(entry, has, by_names):
        # GCC places an enumeration at its name, or at its brace if it has
        # none: the scan's line is the keyword's, before it, with no other
        # enumeration listed between (or at that line, but for one of the
        # same names).
        for line in range(entry.line - 1, 0, -1):
            if has(line) and (by_names or line not in listed_lines):
                return line
            if line in listed_lines:
                return None
        return None

    def placed(entry):
        """The scan's enumerations of the same names and its notes at the
        line where the scan sees `entry`."""
        def same(line):
            return [k for k in kept_at.get(line, []) if k.names == entry.names]
        if same(entry.line):
            return same(entry.line), []
        line = earlier(entry, same, True) if compiler == "gcc" else None
        if line is None and entry.line in notes_at:
            line = entry.line
        if line is None and compiler == "gcc":
            line = earlier(entry, lambda at: at in notes_at and at not in claimed, False)
        if line is None:
            return [], []
        if line != entry.line:
            known.append(f"{entry.describe()}: the scan's at {line} [gcc-at-name-or-brace]")
            if not same(line):
                claimed.add(line)
        return same(line), notes_at.get(line, []) if not same(line) else []

    for entry in listing.enumerations:
        same, notes = placed(entry)
        if notes == [IN_PARAMETERS] and not same and entry.reasons <= {IN_FUNCTION}:
            known.append(f"{entry.describe()}: noted {IN_PARAMETERS} [old-style-parameter-scope]")
            continue
        if compiler == "gcc" and notes == [IN_TEMPLATE] and not same and "<" in entry.scope:
            known.append(f"{entry.describe()}: noted {IN_TEMPLATE} [gcc-template-instance]")
            continue
        if not entry.reasons:
            if same and spaceless(same[0].scope) == spaceless(entry.scope):
                continue
            later = [k for k in found.kept if k.line > entry.line and k.names == entry.names]
            if same:
                differences.append(f"{entry.describe()}: the scan keeps it in {same[0].scope or 'no scope'}")
            elif notes:
                differences.append(f"{entry.describe()}: left out ({'; '.join(notes)}), though C++ names it")
            elif compiler == "gcc" and later and all(spaceless(n) in members for n in entry.qualified()):
                known.append(f"{entry.describe()}: the scan's at {later[0].line} [gcc-member-at-its-class]")
            else:
                differences.append(f"{entry.describe()}: neither kept nor noted")
        elif same:
            differences.append(f"{entry.describe()}: kept, though C++ can't name it")
        elif not notes:
            differences.append(f"{entry.describe()}: neither kept nor noted")
        elif not entry.reasons & set(notes):
            differences.append(f"{entry.describe()}: noted as {'; '.join(notes)}")

    for entry in found.kept:
        for name in entry.qualified():
            if spaceless(name) in nameable:
                continue
            if compiler == "gcc" and spaceless(name) in members:
                known.append(f"{entry.line}: {name}: filed in another file [gcc-member-at-its-class]")
            elif compiler == "gcc" and spaceless(name) in declared_first:
                known.append(f"{entry.line}: {name}: filed in another file [gcc-at-opaque-declaration]")
            else:
                differences.append(f"{entry.line}: {name}: kept, but the compiler lists no such name")

    for line, reason in found.notes:
        if line in listed_lines or line in claimed:
            continue
        if compiler == "gcc" and reason == IN_TEMPLATE:
            known.append(f"{line}: noted {reason} [gcc-no-template]")
        elif reason == IN_PARAMETERS:
            known.append(f"{line}: noted {reason} [no-parameter-scope]")
        else:
            differences.append(f"{line}: noted ({reason}), but the compiler lists no enumeration there")
    return differences, known


# -- The cases ---------------------------------------------------------------


def run_case(case):
    """One header in one language with one compiler: (name, differences,
    known differences, the listing's text, and why it is skipped if it is)."""
    header, language, includes, compiler, probe, reader = case
    folder = os.path.dirname(header)
    flags = [f for i in includes for f in ("-I", os.path.normpath(os.path.join(folder, i)))]
    flags += ["-iquote", folder]
    name = f"{header} ({language}, {compiler})"
    with open(header, "rb") as header_file:
        text = header_file.read()
    with tempfile.TemporaryDirectory(prefix="listings-") as work:
        try:
            preprocessor = "clang" if compiler == "clang" else ("gcc" if language == "c" else "g++")
            try:
                found = scan(probe, header, language, preprocessor, flags, work)
            except ValuesFailed as error:
                found = error
            if compiler == "clang":
                listing = clang_list(header, text, language, "w.pre.c", flags, work)
            else:
                listing = gcc_list(header, language, "w.pre.c", flags, work, reader)
            if isinstance(found, ValuesFailed):
                raise found
        except Skipped as error:
            return name, [], [], "", str(error).strip()
        except RuntimeError as error:
            return name, [str(error).strip()], [], "", None
    differences, known = compare(compiler, listing, found)
    return name, differences, known, "\n".join("    " + e.describe() for e in listing.enumerations), None


def fixture_cases():
    listed = {path for path, _, _ in FIXTURES}
    problems = []
    for base in FIXTURE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(TESTS, base)):
            for file_name in files:
                if file_name.endswith((".h", ".hpp")):
                    path = os.path.relpath(os.path.join(folder, file_name), TESTS)
                    if path not in listed and path not in LEFT_OUT:
                        problems.append(f"{path}: a fixture header neither listed nor left out")
    for path in sorted(listed | set(LEFT_OUT)):
        if not os.path.exists(os.path.join(TESTS, path)):
            problems.append(f"{path}: listed, but there is no such header")
    cases = [(os.path.join(TESTS, path), language, includes.split())
             for path, languages, includes in FIXTURES for language in languages.split()]
    return cases, problems


def system_cases():
    with open(os.path.join(SOURCE, "bench", "system_headers.txt"), encoding="utf-8") as names:
        headers = [line.strip() for line in names if line.strip() and not line.startswith("#")]
    present = [h for h in headers if os.path.exists(os.path.join("/usr/include", h))]
    missing = [h for h in headers if h not in present]
    if missing:
        print(f"not on this machine, left out: {' '.join(missing)}")
    # C headers, read as C++ too, where their classes give scopes.
    return [(os.path.join("/usr/include", h), language, []) for h in present for language in ("c", "c++")], []


def file_cases(files, languages, includes):
    """The headers named on the command line, each in every language given."""
    present = [os.path.abspath(f) for f in files if os.path.isfile(f)]
    problems = [f"{f}: no such header" for f in files if not os.path.isfile(f)]
    folders = [os.path.abspath(i) for i in includes]
    return [(header, language, folders) for header in present for language in languages], problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", maxsplit=1)[0],
                                     epilog=__doc__[__doc__.index("The headers are"):],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("headers", choices=("fixtures", "system_headers", "files"))
    parser.add_argument("files", nargs="*", metavar="HEADER", help="files: the headers to list")
    parser.add_argument("--language", action="append", choices=("c", "c++"), help="files: a language to read in")
    parser.add_argument("--include", action="append", default=[], metavar="DIR",
                        help="files: an include folder")
    parser.add_argument("--compiler", choices=("clang", "gcc"), required=True)
    parser.add_argument("--probe", required=True, help="the constgen-probe program")
    parser.add_argument("--reader", choices=("llvm-dwarfdump", "readelf"), help="GCC's listing's reader")
    parser.add_argument("--verbose", action="store_true", help="print every listing and known difference")
    options = parser.parse_intermixed_args()

    needs = ["clang"] if options.compiler == "clang" else ["gcc", "g++"]
    reader = options.reader or dwarf_reader()
    missing = [tool for tool in needs if not shutil.which(tool)]
    if options.compiler == "gcc" and not (reader and shutil.which(reader)):
        missing.append("llvm-dwarfdump or readelf")
    if missing:
        if os.environ.get("CI") == "true":
            print(f"FAILED: {', '.join(missing)} not found, which CI installs")
            return 1
        print(f"{', '.join(missing)} not found: the {options.compiler} listing is skipped")
        return 77

    named = options.headers == "files"
    if named != bool(options.files) or named != bool(options.language) or (options.include and not named):
        parser.error("headers, --language and --include go with files, which needs the first two")
    if options.headers == "fixtures":
        cases, problems = fixture_cases()
    elif options.headers == "system_headers":
        cases, problems = system_cases()
    else:
        cases, problems = file_cases(options.files, options.language, options.include)
    if not cases:
        print("no header to list" + (", and CI has them: FAILED" if os.environ.get("CI") == "true" else ": skipped"))
        return 1 if os.environ.get("CI") == "true" else 77
    jobs = [(header, language, includes, options.compiler, os.path.abspath(options.probe), reader)
            for header, language, includes in cases]
    failed, skipped = 0, 0
    used = {}
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 1
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(8, cores)) as pool:
        for name, differences, known, text, skip in pool.map(run_case, jobs):
            if skip and named:
                skipped += 1
                complaint = next((line for line in skip.splitlines() if "error" in line), skip)
                print(f"skipped: {name}: {complaint.strip()}")
                continue
            differences = differences or ([skip] if skip else [])
            for line in known:
                exception = line[line.rindex("[") + 1:-1]
                used[exception] = used.get(exception, 0) + 1
            if options.verbose:
                print(f"{name}:\n{text}")
                for line in known:
                    print(f"  known: {line}")
            if differences:
                failed += 1
                print(f"FAILED: {name}")
                for line in differences:
                    print(f"  {line}")
    for problem in problems:
        print(f"FAILED: {problem}")
    for exception, count in sorted(used.items()):
        print(f"known difference {exception} ({count}): {KNOWN[exception]}")
    print(f"{len(jobs) - failed - skipped} passed, {failed + len(problems)} failed"
          + (f", {skipped} skipped" if skipped else ""))
    return 1 if failed or problems else 0


if __name__ == "__main__":
    sys.exit(main())
