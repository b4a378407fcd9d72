#!/usr/bin/env python3
"""Writer check of the shared block: every field of the block names who may
write it (its group's folders in simdata/Registry.h, or its own where they
differ, SimFieldInfo::WrittenBy), and no other source of the tree may.

The writer table comes from the registries (`SimFieldsDump --writers`),
tab-separated, one field a line:

    registry  name  writers

writers: folders ending in "/" or single files, space apart, or "outside"
(kWrittenOutside: no source of the tree writes it). An alias has its target's
writers. A second name that a declaration header gives to a field or one of
its elements (`inline constexpr auto FuelSetRequest = SetValueEntries[7];`)
has the field's writers.

The exceptions, second writers let pass until their code is mended, are a
table beside this script (sim_writers_exceptions.tsv), tab-separated: the
fields (space apart), the file, the reason. An exception that no longer
matches a write is reported too.

What is scanned: every C++ source of the tree but tests/, bench/ and tools/
(fixtures and generators that play the pilot, the panels and the models),
the system display's text fixtures (displays/ecam/sd_screen/SdFixture.cpp,
which write any field by name) and the declarations themselves (simdata/,
foundation/SimFields.h). Comments, texts and preprocessor lines are skipped.
A field is named by its declared name; a name after ".", "->" or "Scope::",
or followed by "(", is something else.

What counts as a write of a field F (the field expression is the first
argument of the accessor or the subscript; the write is of every field it
names, directly or through a name bound to fields, see below):
  1. block.Set(F, v), block.SetText(F, t) (two arguments: other classes'
     Set(x) are not the block's);
  2. block[F] followed by an assignment operator (=, +=, ...), ++ or --;
  3. block.Record(F) followed by members and indices and then an assignment
     operator, ++ or --, or preceded by ++ or --;
  4. SimBlockRaw::At(block, F.offset) (the foundation's raw bytes);
  5. a non-const reference or pointer into the record (block.Record(F), a
     member of it, its address, the result of a non-const member function
     such as Bytes()) or into the text (block.TextBuffer(F)) that is
       - bound in a declaration whose type is not const (`R& r = ...`,
         `auto& r`, `auto* p`, `char* p`, `auto p = &...`, `T* a[] = {...}`,
         `for (auto& x : ...)`),
       - kept in a variable or member (also one initialised in a
         constructor's list) not declared pointer-to-const,
       - returned from a function whose result is a non-const reference or
         pointer, or from a lambda without a result type as a pointer,
       - cast (reinterpret_cast, static_cast, const_cast) to a non-const
         pointer or reference type,
       - the destination of memcpy, memmove, memset, strcpy, strncpy,
         strcat, strncat, snprintf, sprintf, vsnprintf, std::fill,
         std::fill_n (first argument), std::copy, std::copy_n (last one),
       - passed to a function or lambda of the tree whose parameter at that
         place is a non-const reference or pointer (any declaration of that
         name and argument count, those the file includes first);
     a function of one parameter that hands back a non-const reference
     (NdData(record)) is a view: what is done with its result counts.
  Either branch of a conditional counts (a ? &x : &y).
Anything else is a read: Get, GetText, a copy out of a record, a const
reference or pointer, a const member function (Lamp(i) const), a value in
an expression, a field handed to a function by value.

Fields reached through names: a name bound to an expression that is or
lists fields (`SimField<uint8_t> kLegs[] = {A, B}`, `m_display =
FcuPanelInputA320`, `for (auto& it : kItems)`, `auto [speed, state] :
kSpeeds`) stands for those fields in the file, its companions (the same name
with another suffix) and the tree headers they include with theirs. A
function or lambda that writes through one of its parameters writes, at
each call of that name in the tree, the fields that the argument at that
place is or lists; the write counts at the call.

Not seen: writes through pointers handed on from elsewhere without one of
the patterns above, and through fields computed from numbers.

Usage: check_sim_writers.py --root . (--dump build/default/tools/sim_fields/SimFieldsDump
                                      | --table writers.tsv)
                            [--exceptions tools/sim_writers_exceptions.tsv] [--list]
Prints each write outside its field's writers as file:line and exits 1 when
there is one; --list prints every write found (and the writes whose fields
it cannot name, "?") instead.
"""

import argparse
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# Not scanned: the declarations, and the fixtures and generators that play
# every writer to set a scene.
SKIPPED_FOLDERS = ("build", "tests/", "bench/", "tools/", "simdata/")
SKIPPED_FILES = (
    "foundation/SimFields.h",
    "displays/ecam/sd_screen/SdFixture.cpp",  # system display text fixtures: any field by name
)
DEFAULT_EXCEPTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sim_writers_exceptions.tsv")

# ---------------------------------------------------------------- tokens

PUNCTUATORS = sorted(
    "<<= >>= ->* ... -> :: ++ -- += -= *= /= %= &= |= ^= == != <= >= && || << [ ] ( ) { } ; , . ? : = + - * / % & | ^ ! ~ < >".split(),
    key=len,
    reverse=True,
)
TOKEN = re.compile(
    r"""
    (?P<space>[ \t\r\f\v]+)
  | (?P<newline>\n)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^()\\\s]*)\(.*?\)(?P=delim)")
  | (?P<text>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"|(?:u8|[uUL])?'(?:\\.|[^'\\\n])*')
  | (?P<number>\.?\d(?:[eEpP][+-]|[\w.'])*)
  | (?P<name>[A-Za-z_]\w*)
  | (?P<punct>"""
    + "|".join(re.escape(p) for p in PUNCTUATORS)
    + r""")
  | (?P<other>.)
    """,
    re.S | re.X,
)
DIRECTIVE = re.compile(r"[ \t]*#")
FIELD_TYPE = re.compile(r"\b(SimField|SimText|SimRecord|SimArray|SimTextArray|SimRecordArray|auto)\b")
ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
STEPS = {"++", "--"}
OPENERS = {"(": ")", "[": "]", "{": "}"}
CONTROL = {"if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype", "catch", "static_assert"}


