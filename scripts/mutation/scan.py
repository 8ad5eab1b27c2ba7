"""Scanning: masking, tokens, and the mutants the operators make in one file."""

from __future__ import annotations

import bisect
import dataclasses
import difflib
import hashlib
import re

# ---------------------------------------------------------------------------------------------
# Scanning: masking and tokens
# ---------------------------------------------------------------------------------------------

LITERAL = "$"  # what a masked string or character literal is made of
PUNCTUATORS = sorted(
    "<=> <<= >>= ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .* ## "
    "{ } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #".split(), key=len, reverse=True)
TOKEN_RE = re.compile(
    r"(?P<lit>\$+)|(?P<ident>[A-Za-z_]\w*)|(?P<num>\.?\d(?:[eEpP][+-]|[\w.'])*)|(?P<punct>"
    + "|".join(re.escape(p) for p in PUNCTUATORS) + r")|(?P<other>\S)")
NUMBER_RE = re.compile(r"\d(?:[eEpP][+-]|[\w.']|'\w)*")
RAW_PREFIXES = {"R", "u8R", "uR", "UR", "LR"}
LITERAL_PREFIXES = {"u8", "u", "U", "L"}


@dataclasses.dataclass(frozen=True)
class Token:
    kind: str  # lit, ident, num, punct, other
    text: str
    start: int
    end: int


def _blank(chars: list[str], start: int, end: int, mark: str = " ") -> None:
    """Blanks chars[start:end] with `mark`, newlines kept."""
    for i in range(start, end):
        if chars[i] != "\n":
            chars[i] = mark


def _quoted_end(text: str, i: int) -> int:
    """The end of the quoted literal opening at text[i] (a ' or a ")."""
    quote, j = text[i], i + 1
    while j < len(text) and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return min(j + 1, len(text))


