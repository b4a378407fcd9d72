#!/usr/bin/env python3
"""Include-layer check: every #include "..." of the tree must reach its own
library or one that its library declares, and declared dependencies must
point to lower layers.

The table comes from the build (CMakeLists.txt writes layers.txt in the build
folder), so the CMake dependency lists are the one source of truth. Its lines,
tab-separated:

    order   <library> <library> ...          lowest layer first
    <kind>  <part>  <owned paths>  <deps>     kind: library, test or top

An owned path is a folder ending in "/" or a single file; a file wins over its
folder. A library may include its own files and those of its deps; a test
folder also what its libraries may; a top part (programs, tools, shared test
helpers) anything. A library also must not declare a dependency that none of
its files includes, nor one on a library that is not below it.

Usage: check_layers.py --table build/default/layers.txt --root .
Prints each wrong include as file:line and exits 1 when there is one.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Part:
    def __init__(self, kind, name, owns, deps):
        self.kind = kind
        self.name = name
        self.owns = owns
        self.deps = deps


def read_table(path):
    order = []
    parts = {}
    problems = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if fields[0] == "order":
                order = fields[1].split() if len(fields) > 1 else []
                continue
            if len(fields) < 3 or fields[0] not in ("library", "test", "top"):
                problems.append(f"{path}:{number}: not a line of the layer table")
                continue
            deps = fields[3].split() if len(fields) > 3 else []
            part = Part(fields[0], fields[1], fields[2].split(), deps)
            if part.name in parts:
                problems.append(f"{path}:{number}: {part.name} is declared twice")
            parts[part.name] = part
    return order, parts, problems


class Owners:
    """Which part owns a path of the tree."""

    def __init__(self, parts):
        self.files = {}
        self.folders = []
        for part in parts.values():
            for owned in part.owns:
                if owned.endswith("/"):
                    self.folders.append((owned, part.name))
                else:
                    self.files[owned] = part.name
        self.folders.sort(key=lambda entry: len(entry[0]), reverse=True)

    def of(self, path):
        if path in self.files:
            return self.files[path]
        for folder, name in self.folders:
            if path.startswith(folder):
                return name
        return None


def table_problems(order, parts):
    problems = []
    rank = {name: index for index, name in enumerate(order)}
    for part in parts.values():
        if part.kind == "library" and part.name not in rank:
            problems.append(f"layer table: {part.name} has no place in the layer order")
        for dep in part.deps:
            if dep not in parts:
                problems.append(f"layer table: {part.name} depends on {dep}, which owns no part of the tree")
                continue
            if part.kind != "library":
                continue
            if parts[dep].kind != "library":
                problems.append(f"layer table: library {part.name} depends on {dep}, which is not a library")
            elif part.name in rank and dep in rank and rank[dep] >= rank[part.name]:
                problems.append(f"layer table: {part.name} depends on {dep}, which is not below it in the layer order")
    return problems


def tree_files(root, parts, owners):
    """Every source file below an owned path, with its owner."""
    found = {}
    for part in parts.values():
        for owned in part.owns:
            full = os.path.join(root, owned)
            if owned.endswith("/"):
                for folder, subfolders, names in os.walk(full):
                    subfolders.sort()
                    for name in sorted(names):
                        if name.endswith(SOURCE_SUFFIXES):
                            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                            found[rel] = owners.of(rel)
            elif os.path.isfile(full) and owned.endswith(SOURCE_SUFFIXES):
                found[owned] = owners.of(owned)
    return found


def resolve(root, source, included):
    """The tree file an include names, as the compiler finds it: beside the
    source, from the root, or for test sources from tests/."""
    bases = [os.path.dirname(source), ""]
    if source.startswith("tests/"):
        bases.append("tests")
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def allowed_parts(part, parts):
    if part.kind == "library":
        return set(part.deps) | {part.name}
    allowed = {part.name}
    for dep in part.deps:
        allowed.add(dep)
        if dep in parts and parts[dep].kind == "library":
            allowed.update(parts[dep].deps)
    return allowed


def check(table_path, root):
    order, parts, problems = read_table(table_path)
    problems += table_problems(order, parts)
    rank = {name: index for index, name in enumerate(order)}
    owners = Owners(parts)
    files = tree_files(root, parts, owners)
    used = {name: set() for name in parts}
    has_files = set()
    for source in sorted(files):
        owner = files[source]
        if owner is None:
            continue
        has_files.add(owner)
        part = parts[owner]
        allowed = allowed_parts(part, parts)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, source, match.group(1))
                if target is None:
                    continue
                target_owner = owners.of(target)
                where = f"{source}:{number}"
                if target_owner is None:
                    problems.append(f"{where}: includes {target}, which no library owns")
                    continue
                used[owner].add(target_owner)
                if part.kind == "top" or target_owner in allowed:
                    continue
                if owner in rank and target_owner in rank and rank[target_owner] > rank[owner]:
                    problems.append(f"{where}: {owner} includes {target} of the higher layer {target_owner}")
                else:
                    problems.append(f"{where}: {owner} includes {target} of {target_owner}, which it does not depend on")
    for part in parts.values():
        if part.kind != "library" or part.name not in has_files:
            continue
        for dep in part.deps:
            if dep in parts and dep not in used[part.name]:
                problems.append(f"layer table: {part.name} declares {dep} but includes none of its files")
    return problems, len(files)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="layers.txt that the configure step wrote")
    parser.add_argument("--root", required=True, help="the source tree")
    args = parser.parse_args(argv)
    problems, count = check(args.table, args.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} wrong include(s) or declaration(s)")
        return 1
    print(f"check_layers: {count} files, every include within its layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