class Token:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind = kind
        self.text = text
        self.line = line

    def __repr__(self):
        return f"{self.text}@{self.line}"


def tokenize(source):
    """Tokens of a C++ source without comments, preprocessor lines, texts
    (kept as one "text" token) and white space."""
    tokens = []
    line = 1
    at_line_start = True
    pos = 0
    n = len(source)
    while pos < n:
        if at_line_start:
            if DIRECTIVE.match(source, pos):
                # A preprocessor line, with its continuations.
                end = pos
                while True:
                    nl = source.find("\n", end)
                    if nl < 0:
                        end = n
                        break
                    if source[nl - 1] == "\\" or (source[nl - 1] == "\r" and source[nl - 2] == "\\"):
                        line += 1
                        end = nl + 1
                        continue
                    end = nl
                    break
                pos = end
                continue
        m = TOKEN.match(source, pos)
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        text = m.group(0)
        if kind == "newline":
            line += 1
            at_line_start = True
        elif kind in ("space",):
            pass
        elif kind == "comment":
            line += text.count("\n")
        else:
            at_line_start = False
            if kind in ("raw", "text"):
                tokens.append(Token("text", "", line))
                line += text.count("\n")
            else:
                tokens.append(Token(kind, text, line))
        pos = m.end()
    return tokens


def match_brackets(tokens):
    """For each opening or closing bracket, the index of its partner; for
    each token, the index of the innermost bracket that encloses it (-1)."""
    partner = {}
    enclosing = [-1] * len(tokens)
    stack = []
    for i, t in enumerate(tokens):
        enclosing[i] = stack[-1] if stack else -1
        if t.text in OPENERS and t.kind == "punct":
            stack.append(i)
        elif t.text in (")", "]", "}") and t.kind == "punct":
            while stack and OPENERS[tokens[stack[-1]].text] != t.text:
                stack.pop()  # a stray bracket: keep going
            if stack:
                j = stack.pop()
                partner[i] = j
                partner[j] = i
                enclosing[i] = stack[-1] if stack else -1
    return partner, enclosing


# ---------------------------------------------------------------- one file


class Source:
    def __init__(self, path, text):
        self.path = path
        self.tokens = tokenize(text)
        self.partner, self.enclosing = match_brackets(self.tokens)

    def text(self, i):
        return self.tokens[i].text if 0 <= i < len(self.tokens) else ""

    def is_member_name(self, i):
        before = self.text(i - 1)
        if before in (".", "->"):
            return True
        if before == "::":
            return self.tokens[i - 2].kind == "name" if i >= 2 else False
        return False

    def argument_bounds(self, open_index, close_index):
        """(start, end) token ranges of the arguments between two brackets."""
        args = []
        start = open_index + 1
        i = start
        while i < close_index:
            t = self.text(i)
            if t in OPENERS and i in self.partner:
                i = self.partner[i] + 1
                continue
            if t == ",":
                args.append((start, i))
                start = i + 1
            i += 1
        if start < close_index or args:
            args.append((start, close_index))
        return args

    def argument_index(self, open_index, i):
        for k, (a, b) in enumerate(self.argument_bounds(open_index, self.partner[open_index])):
            if a <= i < b:
                return k, (a, b)
        return -1, None

    def names_in(self, a, b):
        return [self.tokens[i].text for i in range(a, b) if self.tokens[i].kind == "name" and not self.is_member_name(i)]

    def postfix_end(self, i):
        """End (exclusive) of the postfix chain starting after token i - 1:
        members, indices, calls. Returns (end, last_method)."""
        method = None
        while True:
            t = self.text(i)
            if t in (".", "->") and self.tokens[i + 1].kind == "name":
                name = self.text(i + 1)
                i += 2
                if self.text(i) == "(" and i in self.partner:
                    method = name
                    i = self.partner[i] + 1
                else:
                    method = None
                continue
            if t == "[" and i in self.partner:
                method = None
                i = self.partner[i] + 1
                continue
            return i, method

    def primary_start(self, i):
        """Start of the object expression that ends just before token i (the
        "." or "->" of a method call)."""
        j = i - 1
        while j >= 0:
            t = self.text(j)
            if t in (")", "]") and j in self.partner:
                j = self.partner[j] - 1
                if self.tokens[j].kind == "name" or self.text(j) in (")", "]"):
                    continue
                j += 1
                break
            if self.tokens[j].kind == "name":
                if self.text(j - 1) in (".", "->", "::"):
                    j -= 2
                    continue
                break
            j += 1
            break
        return max(j, 0)


# ---------------------------------------------------------------- the tree


def tree_files(root):
    found = []
    for folder, subfolders, names in os.walk(root):
        rel_folder = os.path.relpath(folder, root).replace(os.sep, "/")
        rel_folder = "" if rel_folder == "." else rel_folder + "/"
        subfolders[:] = sorted(
            d
            for d in subfolders
            if not d.startswith(".") and not any((rel_folder + d + "/").startswith(s) for s in SKIPPED_FOLDERS)
        )
        for name in sorted(names):
            rel = rel_folder + name
            if name.endswith(SOURCE_SUFFIXES) and rel not in SKIPPED_FILES:
                found.append(rel)
    return found


