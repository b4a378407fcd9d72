#!/usr/bin/env python3
"""Include-layer check: every #include "..." of the tree must reach its own
library or one that its library declares, and declared dependencies must
point to lower floors of the house.

The table comes from the build (CMakeLists.txt writes layers.txt in the build
folder), so the CMake floor table and dependency lists are the one source of
truth. Its lines, tab-separated:

    floor     <name>  <library or group> ...     lowest floor first
    group     <name>  <library> ...              a stack, lowest member first
    crossing  <library>  <library> ...           tolerated for now
    <kind>    <part>  <owned paths>  <deps>      kind: library, test or top

A library may depend only on libraries of lower floors; libraries on one
floor stand side by side and never depend on each other. A group stands on
its floor as one library, and each of its members may also depend on the
members before it. A crossing line tolerates the dependencies it names until
they go; one that no longer crosses anything is reported, so that it goes
too. An older table gives one line "order <library> ..." in place of the
floors: each library is then a floor of its own.

An owned path is a folder ending in "/" or a single file; a file wins over its
folder. A library may include its own files and those of its deps; a test
folder also what its libraries may; a top part (programs, tools, shared test
helpers) anything. A library also must not declare a dependency that none of
its files includes, nor one on a library that is not below it.

Usage: check_layers.py --table build/default/layers.txt --root . [--floors]
Prints each wrong include as file:line and exits 1 when there is one;
--floors first draws the floors, top first.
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


class Place:
    def __init__(self, floor, group, position):
        self.floor = floor
        self.group = group
        self.position = position


class Floors:
    """Where each library stands: its floor and, inside a group, its place in
    the group's stack."""

    def __init__(self):
        self.names = []
        self.entries = []
        self.groups = {}
        self.crossings = []
        self.place = {}
        # A table written as one order names no floors: its messages speak of
        # that order.
        self.named = True

    def add_floor(self, name, entries):
        self.names.append(name)
        self.entries.append(entries)

    def settle(self):
        """Places every library once all lines are read; returns the
        libraries that stand in two places."""
        twice = []

        def put(name, place):
            if name in self.place:
                twice.append(name)
            else:
                self.place[name] = place

        for floor, entries in enumerate(self.entries):
            for entry in entries:
                if entry in self.groups:
                    for position, member in enumerate(self.groups[entry]):
                        put(member, Place(floor, entry, position))
                else:
                    put(entry, Place(floor, None, 0))
        return twice

    def stand(self, lib, dep):
        """How dep stands to lib when lib may not use it ("above", "beside"
        or "later"), or None when it may: dep is on a lower floor, earlier in
        lib's group, or one of the two has no place."""
        mine, theirs = self.place.get(lib), self.place.get(dep)
        if mine is None or theirs is None or theirs.floor < mine.floor:
            return None
        if theirs.floor > mine.floor:
            return "above"
        if mine.group is not None and mine.group == theirs.group:
            return None if theirs.position < mine.position else "later"
        return "beside"

    def label(self, lib):
        place = self.place.get(lib)
        if not self.named or place is None:
            return lib
        group = f", group {place.group}" if place.group else ""
        return f"{lib} (floor {self.names[place.floor]}{group})"

    def reason(self, lib, stand):
        """Why lib may not use a library that stands to it as stand says."""
        if stand == "above":
            return ", which is above it"
        if stand == "later":
            return f", which comes after it in the group {self.place[lib].group}"
        return ": libraries on one floor never depend on each other"

    def drawing(self):
        lines = ["Floors, top first: a library uses only the floors below it; a group's members also the members before them."]
        width = max((len(name) for name in self.names), default=0)
        for floor in reversed(range(len(self.names))):
            shown = []
            for entry in self.entries[floor]:
                if entry in self.groups:
                    shown.append(f"[{entry}: " + " < ".join(self.groups[entry]) + "]")
                else:
                    shown.append(entry)
            lines.append(f"{floor + 1:3} {self.names[floor]:<{width}}  " + " ".join(shown))
        if self.crossings:
            lines.append("Crossings tolerated for now:")
            lines += [f"    {lib} -> {dep}" for lib, dep in self.crossings]
        return lines


def read_table(path):
    floors = Floors()
    order = None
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
            if fields[0] in ("floor", "group", "crossing") and len(fields) >= 3 and fields[1]:
                names = fields[2].split()
                if fields[0] == "floor":
                    floors.add_floor(fields[1], names)
                elif fields[0] == "group":
                    floors.groups[fields[1]] = names
                else:
                    floors.crossings += [(fields[1], dep) for dep in names]
                continue
            if len(fields) < 3 or fields[0] not in ("library", "test", "top"):
                problems.append(f"{path}:{number}: not a line of the layer table")
                continue
            deps = fields[3].split() if len(fields) > 3 else []
            part = Part(fields[0], fields[1], fields[2].split(), deps)
            if part.name in parts:
                problems.append(f"{path}:{number}: {part.name} is declared twice")
            parts[part.name] = part
    if order is not None:
        if floors.names:
            problems.append(f"{path}: gives both an order and floors")
        else:
            floors.named = False
            for name in order:
                floors.add_floor(name, [name])
    for name in floors.settle():
        problems.append(f"layer table: {name} stands in two places of the floors")
    return floors, parts, problems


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


def table_problems(floors, parts):
    problems = []
    crossings = set(floors.crossings)
    crossed = set()
    for part in parts.values():
        if part.kind == "library" and part.name not in floors.place:
            where = "on any floor" if floors.named else "in the layer order"
            problems.append(f"layer table: {part.name} has no place {where}")
        for dep in part.deps:
            if dep not in parts:
                problems.append(f"layer table: {part.name} depends on {dep}, which owns no part of the tree")
                continue
            if part.kind != "library":
                continue
            if parts[dep].kind != "library":
                problems.append(f"layer table: library {part.name} depends on {dep}, which is not a library")
                continue
            stand = floors.stand(part.name, dep)
            if stand is None:
                continue
            if (part.name, dep) in crossings:
                crossed.add((part.name, dep))
            elif floors.named:
                problems.append(
                    f"layer table: {floors.label(part.name)} depends on {floors.label(dep)}"
                    + floors.reason(part.name, stand)
                )
            else:
                problems.append(f"layer table: {part.name} depends on {dep}, which is not below it in the layer order")
    for lib, dep in floors.crossings:
        if (lib, dep) not in crossed:
            problems.append(f"layer table: the crossing {lib} -> {dep} is no longer needed; remove it")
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


def include_problem(where, owner, target, target_owner, floors):
    stand = floors.stand(owner, target_owner)
    if stand is None:
        return f"{where}: {owner} includes {target} of {target_owner}, which it does not depend on"
    if not floors.named:
        if stand == "above":
            return f"{where}: {owner} includes {target} of the higher layer {target_owner}"
        return f"{where}: {owner} includes {target} of {target_owner}, which it does not depend on"
    return (
        f"{where}: {floors.label(owner)} includes {target} of {floors.label(target_owner)}"
        + floors.reason(owner, stand)
    )


def check(table_path, root):
    floors, parts, problems = read_table(table_path)
    problems += table_problems(floors, parts)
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
                problems.append(include_problem(where, owner, target, target_owner, floors))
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
    parser.add_argument("--floors", action="store_true", help="draw the floors, top first, before checking")
    args = parser.parse_args(argv)
    if args.floors:
        for line in read_table(args.table)[0].drawing():
            print(line)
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