def mask(text: str) -> str:
    """The text with comments, literals and preprocessor lines blanked, of the same length."""
    chars, i, n = list(text), 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line_start, i = True, i + 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while j < n and not (text[j] == "\n" and text[j - 1] != "\\"):
                j += 1
            _blank(chars, i, j)
            i = j
            continue
        line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            _blank(chars, i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            _blank(chars, i, j)
            i = j
        elif c.isalpha() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            word = text[i:j]
            if j < n and text[j] == '"' and word in RAW_PREFIXES:
                close = ")" + text[j + 1:text.index("(", j)] + '"'
                end = text.index(close, j) + len(close)
                _blank(chars, i, end, LITERAL)
                j = end
            elif j < n and text[j] in "\"'" and word in LITERAL_PREFIXES:
                end = _quoted_end(text, j)
                _blank(chars, i, end, LITERAL)
                j = end
            i = j
        elif c.isdigit():  # a number, whose digit separators are not quotes
            i = NUMBER_RE.match(text, i).end()  # type: ignore[union-attr]
        elif c in "\"'":
            end = _quoted_end(text, i)
            _blank(chars, i, end, LITERAL)
            i = end
        else:
            i += 1
    return "".join(chars)


def tokenize(masked: str) -> list[Token]:
    """The tokens of masked source text, with their offsets."""
    return [Token(m.lastgroup or "other", m.group(), m.start(), m.end())
            for m in TOKEN_RE.finditer(masked)]


def bracket_pairs(tokens: list[Token]) -> dict[int, int]:
    """Matching (), [] and {} by token index, both ways; angle brackets are not among them."""
    pairs: dict[int, int] = {}
    stack: list[int] = []
    closers = {")": "(", "]": "[", "}": "{"}
    for i, t in enumerate(tokens):
        if t.text in "([{" and t.kind == "punct":
            stack.append(i)
        elif t.text in closers and t.kind == "punct":
            while stack and tokens[stack[-1]].text != closers[t.text]:
                stack.pop()  # an unbalanced bracket (e.g. in a blanked macro) is dropped
            if stack:
                j = stack.pop()
                pairs[i], pairs[j] = j, i
    return pairs


def template_brackets(tokens: list[Token], pairs: dict[int, int]) -> set[int]:
    """The indices of the < and > (or >>, closing two) that bracket template arguments. A <
    after a name or `template` opens them if a matching > follows before anything that cannot
    be in them (a semicolon, a brace, an unmatched parenthesis, ||, ?, an assignment but a
    default argument's); otherwise it is a relation, as in `if (i < n)`."""
    found: set[int] = set()
    i = 0
    while i < len(tokens):
        if tokens[i].text == "<" and i > 0 and i not in found \
                and _opens_template(tokens, i, pairs):
            opened, k = [i], i + 1
            while k < len(tokens) and opened:
                t = tokens[k]
                if k in pairs and (t.text in ("(", "[") or (
                        t.text == "{" and tokens[k - 1].kind == "ident")):  # Shape{.a = 1}
                    k = pairs[k] + 1
                    continue
                if t.text == "<" and _opens_template(tokens, k, pairs):
                    opened.append(k)
                elif t.text in (">", ">>"):
                    if len(t.text) > len(opened):
                        break
                    closed = [opened.pop() for _ in t.text]
                    if not opened:
                        found.update(closed + [k])
                        break
                    found.update(closed + [k])
                elif t.text in NOT_IN_TEMPLATE_ARGS and not (
                        t.text == "=" and tokens[i - 1].text == "template"):
                    break
                elif t.text == "&&" and k + 1 < len(tokens) \
                        and tokens[k + 1].text not in (">", ",", ">>", "..."):
                    break  # a < b && c > d; but std::forward<T&&>
                k += 1
            if opened:  # unmatched: the brackets it had matched inside are dropped with it
                found.difference_update(range(i, k + 1))
        i += 1
    return found


def _opens_template(tokens: list[Token], i: int, pairs: dict[int, int]) -> bool:
    """Whether the < at i may open template arguments: after a name, `template`, or a
    lambda's introducer ([]<typename T>(T x) {...}), whose [ begins an operand."""
    before = tokens[i - 1]
    if before.text == "]" and i - 1 in pairs:
        intro = pairs[i - 1]
        prev = tokens[intro - 1] if intro else None
        return prev is None or not (prev.kind in ("num", "lit") or prev.text in (")", "]") or (
            prev.kind == "ident" and prev.text not in NOT_OPERAND_WORDS))
    return before.text == "template" or (before.kind == "ident"
                                         and before.text not in NOT_OPERAND_WORDS)


DECLARES_TYPE = {"struct", "class", "union", "enum", "typename", "concept"}


def declared_types(tokens: list[Token]) -> set[str]:
    """Names the file declares as types: struct X, enum class X, typename T, using X = ..."""
    names = set()
    for i, t in enumerate(tokens[:-1]):
        nxt = tokens[i + 1]
        if t.text in DECLARES_TYPE and nxt.kind == "ident" and nxt.text != "class":
            names.add(nxt.text)
        elif t.text == "enum" and nxt.text == "class" and i + 2 < len(tokens):
            names.add(tokens[i + 2].text)
        elif t.text == "using" and nxt.kind == "ident" and i + 2 < len(tokens) \
                and tokens[i + 2].text == "=":
            names.add(nxt.text)
    return names


# ---------------------------------------------------------------------------------------------
# Scanning: the mutants of one file
# ---------------------------------------------------------------------------------------------


@dataclasses.dataclass(frozen=True)
class Mutant:
    """One change to one file: text[start:end] becomes `replacement`."""
    file: str
    start: int
    end: int
    replacement: str
    operator: str
    line: int
    file_hash: str
    key: str = ""  # set by FileScan: see mutant_key

    def apply(self, text: str) -> str:
        return text[:self.start] + self.replacement + text[self.end:]

    def diff(self, text: str, context: int = 1) -> str:
        """The change as a unified diff with `context` lines around it."""
        lines = difflib.unified_diff(text.splitlines(keepends=True),
                                     self.apply(text).splitlines(keepends=True),
                                     f"a/{self.file}", f"b/{self.file}", n=context)
        return "".join(line if line.endswith("\n") else line + "\n" for line in lines)


def squeeze(text: str) -> str:
    return " ".join(text.split())


def key_text(text: str, start: int, end: int, replacement: str) -> str:
    """What names a mutant within its file: the text of the lines it changes (blanks squeezed,
    so a change of indentation keeps it) and the change, but not where the lines are."""
    line_start = text.rfind("\n", 0, start) + 1
    line_end = text.find("\n", end)
    line_end = len(text) if line_end < 0 else line_end
    return "\0".join([squeeze(text[line_start:start]), squeeze(text[start:end]), replacement,
                      squeeze(text[end:line_end])])


def mutant_key(file: str, key_text: str, nth: int) -> str:
    """file@hash: `nth` (from 0) tells apart the same change on identical lines of a file."""
    digest = hashlib.sha1((key_text + "\0" + str(nth)).encode()).hexdigest()[:10]
    return f"{file}@{digest}"


RELATIONS = {"<": ["<=", ">"], "<=": ["<", ">"], ">": [">=", "<"], ">=": [">", "<"],
             "==": ["!="], "!=": ["=="]}
ARITHMETIC = {"+": ["-"], "-": ["+"], "*": ["/"], "/": ["*"], "+=": ["-="], "-=": ["+="],
              "*=": ["/="], "/=": ["*="], "++": ["--"], "--": ["++"]}
LOGICAL = {"&&": ["||"], "||": ["&&"]}
BOOLEANS = {"true": "false", "false": "true"}
# An integer literal: a base's prefix, digits with any ' separators, a standard suffix.
INTEGER_RE = re.compile(r"(0[xX]|0[bB])?([0-9a-fA-F']+?)((?:[uU](?:ll|LL|[lLzZ])?"
                        r"|(?:ll|LL|[lLzZ])[uU]?)?)")
BASES = {"0x": 16, "0X": 16, "0b": 2, "0B": 2, "0": 8, "": 10}
FORMATS = {16: "x", 2: "b", 8: "o", 10: "d"}


def integer_neighbours(literal: str) -> list[str]:
    """The integer literal one down and one up (0 and 2 for 1, 1 for 0), written in its own
    base, with its prefix, suffix, leading zeros and digit grouping; [] for any other number."""
    m = INTEGER_RE.fullmatch(literal)
    if not m:
        return []  # floating-point, user-defined or not a number
    prefix, digits, suffix = m.group(1) or "", m.group(2), m.group(3)
    if not prefix and len(digits) > 1 and digits[0] == "0":
        prefix, digits = "0", digits[1:]  # octal
    plain = digits.replace("'", "")
    base = BASES[prefix]
    if digits[0] == "'" or digits[-1] == "'" or "''" in digits \
            or any(c not in "0123456789abcdef"[:base] for c in plain.lower()):
        return []
    value = int(plain, base)
    upper = base == 16 and not any(c in "abcdef" for c in plain)
    out = []
    for new in [1] if value == 0 else [0, 2] if value == 1 else [value - 1, value + 1]:
        text = format(new, FORMATS[base].upper() if upper else FORMATS[base])
        if plain[0] == "0" and len(plain) > 1:
            text = text.zfill(len(plain))  # 0x00FF: the same width
        groups = digits.split("'")
        width = len(groups[-1])
        if len(groups) > 1 and all(len(g) == width for g in groups[1:]) \
                and len(groups[0]) <= width:  # 1'000 -> 1'001, grouped as written
            head = len(text) % width or width
            text = "'".join([text[:head]] + [text[k:k + width]
                                             for k in range(head, len(text), width)])
        out.append(prefix + text + suffix)
    return out


# Statements that are not calls even when they end in a parenthesis.
NOT_CALLS = {"return", "break", "continue", "goto", "throw", "using", "typedef", "static_assert",
             "delete", "new", "co_return", "co_await", "co_yield", "case", "default", "if",
             "for", "while", "switch", "do", "else", "sizeof", "const", "constexpr", "static",
             "auto", "struct", "class", "enum", "union", "namespace", "template", "typename",
             "operator", "decltype"}
ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
# The values a function gives back when it fails.
FAILURE_RETURN = re.compile(
    r"^(nullptr|NULL|false|-\s*1|std::nullopt)$"
    r"|\b\w*(error|Error|fail|Fail|unexpected|invalid|Invalid|refus|raise|too_many|missing)\w*")
# Returns left alone by the {} replacement: already {} or a constant the constants mutate.
PLAIN_RETURNS = {"{}", "nullptr", "NULL", "true", "false", "0", "1", "std::nullopt"}
BODY_AFTER = {")", "const", "noexcept", "override", "final", "mutable", "&", "&&", "}"}
SCOPES = {"namespace", "class", "struct", "union", "extern"}
# Words after which an operator is unary and a < opens no template argument list.
NOT_OPERAND_WORDS = {
    "return", "case", "throw", "new", "delete", "sizeof", "alignof", "co_return", "co_yield",
    "co_await", "else", "do", "typename", "template", "const", "constexpr", "consteval",
    "volatile", "static", "inline", "operator", "using", "typedef", "goto", "not", "and", "or",
    "if", "while", "for", "switch", "requires", "noexcept", "decltype"}
# Types by their name alone: before *, & or && these declare, as in int* p or auto&& x.
STD_TYPES = {"string", "string_view", "byte", "exception", "mutex"}
BUILTIN_TYPES = {"void", "bool", "char", "char8_t", "char16_t", "char32_t", "wchar_t", "short",
                 "int", "long", "signed", "unsigned", "float", "double", "auto"}
# Tokens no operand starts with: an operator before them is a declarator or a qualifier.
NOT_OPERAND_START = {")", "]", "}", ",", ";", ">", ">>", "=", "{", "const", "volatile",
                     "noexcept", "override", "final", "->"}
# What may follow the * or & of a declarator; anything else makes it a binary operator.
AFTER_DECLARATOR = {")", ",", ">", ">>", "*", "&", "&&", "...", "[", "("}
# What may follow the name a declarator declares: T&& x = ..., T* f(), A& A::f(), for (T& x : v).
AFTER_DECLARED_NAME = {"=", ";", ",", ")", "{", "(", "[", ":", "::", "...", ">", ">>"}
# Tokens after which a name is an operand, not a type: (a == Kind::B && c).
BEFORE_OPERAND = {"==", "!=", "<=", ">=", "<", ">", "=", "+=", "-=", "*=", "/=", "%=", "&=",
                  "|=", "^=", "return", "&&", "||", "?", ":", "!", "+", "-", "*", "/", "%", "|",
                  "^", "<<", ">>", "case", "co_return", "throw", "not", "and", "or"}
# Tokens that end a template argument list's search: the < was a relation.
NOT_IN_TEMPLATE_ARGS = {";", "{", "}", ")", "]", "||", "and", "or", "=", "+=", "-=", "*=", "/=",
                        "return"}
DECL_SKIP = {"static", "inline", "constexpr", "consteval", "virtual", "explicit", "friend",
             "extern", "typename", "[[nodiscard]]"}


class FileScan:
    """The mutants of one source file."""

    def __init__(self, rel: str, text: str, results: set[str] | None = None):
        self.rel, self.text, self.results = rel, text, results or {"Result"}
        self.masked = mask(text)
        self.tokens = tokenize(self.masked)
        self.pairs = bracket_pairs(self.tokens)
        self.angles = template_brackets(self.tokens, self.pairs)
        self.types = declared_types(self.tokens)
        self.hash = hashlib.sha1(text.encode()).hexdigest()[:12]
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", text)]
        self.skipped = self._skipped_tokens()
        self.mutants: list[Mutant] = []

    # ---- helpers ----

    def line_of(self, offset: int) -> int:
        return bisect.bisect_right(self.line_starts, offset)

    def add(self, start: int, end: int, replacement: str, operator: str) -> None:
        self.mutants.append(Mutant(self.rel, start, end, replacement, operator,
                                   self.line_of(start), self.hash))

    def is_type(self, i: int) -> bool:
        """Token i names a type, as far as its spelling tells: a built-in type, a template's
        closing bracket, a name declared as a type in the file, one ending in _t, or a name in
        CamelCase (the sources' style for types; macros and constants are in capitals)."""
        t = self.tokens[i]
        if i in self.angles:
            return t.text in (">", ">>")
        if t.kind != "ident":
            return False
        if t.text in BUILTIN_TYPES:
            return True
        first = i  # the qualified name's first token: std in std::string
        while first >= 2 and self.tokens[first - 1].text == "::" \
                and self.tokens[first - 2].kind == "ident":
            first -= 2
        if first > 0 and (self.tokens[first - 1].text in BEFORE_OPERAND
                          and first - 1 not in self.angles):
            return False
        if first > 0 and self.tokens[first - 1].text in ("const", "volatile", "typename"):
            return True
        name = t.text
        return (name in self.types or name in STD_TYPES or name.endswith("_t")
                or (len(name) == 1 and name.isupper())  # T, a template's parameter
                or (name[0].isupper() and "_" not in name and any(c.islower() for c in name)))

    def ends_operand(self, i: int) -> bool:
        """Token i can end an operand: a binary operator may follow it."""
        t = self.tokens[i]
        if t.kind in ("num", "lit") or t.text in (")", "]"):
            return True
        if t.text in ("++", "--"):  # postfix, as in b-- > 0
            return i > 0 and self.ends_operand(i - 1)
        if i in self.angles:
            return t.text in (">", ">>")  # std::numeric_limits<T> ... ::max
        return t.kind == "ident" and t.text not in NOT_OPERAND_WORDS

    def binary(self, i: int) -> bool:
        """Token i is a binary operator: not unary, not a template's bracket, not the * or &
        of a declarator (T* p, const std::string& s, auto&& x), nor a function's qualifier.
        Told from the tokens around it, whatever the spacing."""
        if i in self.angles or i == 0 or i + 1 >= len(self.tokens):
            return False
        if not self.ends_operand(i - 1) or self.tokens[i + 1].text in NOT_OPERAND_START:
            return False
        if self.tokens[i].text in ("*", "&", "&&") and self.is_type(i - 1) \
                and self._declarator_follows(i + 1):
            return False
        return True

    def _declarator_follows(self, k: int) -> bool:
        """Token k may follow the * or & of a declarator: a name being declared (not a
        keyword, nor an operand as in A<T> && B<T> or A<T> && c < d), or what ends a type,
        as in f(T&), g(T*...) and PyObject* (*f)(int)."""
        t = self.tokens[k]
        if t.kind == "ident":
            after = self.tokens[k + 1].text if k + 1 < len(self.tokens) else ";"
            return t.text not in NOT_OPERAND_WORDS and after in AFTER_DECLARED_NAME
        return t.text in AFTER_DECLARATOR

    def text_of(self, i: int, j: int) -> str:
        """The source from token i to token j, both included."""
        return self.text[self.tokens[i].start:self.tokens[j].end]

    def _skipped_tokens(self) -> set[int]:
        """Tokens no operator touches: static_assert's arguments and an operator's name."""
        skipped: set[int] = set()
        for i, t in enumerate(self.tokens):
            nxt = i + 1
            if t.text == "static_assert" and nxt in self.pairs:
                skipped.update(range(i, self.pairs[nxt] + 1))
            elif t.text == "operator" and nxt < len(self.tokens):
                skipped.add(nxt)
                if self.tokens[nxt].text in "([" and nxt in self.pairs:  # operator() and []
                    skipped.add(self.pairs[nxt])
        return skipped

    # ---- token operators ----

    def scan(self) -> list[Mutant]:
        """Every mutant of the file, in the order of their place in it."""
        for i, t in enumerate(self.tokens):
            if i in self.skipped:
                continue
            if t.kind == "punct":
                self._operator(i, t)
            elif t.kind == "num":
                self._constant(t)
            elif t.kind == "ident" and t.text in BOOLEANS:
                self.add(t.start, t.end, BOOLEANS[t.text], "boolean")
            elif t.kind == "ident" and t.text in ("if", "while"):
                self._negation(i)
        self._scope(0, len(self.tokens))
        self.mutants.sort(key=lambda m: (m.start, m.end, m.replacement))
        seen: dict[str, int] = {}
        for n, m in enumerate(self.mutants):
            material = key_text(self.text, m.start, m.end, m.replacement)
            seen[material] = seen.get(material, -1) + 1
            self.mutants[n] = dataclasses.replace(
                m, key=mutant_key(self.rel, material, seen[material]))
        return self.mutants

    def _operator(self, i: int, t: Token) -> None:
        for table, name in ((RELATIONS, "relation"), (ARITHMETIC, "arithmetic"),
                            (LOGICAL, "logical")):
            if t.text not in table:
                continue
            if t.text not in ("++", "--") and t.text[-1] != "=" and not self.binary(i):
                return  # unary, a template bracket, a pointer or a reference, a qualifier
            if t.text in ("+", "+=") and "lit" in (self.tokens[i - 1].kind,
                                                    self.tokens[i + 1].kind):
                return  # texts joined: - would not compile
            for new in table[t.text]:
                self.add(t.start, t.end, new, name)

    def _constant(self, t: Token) -> None:
        for text in integer_neighbours(t.text):
            self.add(t.start, t.end, text, "constant")

    def _negation(self, i: int) -> None:
        """if (c) becomes if (!(c)), and the same for while; not if constexpr."""
        open_ = i + 1
        if open_ not in self.pairs or self.tokens[open_].text != "(":
            return
        close = self.pairs[open_]
        first = open_ + 1
        k = first
        while k < close:  # the condition follows an init-statement
            if self.tokens[k].text == ";":
                first = k + 1
            k = self.pairs.get(k, k) + 1 if self.tokens[k].text in "([{" else k + 1
        top = self._top_level(first, close)
        if not top or any(self.tokens[k].text in ASSIGNMENTS for k in top):
            return  # a declaration or an assignment
        start, end = self.tokens[first].start, self.tokens[close - 1].end
        self.add(start, end, "!(" + self.text[start:end] + ")", "negation")

    def _top_level(self, i: int, j: int) -> list[int]:
        """The indices of tokens i..j-1 outside any bracket among them."""
        out, k = [], i
        while k < j:
            out.append(k)
            if self.tokens[k].text in "([{" and k in self.pairs:
                k = self.pairs[k]
                out.append(k)
            k += 1
        return out

    # ---- statements: namespaces, classes and function bodies ----

    def _scope(self, i: int, j: int) -> None:
        """A namespace or class body between tokens i and j: finds the function bodies."""
        decl: list[int] = []
        k = i
        while k < j:
            t = self.tokens[k]
            if t.text == ";" or (t.text == ":" and [self.tokens[d].text for d in decl]
                                 in (["public"], ["private"], ["protected"])):
                decl = []
            elif t.text in "([" and k in self.pairs:
                decl += [k, self.pairs[k]]
                k = self.pairs[k]
            elif t.text == "{" and k in self.pairs:
                end = self.pairs[k]
                words = {self.tokens[d].text for d in decl}
                body = "enum" not in words and self._is_body(decl, k)
                scope = "enum" not in words and not body and bool(words & SCOPES)
                if body:
                    self._block(k + 1, end, self._return_type(decl))
                elif scope:
                    self._scope(k + 1, end)
                # An initializer's braces are part of the declaration; a body or scope ends it.
                decl = [] if body or scope or "enum" in words else decl + [k, end]
                k = end
            else:
                decl.append(k)
            k += 1

    def _is_body(self, decl: list[int], brace: int) -> bool:
        """Whether the brace after the declaration `decl` opens a function's body."""
        texts = [self.tokens[d].text for d in decl]
        if "(" not in texts or "=" in texts[:texts.index("(")]:
            return "=" in texts and self.tokens[brace - 1].text in (")", "]", "mutable")
        prev = self.tokens[brace - 1].text
        return prev in BODY_AFTER or "->" in texts[texts.index("("):]

    def _return_type(self, decl: list[int]) -> str | None:
        """The return type of the function declared by `decl`; None when unknown or none."""
        texts = [self.tokens[d].text for d in decl]
        if "(" not in texts or "->" in texts or "=" in texts:
            return None
        head = texts[:texts.index("(")]
        if head and head[0] == "template":  # template <...> as written: up to its closing >
            depth = 0
            for n, word in enumerate(head):
                depth += word.count("<") - word.count(">") if word in ("<", ">", ">>") else 0
                if n > 1 and depth <= 0:
                    head = head[n + 1:]
                    break
        while head and (head[0] in DECL_SKIP or head[0] in "[]"):  # and [[attributes]]
            head = head[1:]
        # The name ends the head, perhaps qualified (as in A<T>::f); what is before it is the type.
        n = len(head) - 1
        while n >= 2 and head[n - 1] == "::":
            n -= 2
            depth = 0
            while n > 0 and head[n] in (">", ">>"):  # a qualifier's template arguments
                for n in range(n, -1, -1):
                    depth += {">": 1, ">>": 2, "<": -1}.get(head[n], 0)
                    if depth <= 0:
                        break
                n -= 1
        ret = " ".join(head[:n])
        return ret or None

    def _block(self, i: int, j: int, ret: str | None) -> None:
        """The statements of a function body or compound statement between tokens i and j."""
        stmt: list[int] = []
        k = i
        while k < j:
            t = self.tokens[k]
            if not stmt:
                if t.text == "{" and k in self.pairs:
                    self._block(k + 1, self.pairs[k], ret)
                    k = self.pairs[k] + 1
                    continue
                if t.text in ("if", "while", "for", "switch", "catch"):
                    k += 1
                    while k < j and self.tokens[k].text != "(":
                        k += 1  # constexpr, consteval
                    k = self.pairs.get(k, k) + 1
                    continue
                if t.text in ("else", "do", "try", ";"):
                    k += 1
                    continue
                if t.text in ("case", "default", "public", "private", "protected"):
                    while k < j and self.tokens[k].text != ":":
                        k += 1
                    k += 1
                    continue
            if t.text == ";":
                self._statement(stmt + [k], ret)
                stmt = []
            elif t.text in "([{" and k in self.pairs:
                end = self.pairs[k]
                if t.text == "{" and self.tokens[k - 1].text in (")", "]", "mutable"):
                    self._block(k + 1, end, None)  # a lambda's body
                else:
                    self._lambdas(k + 1, end)
                stmt += [k, end]
                k = end
            else:
                stmt.append(k)
            k += 1

    def _lambdas(self, i: int, j: int) -> None:
        """The bodies of the lambdas written between tokens i and j."""
        k = i
        while k < j:
            t = self.tokens[k]
            if t.text == "{" and k in self.pairs:
                if self.tokens[k - 1].text in (")", "]", "mutable"):
                    self._block(k + 1, self.pairs[k], None)
                    k = self.pairs[k]
            k += 1

    def _statement(self, stmt: list[int], ret: str | None) -> None:
        """The deletions and return values of one statement (its top-level tokens, ; last)."""
        first, semi = stmt[0], stmt[-1]
        word = self.tokens[first].text
        if word == "return":
            if first + 1 == semi:
                return
            expr = self.text_of(first + 1, semi - 1)
            if FAILURE_RETURN.search(expr):
                self._delete(first, semi, "deleted failure return")
            if self._value_initialisable(ret) and " ".join(expr.split()) not in PLAIN_RETURNS:
                start, end = self.tokens[first + 1].start, self.tokens[semi - 1].end
                self.add(start, end, "{}", "return value")
        elif word not in NOT_CALLS and self._is_call(stmt[:-1]) and not self._declares(first):
            self._delete(first, semi, "deleted call")

    def _value_initialisable(self, ret: str | None) -> bool:
        """Whether `return {};` compiles in a function returning `ret`, as far as its text
        tells: not for void, a deduced type, a reference, or a result (it has no default)."""
        if ret is None or ret.endswith("&"):
            return False
        words = set(ret.split())
        return not words & ({"void", "auto"} | self.results)

    def _is_call(self, top: list[int]) -> bool:
        """A chain of names and calls, as in a.b(x).c(y) or ns::f<T>(x), ending in a call."""
        if not top or self.tokens[top[0]].kind != "ident" or self.tokens[top[-1]].text != ")":
            return False
        prev = None
        n = 0
        while n < len(top):
            t = self.tokens[top[n]]
            if t.text == "<" and top[n] in self.angles:  # template arguments: up to the >
                depth = 0
                while n < len(top):
                    text = self.tokens[top[n]].text
                    depth += {"<": 1, ">": -1, ">>": -2}.get(text, 0)
                    n += 1
                    if depth <= 0:
                        break
                prev = "name"
                continue
            kind = ("name" if t.kind == "ident" else "call" if t.text in "()" else
                    "join" if t.text in ("::", ".", "->") else None)
            if kind is None or (kind == "name" and prev == "name"):
                return False  # an operator, or a declaration (a type and a name)
            if t.text == "(":
                n += 1  # its ) follows at once among the top-level tokens
            prev = kind
            n += 1
        return True

    def _declares(self, first: int) -> bool:
        """Whether the first argument of the call at token `first` declares a name, as in
        TIQ_TRY(auto x, f()): without the call the name is undefined."""
        open_ = first
        while self.tokens[open_].text != "(":
            open_ += 1
        top = self._top_level(open_ + 1, self.pairs[open_])
        commas = [k for k in top if self.tokens[k].text == ","]
        arg = [k for k in top if not commas or k < commas[0]]
        if len(arg) < 2 or self.tokens[arg[-1]].kind != "ident":
            return False
        before = self.tokens[arg[-2]]
        return (before.kind == "ident" or (before.text in (">", ">>") and arg[-2] in self.angles)
                or (before.text in ("*", "&", "&&") and not self.binary(arg[-2])))

    def _delete(self, first: int, semi: int, operator: str) -> None:
        """Deletes the statement from token first to its semicolon; a whole line if alone."""
        start, end = self.tokens[first].start, self.tokens[semi].end
        line_start = self.text.rfind("\n", 0, start) + 1
        line_end = self.masked.find("\n", end)
        before = self.tokens[first - 1].text if first > 0 else "{"
        if before not in (";", "{", "}"):
            self.add(start, end, ";", operator)  # the body of an if or a label: keep a statement
        elif not self.masked[line_start:start].strip() and line_end >= 0 \
                and not self.masked[end:line_end].strip():
            self.add(line_start, line_end + 1, "", operator)
        else:
            self.add(start, end, "", operator)