def companions(files):
    """Files that share a folder and a name but for the suffix."""
    groups = {}
    for f in files:
        groups.setdefault(os.path.splitext(f)[0], []).append(f)
    return {f: groups[os.path.splitext(f)[0]] for f in files}


COPY_DESTINATION = {
    "memcpy": 0,
    "memmove": 0,
    "memset": 0,
    "strcpy": 0,
    "strncpy": 0,
    "strcat": 0,
    "strncat": 0,
    "snprintf": 0,
    "sprintf": 0,
    "vsnprintf": 0,
    "fill": 0,
    "fill_n": 0,
    "copy": -1,
    "copy_n": -1,
}


def writable_type(type_text):
    """A declaration type (of a parameter, a variable or a function result)
    that hands out a non-const reference or pointer."""
    text = type_text.strip()
    if not text:
        return False
    # The type up to the last reference or pointer declarator.
    last = max(text.rfind("&"), text.rfind("*"))
    if last < 0:
        return False
    if text.endswith("&&") and "auto" not in text and not re.search(r"\bT\w*\s*&&", text):
        return False
    before = text[:last]
    return not re.search(r"\bconst\b", before)


class Tree:
    def __init__(self, root, fields):
        self.root = root
        self.fields = fields  # name -> (registry, writers)
        self.files = tree_files(root)
        self.sources = {}
        for f in self.files:
            with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
                self.sources[f] = Source(f, text.read())
        self.companions = companions(self.files)
        self.binding_cache = {}
        self.include_cache = {}
        self.visible_cache = {}
        self.units = {f: self.unit_of(f) for f in self.files}
        self.const_methods = record_const_methods(root)
        self.writable_params = self.find_writable_params()

    def bindings_of(self, path):
        if path not in self.binding_cache:
            self.binding_cache[path] = binding_table(self.sources[path], self.fields)
        return self.binding_cache[path]

    def unit_of(self, path):
        """The file, its companions and those of the tree headers it includes:
        where the names it uses are bound."""
        unit = list(self.companions[path])
        for f in list(unit):
            for header in self.includes(f):
                unit += [c for c in self.companions[header] if c not in unit]
        return unit

    def find_writable_params(self):
        """name -> [(file, fewest arguments, most arguments, writable
        parameter indices, result type)] for each declaration of a function
        of the tree."""
        table = {}
        for path, src in self.sources.items():
            for i, t in enumerate(src.tokens):
                found = declaration_at(src, i)
                if found:
                    table.setdefault(t.text, []).append((path,) + found)
        return table

    def includes(self, path):
        if path not in self.include_cache:
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as text:
                self.include_cache[path] = [h for h in INCLUDE.findall(text.read()) if h in self.sources]
        return self.include_cache[path]

    def visible(self, path):
        """The files whose declarations a file sees: its companions and what
        they include, all the way down."""
        if path not in self.visible_cache:
            seen = set()
            todo = list(self.companions[path])
            while todo:
                f = todo.pop()
                if f not in seen:
                    seen.add(f)
                    todo += self.includes(f)
            self.visible_cache[path] = seen
        return self.visible_cache[path]

    def declarations(self, path, callee, count):
        """The declarations of `callee` taking `count` arguments, those the
        file sees if there are any."""
        found = [d for d in self.writable_params.get(callee, ()) if d[1] <= count <= d[2]]
        seen = self.visible(path)
        near = [d for d in found if d[0] in seen]
        return near or found

    def writable_argument(self, path, callee, index, count):
        """Whether a declaration of `callee` taking `count` arguments has a
        non-const reference or pointer parameter at `index`."""
        return any(index in d[3] for d in self.declarations(path, callee, count))

    def passes_through(self, path, callee, count):
        """Whether `callee` is a view of its one argument: every declaration
        of it takes one parameter and hands back a non-const reference or
        pointer (NdData(record))."""
        found = self.declarations(path, callee, count)
        return count == 1 and bool(found) and all(writable_type(d[4]) and d[2] == 1 for d in found)


VARIADIC = 1 << 16  # the most arguments of f(a, ...): any number
DECLARATION_TOKENS = {"::", "<", ">", "*", "&", "&&", "[", "]", "const", "...", ","}


def declaration_at(src, i):
    """(fewest, most arguments, writable parameter indices, result type) when
    token i names a function in its declaration or definition."""
    toks = src.tokens
    t = toks[i]
    if t.kind != "name" or t.text in CONTROL:
        return None
    if src.text(i + 1) == "=" and src.text(i + 2) == "[" and (i + 2) in src.partner:
        # A lambda kept in a name: auto set = [&](SimField<uint8_t> f, uint8_t v) {.
        opener = src.partner[i + 2] + 1
        if src.text(opener) != "(" or opener not in src.partner:
            return None
        return parameters(src, opener, "")
    if src.text(i + 1) != "(" or (i + 1) not in src.partner:
        return None
    before = src.text(i - 1)
    if before in (".", "->"):
        return None
    # A declaration has a result type (or a specifier, or is a qualified
    # definition) in front of its name.
    j = i - 1
    while src.text(j) == "::" and toks[j - 1].kind == "name":
        j -= 2
    if j < 0:
        return None
    lead = toks[j]
    if not (lead.kind == "name" or lead.text in (">", "*", "&", "&&")):
        return None
    if lead.kind == "name" and lead.text in ("return", "new", "delete", "throw", "case", "else", "do", "co_return"):
        return None
    close = src.partner[i + 1]
    if src.text(close + 1) not in (";", "{", "const", "override", "noexcept", "final", "->", "=", ":"):
        return None
    # The result type: the tokens before the name back to the statement.
    head = j
    while head > 0 and (toks[head - 1].kind == "name" or toks[head - 1].text in ("::", "<", ">", "*", "&", ",")):
        head -= 1
    return parameters(src, i + 1, " ".join(toks[x].text for x in range(head, j + 1)))


def parameters(src, opener, result):
    """(fewest, most arguments, writable parameter indices, result) of the
    parameter list that opens at `opener`; None when it is a call's
    argument list."""
    toks = src.tokens
    close = src.partner[opener]
    low = 0
    high = 0
    writable = set()
    for k, (a, b) in enumerate(src.argument_bounds(opener, close)):
        words = [toks[x] for x in range(a, b)]
        default = next((x for x, w in enumerate(words) if w.text == "="), None)
        if default is not None:
            words = words[:default]
        if not words:
            return None
        if [w.text for w in words] == ["..."]:
            high = VARIADIC
            continue
        if any(w.kind not in ("name", "number") and w.text not in DECLARATION_TOKENS for w in words):
            return None  # an argument, not a parameter: a call
        if len(words) == 1 and words[0].text not in ("void",) and words[0].kind == "name" and words[0].text[0].islower():
            return None  # a lone lower-case name is an argument
        high += 1
        if default is None:
            low = high
        if writable_type(" ".join(w.text for w in words)):
            writable.add(k)
    if high == 1 and src.text(opener + 1) == "void":
        low = high = 0
    return (low, high, writable, result)


class Write:
    def __init__(self, field, path, line, how):
        self.field = field
        self.path = path
        self.line = line
        self.how = how

    def __repr__(self):
        return f"{self.path}:{self.line}: {self.field} ({self.how})"


class FileScan:
    """Writes found in one source file."""

    def __init__(self, tree, path):
        self.tree = tree
        self.path = path
        self.src = tree.sources[path]
        self.fields = tree.fields
        self.writes = []
        self.param_writes = []  # (function name, parameter index)
        self.unresolved = []

    # -- bindings: names that stand for fields

    def bindings(self):
        binds = {}
        for other in self.tree.units[self.path]:
            for name, value in self.tree.bindings_of(other).items():
                binds.setdefault(name, set()).update(value)
        return binds

    def resolve(self, names, binds, seen=None):
        seen = seen if seen is not None else set()
        out = set()
        for n in names:
            if n in self.fields:
                out.add(n)
            elif n in binds and n not in seen:
                seen.add(n)
                out |= self.resolve(binds[n], binds, seen)
        return out

    def run(self):
        src = self.src
        toks = src.tokens
        binds = self.bindings()
        self.binds = binds
        for i, t in enumerate(toks):
            if t.kind != "name" or t.text not in ACCESSORS:
                continue
            if src.text(i - 1) not in (".", "->") or src.text(i + 1) != "(" or (i + 1) not in src.partner:
                continue
            close = src.partner[i + 1]
            args = src.argument_bounds(i + 1, close)
            if not args:
                continue
            if t.text in ("Set", "SetText") and len(args) != 2:
                continue  # another class's setter: the block's take a field and a value
            if t.text in ("Record", "TextBuffer") and len(args) != 1:
                continue
            a, b = args[0]
            how = self.accessor_write(i, close)
            if how:
                self.record(a, b, t.line, how)
        # The foundation's raw access: SimBlockRaw::At(block, F.offset).
        for i, t in enumerate(toks):
            if t.text == "SimBlockRaw" and src.text(i + 1) == "::" and src.text(i + 3) == "(" and (i + 3) in src.partner:
                self.record(i + 4, src.partner[i + 3], t.line, "raw bytes")
        # Subscripts of the block: block[F] = v.
        for i, t in enumerate(toks):
            if t.text != "[" or i not in src.partner:
                continue
            close = src.partner[i]
            names = src.names_in(i + 1, close)
            if not names:
                continue
            before = i - 1
            # F[i] indexes an array field, not the block.
            if toks[before].kind == "name" and (toks[before].text in self.fields or toks[before].text in binds):
                continue
            if toks[before].kind != "name" and src.text(before) not in (")", "]"):
                continue
            if src.text(before) == "]" and src.text(src.partner.get(before, 0) - 1) in ("=", "(", ",", "{", "return"):
                continue  # a lambda introducer
            direct = [n for n in names if n in self.fields or n in binds]
            if not direct and not any(self.field_parameter(i, n) for n in names):
                continue
            after = src.text(close + 1)
            if after in ASSIGNMENTS or after in STEPS:
                self.record(i + 1, close, t.line, "block[] assigned")
        return self

    def accessor_write(self, i, close):
        """How the accessor call at i (name token) writes, or None."""
        src = self.src
        name = src.text(i)
        if name in ("Set", "SetText"):
            return name
        if name not in ("Record", "TextBuffer"):
            return None
        return self.lvalue_write(src.primary_start(i - 1), close, name == "TextBuffer")

    def lvalue_write(self, start, close, pointer):
        """How the call expression from `start` to the bracket `close` (a
        record, a text buffer or a view of one) and the members taken of it
        are written, or None."""
        src = self.src
        end, method = src.postfix_end(close + 1)
        if src.text(end) in ASSIGNMENTS or src.text(end) in STEPS:
            return "record member assigned" if not method else None
        if src.text(start - 1) in STEPS:
            return "record member stepped"
        if method is not None:
            if method in self.tree.const_methods:
                return None
            pointer = True  # Bytes(): the record's bytes, writable
        return self.consumer_write(start, end, pointer)

    def consumer_write(self, start, end, pointer):
        """Whether the lvalue expression [start, end) is handed on as a
        non-const reference or pointer. pointer: it is a pointer already."""
        src = self.src
        toks = src.tokens
        # A cast of any expression around it to a non-const pointer or reference.
        k = src.enclosing[start]
        while k >= 0 and src.text(k) == "(":
            callee = k - 1
            if src.text(callee) == ">":
                j = callee
                depth = 0
                while j > 0:
                    if src.text(j) == ">":
                        depth += 1
                    elif src.text(j) == "<":
                        depth -= 1
                        if depth == 0:
                            break
                    j -= 1
                if src.text(j - 1) in ("reinterpret_cast", "static_cast", "const_cast"):
                    target = " ".join(src.text(x) for x in range(j + 1, callee))
                    return "cast to a writable type" if writable_type(target) else None
            k = src.enclosing[k]
        if src.text(start - 1) == "&" and src.text(start - 2) not in (")", "]") and (
            toks[start - 2].kind != "name" or src.text(start - 2) in ("return", "case")
        ):
            pointer = True
            start -= 1
        # The whole conditional around it: a ? &x : &y.
        left = start - 1
        while True:
            t = src.text(left)
            if t in ("?", ":") and self.in_conditional(left):
                left = self.expression_start(left - 1)
                continue
            break
        right = end
        while src.text(right) in ("?", ":") and self.in_conditional(right):
            right = self.expression_end(right + 1)
        stop = src.text(left)
        after = src.text(right)
        if after not in (";", ",", ")", "}", "]", ""):
            return None  # used in an operation: a read
        if stop == ",":
            enclosing = src.enclosing[left]
            if enclosing >= 0 and src.text(enclosing) == "{":
                left, stop = enclosing, "{"  # an element of a braced list
        if stop == "=" or (stop == "{" and src.text(left - 1) not in (")", "{", ";", "}", "else", "do", "try")):
            decl_end = left if stop == "=" else left
            head = self.statement_start(decl_end - 1)
            lhs = [toks[x] for x in range(head, decl_end)]
            if stop == "{" and src.text(left - 1) == "=":
                lhs = lhs[:-1]
            return self.bound_write(lhs, pointer)
        if stop == ":" and not self.in_conditional(left):
            head = self.statement_start(left - 1)
            lhs = [toks[x] for x in range(head, left) if toks[x].text not in ("for", "(")]
            return self.bound_write(lhs, pointer)
        if stop == "return":
            kind = self.function_result(left)
            if kind is None:
                return "returned as a pointer" if pointer else None
            return "returned writable" if writable_type(kind) else None
        if stop in ("(", ","):
            opener = left if stop == "(" else src.enclosing[left]
            if opener < 0 or src.text(opener) != "(":
                return None
            callee = src.text(opener - 1)
            if toks[opener - 1].kind != "name" or callee in CONTROL:
                return None
            kept = self.declared(callee)
            if kept is not None and src.text(opener - 2) in (":", ","):
                # A member initialised with it: m_out(&sim->Record(F)).
                return "stored as a pointer" if kept == "writable" else None
            index, _ = src.argument_index(opener, start)
            count = len(src.argument_bounds(opener, src.partner[opener]))
            if callee in COPY_DESTINATION:
                dest = COPY_DESTINATION[callee]
                if index == (dest if dest >= 0 else count - 1):
                    return f"destination of {callee}"
                return None
            if self.tree.passes_through(self.path, callee, count):
                # NdData(record): a view of the record, used as the record is.
                return self.lvalue_write(src.primary_start(opener), src.partner[opener], pointer)
            if self.tree.writable_argument(self.path, callee, index, count):
                return f"passed to {callee} as writable"
        return None

    def in_conditional(self, i):
        """Whether the "?" or ":" at i belongs to a conditional expression."""
        src = self.src
        if src.text(i) == "?":
            return True
        j = i - 1
        depth_owner = src.enclosing[i]
        while j > depth_owner:
            t = src.text(j)
            if t in (")", "]", "}") and j in src.partner:
                j = src.partner[j] - 1
                continue
            if t == "?":
                return True
            if t in (";", "{", "}"):
                return False
            j -= 1
        return False

    def expression_start(self, i):
        """Index of the token that stops the expression ending at i, going left."""
        src = self.src
        j = i
        while j >= 0:
            t = src.text(j)
            if t in (")", "]", "}") and j in src.partner:
                j = src.partner[j] - 1
                continue
            if t in ("(", "[", "{", ";", ",", "return", "=", "?", ":") or t in ASSIGNMENTS:
                return j
            j -= 1
        return 0

    def expression_end(self, i):
        src = self.src
        j = i
        while j < len(src.tokens):
            t = src.text(j)
            if t in OPENERS and j in src.partner:
                j = src.partner[j] + 1
                continue
            if t in (")", "]", "}", ";", ",", "?", ":"):
                return j
            j += 1
        return j

    def statement_start(self, i):
        src = self.src
        j = i
        while j >= 0:
            t = src.text(j)
            if t in (")", "]") and j in src.partner:
                j = src.partner[j] - 1
                continue
            if t in (";", "{", "}", "(", ","):
                return j + 1
            if t in (")",):
                return j + 1
            j -= 1
        return 0

    def bound_write(self, lhs, pointer):
        """A value bound to the left-hand side of a declaration or an
        assignment: written when the binding is a non-const reference or
        pointer (or a pointer kept where the type is not to-const)."""
        if not lhs:
            return None
        texts = [t.text for t in lhs]
        if texts and texts[0] in ("return",):
            return None
        name_index = len(texts) - 1
        if texts[-1] == "]":  # an array declarator
            while name_index > 0 and texts[name_index] != "[":
                name_index -= 1
            name_index -= 1
        is_declaration = name_index >= 1 and (lhs[name_index - 1].kind == "name" or texts[name_index - 1] in (">", "&", "*", "&&"))
        if is_declaration and texts[name_index - 1] not in ("return",):
            declared = " ".join(texts[:name_index])
            if "&" in declared or "*" in declared:
                return "bound writable" if writable_type(declared) else None
            if pointer and "auto" in texts[:name_index] and "const" not in texts[:name_index]:
                return "bound writable"
            return None
        if not pointer:
            return None
        # A pointer stored in a variable declared elsewhere.
        target = texts[name_index] if lhs[name_index].kind == "name" else None
        if target is None:
            return "stored as a pointer"
        return None if self.declared(target) == "const" else "stored as a pointer"

    def declared(self, name):
        """How the file's unit declares `name` as a pointer or reference:
        "const", "writable" or None when it does not."""
        own = self.tree.companions[self.path]
        for files in (own, [f for f in self.tree.units[self.path] if f not in own]):
            kinds = {pointer_declaration(self.tree.sources[f], name) for f in files} - {None}
            if kinds:
                return "const" if kinds == {"const"} else "writable"
        return None

    def function_result(self, i):
        """The result type of the function or lambda whose body holds token
        i; None for a lambda without one."""
        src = self.src
        k = src.enclosing[i]
        while k >= 0:
            if src.text(k) == "{":
                j = k - 1
                for _ in range(3):
                    if src.text(j) in ("const", "override", "noexcept", "mutable", "final"):
                        j -= 1
                if src.text(j) == ")" and j in src.partner:
                    opener = src.partner[j]
                    name = opener - 1
                    if src.text(name) == "]":  # a lambda: [..](..) {
                        return None
                    if src.tokens[name].kind == "name" and src.text(name) not in CONTROL:
                        head = self.statement_start(name - 1)
                        # Skip a qualified name: Type& Class::Name(.
                        stop = name
                        while src.text(stop - 1) == "::":
                            stop -= 2
                        return " ".join(src.text(x) for x in range(head, stop))
                else:
                    # A trailing result type: (...) -> Type {.
                    m = j
                    while m > 0 and src.text(m) != "->" and src.text(m) not in (";", "{", "}"):
                        m -= 1
                    if src.text(m) == "->":
                        return " ".join(src.text(x) for x in range(m + 1, k))
            k = src.enclosing[k]
        return ""

    def record(self, a, b, line, how):
        src = self.src
        names = value_names(src, a, b, members=True)
        # Through a field parameter of the function or lambda around it: the
        # fields are those its calls pass (a parameter hides a bound name).
        if not any(n in self.fields for n in names):
            for n in names:
                where = self.parameter_of(a, n)
                if where:
                    self.param_writes.append(where[:2])
                    return
        fields = self.resolve(names, self.binds)
        if fields:
            for f in sorted(fields):
                self.writes.append(Write(f, self.path, line, how))
            return
        if names:
            self.unresolved.append((line, " ".join(src.text(x) for x in range(a, b)), how))

    def parameter_of(self, i, name):
        """(function name, index) when `name` is a parameter of a function or
        lambda whose body holds token i."""
        src = self.src
        k = src.enclosing[i]
        while k >= 0:
            if src.text(k) == "{":
                j = k - 1
                while src.text(j) in ("const", "override", "noexcept", "mutable", "final"):
                    j -= 1
                if src.text(j) != ")" or j not in src.partner:
                    m = j
                    while m > 0 and src.text(m) not in ("->", ";", "{", "}"):
                        m -= 1
                    if src.text(m) == "->":
                        j = m - 1
                if src.text(j) == ")" and j in src.partner and src.text(src.partner[j] - 1) not in CONTROL:
                    opener = src.partner[j]
                    for index, (a, b) in enumerate(src.argument_bounds(opener, j)):
                        declared = [src.text(x) for x in range(a, b)]
                        if "=" in declared:
                            declared = declared[: declared.index("=")]
                        if declared and declared[-1] == name:
                            return (self.function_name(opener), index, " ".join(declared[:-1]))
            k = src.enclosing[k]
        return None

    def field_parameter(self, i, name):
        """Whether `name` is a field-typed parameter (SimField<T> f, auto f)
        of the function or lambda around token i."""
        where = self.parameter_of(i, name)
        return bool(where) and FIELD_TYPE.search(where[2]) is not None

    def function_name(self, opener):
        src = self.src
        name = opener - 1
        if src.text(name) == "]" and name in src.partner:
            # A lambda kept in a name: auto set = [&](...) {.
            j = src.partner[name] - 1
            if src.text(j) == "=" and src.tokens[j - 1].kind == "name":
                return src.text(j - 1)
            return None
        return src.text(name)


ACCESSORS = {"Set", "SetText", "Record", "TextBuffer"}
CONST_METHOD = re.compile(r"\b(\w+)\s*\([^()]*\)\s*const\b")


def pointer_declaration(src, name):
    """How the source declares `name` as a pointer or reference: "const",
    "writable", or None."""
    toks = src.tokens
    found = None
    for i, t in enumerate(toks):
        if t.text != name or t.kind != "name" or src.text(i - 1) not in ("*", "&"):
            continue
        if src.text(i + 1) not in (";", "=", "{", ",", ")", "[", "("):
            continue
        j = i - 2
        while j >= 0 and toks[j].text in ("*", "&"):
            j -= 1
        if toks[j].kind != "name" and toks[j].text not in (">", "::"):
            continue  # a product or an address, not a declaration
        while j >= 0 and toks[j].text not in (";", "{", "}", "(", ",", ")", ":"):
            if toks[j].text == "const":
                return "const"
            j -= 1
        found = "writable"
    return found


FIELD_MAKERS = {"SimField", "SimText", "SimRecord", "SimArray", "SimTextArray", "SimRecordArray", "pair", "make_pair", "tuple", "array"}


def value_names(src, a, b, members=False):
    """Names in [a, b) that stand as values there: not a member, not an
    index, not an argument of a call (sim.Get(F) is a value read, not F).
    members: a name whose member is taken counts too (it.field)."""
    out = []
    for x in range(a, b):
        t = src.tokens[x]
        if t.kind != "name" or src.is_member_name(x) or src.text(x + 1) in ("(", "::"):
            continue
        if not members and src.text(x + 1) in (".", "->") and src.text(x + 2) not in ("offset",):
            continue  # F.count, F.elementSize: numbers
        k = src.enclosing[x]
        inside_call = False
        while k >= a:
            opener = src.text(k)
            if opener == "[":
                inside_call = True
                break
            if opener == "(":
                callee = src.tokens[k - 1]
                name = callee.text
                if callee.text == ">":
                    depth = 0
                    m = k - 1
                    while m > 0:
                        if src.text(m) == ">":
                            depth += 1
                        elif src.text(m) == "<":
                            depth -= 1
                            if depth == 0:
                                break
                        m -= 1
                    name = src.text(m - 1)
                if (callee.kind == "name" or callee.text == ">") and name not in FIELD_MAKERS and name not in CONTROL:
                    inside_call = True
                    break
            k = src.enclosing[k]
        if not inside_call:
            out.append(t.text)
    return out


def binding_table(src, fields):
    """Names bound to expressions that name fields: var -> names it stands for."""
    toks = src.tokens
    binds = {}

    def add(name, a, b):
        names = [n for n in value_names(src, a, b) if n != name]
        if names:
            binds.setdefault(name, set()).update(names)

    for i, t in enumerate(toks):
        if t.kind != "name" or src.is_member_name(i):
            continue
        nxt = src.text(i + 1)
        # name = expr ; / name[] = {..} ; / name{expr} / name = {..}
        j = i + 1
        if nxt == "[" and (j in src.partner):
            j = src.partner[j] + 1
        if src.text(j) == "=" and src.text(j + 1) != "=":
            end = j + 1
            while end < len(toks) and toks[end].text not in (";", ","):
                if toks[end].text in OPENERS and end in src.partner:
                    end = src.partner[end] + 1
                    continue
                if toks[end].text in (")", "]", "}"):
                    break
                end += 1
            add(t.text, j + 1, end)
        elif src.text(j) == "{" and j in src.partner and (
            toks[i - 1].kind == "name" or src.text(i - 1) in (">", "*", "&", ",")
        ):
            add(t.text, j + 1, src.partner[j])
        # for (decl name : expr) and for (auto& [a, b] : expr)
        if nxt == ":" and src.text(i + 2) != ":":
            k = src.enclosing[i]
            if k >= 0 and src.text(k) == "(" and src.text(k - 1) == "for":
                end = src.partner[k]
                add(t.text, i + 2, end)
        if nxt == "]" and src.text(i + 2) == ":":
            k = src.enclosing[i]
            if k >= 0 and src.text(k) == "[":
                names = [toks[x].text for x in range(k + 1, i + 1) if toks[x].kind == "name"]
                p = src.enclosing[k]
                if p >= 0 and src.text(p) == "(" and src.text(p - 1) == "for":
                    for n in names:
                        add(n, i + 3, src.partner[p])
    # Keep only the names that reach a field.
    reach = {}

    def reaches(n, seen):
        if n in fields:
            return True
        if n in reach:
            return reach[n]
        if n in seen or n not in binds:
            return False
        seen.add(n)
        return any(reaches(m, seen) for m in binds[n])

    return {n: v for n, v in binds.items() if any(reaches(m, {n}) for m in v)}


# ---------------------------------------------------------------- the check


def read_writer_table(lines):
    fields = {}
    for line in lines:
        line = line.rstrip("\n")
        if not line or line.startswith("#") or line.startswith("registry\t"):
            continue
        parts = line.split("\t")
        if len(parts) < 3:
            continue
        fields[parts[1]] = (parts[0], parts[2].split())
    return fields


def read_exceptions(path):
    """(field, file) -> reason; a line may name several fields, space apart."""
    table = {}
    problems = []
    if path is None or not os.path.exists(path):
        return table, problems
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not parts[0].split() or not parts[1].strip() or not parts[2].strip():
                problems.append(f"{path}:{number}: an exception names its fields, a file and the reason, tab apart")
                continue
            for field in parts[0].split():
                table[(field, parts[1].strip())] = parts[2].strip()
    return table, problems


def allowed(path, writers):
    return any(path == w or (w.endswith("/") and path.startswith(w)) for w in writers)


def scan(root, fields):
    """Every write found in the tree, and the writes the check cannot name."""
    tree = Tree(root, fields)
    scans = [FileScan(tree, f).run() for f in tree.files]
    writes = [w for s in scans for w in s.writes]
    # Functions that write through a parameter: their calls write the fields they pass.
    writers_of = {}
    for s in scans:
        for name, index in s.param_writes:
            if name:
                writers_of.setdefault(name, set()).add(index)
    for s in scans:
        src = s.src
        binds = s.binds
        for i, t in enumerate(src.tokens):
            if t.kind != "name" or t.text not in writers_of or src.text(i + 1) != "(":
                continue
            opener = i + 1
            if opener not in src.partner:
                continue
            close = src.partner[opener]
            if src.text(close + 1) in ("{", "const", "override", "->", "noexcept", "mutable"):
                continue  # the definition itself
            for index, (a, b) in enumerate(src.argument_bounds(opener, close)):
                if index in writers_of[t.text]:
                    for f in sorted(s.resolve(value_names(src, a, b, members=True), binds)):
                        writes.append(Write(f, s.path, t.line, f"passed to {t.text}, which writes it"))
    unresolved = [(s.path, line, text, how) for s in scans for (line, text, how) in s.unresolved]
    return writes, unresolved, len(tree.files)


def declaration_headers(root):
    """The headers that declare the fields: simdata/ and foundation/SimFields.h."""
    found = []
    folder = os.path.join(root, "simdata")
    if os.path.isdir(folder):
        found += [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".h")]
    found += [os.path.join(root, f) for f in SKIPPED_FILES if f.endswith("SimFields.h")]
    return [f for f in found if os.path.isfile(f)]


def record_const_methods(root):
    """The const member functions of the block's records (Lamp(i) const):
    calling them reads."""
    names = set()
    for path in declaration_headers(root):
        with open(path, encoding="utf-8") as text:
            names.update(CONST_METHOD.findall(text.read()))
    return names


ELEMENT_NAME = re.compile(r"^inline constexpr auto (\w+) = (\w+)\b", re.M)


def element_names(root, fields):
    """Second names the declarations give to a field or an element of one
    (`inline constexpr auto FuelSetRequest = SetValueEntries[7];`): they
    stand for that field and have its writers."""
    names = {}
    for path in declaration_headers(root):
        with open(path, encoding="utf-8") as text:
            for match in ELEMENT_NAME.finditer(text.read()):
                if match.group(2) in fields:
                    names[match.group(1)] = match.group(2)
    return names


def writer_problems(root, fields):
    """Writer names that are no folder or file of the tree."""
    problems = []
    for name, (registry, writers) in sorted(fields.items()):
        if not writers:
            problems.append(f"writer table: {registry}::{name} names no writer")
        for w in writers:
            if w == "outside":
                if len(writers) > 1:
                    problems.append(f"writer table: {registry}::{name} is written outside and by {' '.join(writers)}")
                continue
            full = os.path.join(root, w)
            if not (os.path.isdir(full) if w.endswith("/") else os.path.isfile(full)):
                problems.append(f"writer table: {registry}::{name} names {w}, which is no folder or file of the tree")
    return problems


def check(root, fields, exceptions):
    problems = writer_problems(root, fields)
    fields = dict(fields)
    for name, parent in element_names(root, fields).items():
        fields.setdefault(name, fields[parent])
    writes, unresolved, count = scan(root, fields)
    used = set()
    seen = set()
    for w in writes:
        registry, writers = fields[w.field]
        if allowed(w.path, writers):
            continue
        key = (w.field, w.path)
        if key in exceptions:
            used.add(key)
            continue
        text = f"{w.path}:{w.line}: writes {w.field} ({w.how}), which only {' '.join(writers)} may write"
        if text not in seen:
            seen.add(text)
            problems.append(text)
    for key in sorted(set(exceptions) - used):
        problems.append(f"exceptions: {key[1]} no longer writes {key[0]}; drop the line")
    return problems, writes, unresolved, count


def load_fields(args):
    if args.table:
        with open(args.table, encoding="utf-8") as text:
            return read_writer_table(text)
    out = subprocess.run([args.dump, "--writers"], check=True, capture_output=True, text=True).stdout
    return read_writer_table(out.splitlines())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--dump", help="the SimFieldsDump program, run with --writers")
    source.add_argument("--table", help="the writer table it prints, as a file")
    parser.add_argument("--exceptions", default=DEFAULT_EXCEPTIONS, help="second writers kept on purpose")
    parser.add_argument("--list", action="store_true", help="print every write found")
    args = parser.parse_args(argv)
    fields = load_fields(args)
    exceptions, problems = read_exceptions(args.exceptions)
    for key in exceptions:
        if key[0] not in fields:
            problems.append(f"exceptions: {key[0]} is no field of the block")
    found, writes, unresolved, count = check(args.root, fields, exceptions)
    problems += found
    if args.list:
        for w in writes:
            print(f"{w.path}:{w.line}\t{w.field}\t{w.how}")
        for path, line, text, how in unresolved:
            print(f"{path}:{line}\t?\t{how}: {text}")
        return 0
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_sim_writers: {len(problems)} write(s) outside the fields' writers")
        return 1
    print(f"check_sim_writers: {count} files, {len(writes)} writes, each by its field's writers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
