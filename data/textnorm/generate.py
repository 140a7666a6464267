#!/usr/bin/env python3
"""Compiles the text-normalization tables of this directory into the rules
file "rules.txt" and the list files its rules name, in Windows-1257, as the
engine loads them.

    python3 generate.py [--source DIR] OUTPUT_DIR
    python3 generate.py --outputs

The tables are UTF-8 text: rules.in (the rules in order), the *.tsv tables
(fields separated by tabs) and the *.txt lists (one item a line); '#' lines
and blank lines are comments. The build runs this script into the build tree;
nothing it writes is committed. Every fault in a table is reported as
"<file>:<line>: error: <message>" with exit status 1, and nothing is written
then. "--outputs" prints the names of the files it writes, one a line.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Bytes that mark a number's following noun as feminine for the "Numbers"
# stage: "s" and "t" are feminine unit abbreviations ("s" also a time unit),
# DEL never occurs in text and is not a letter, so "5 s\x7fdienos" reads 5 in
# the feminine, and "po"/"uz" see a time unit after the number.
DEL = "\x7f"
FEM_TIME = "s" + DEL
FEM = "t" + DEL
NBSP = "\xa0"

CASES = "VKNGI"  # nominative, genitive, dative, accusative, instrumental
MARKERS = ["#Vns%s#" % c for c in CASES] + ["#Dgs%s#" % c for c in CASES]

# Limits of the loader.
MAX_RULES = 4096
MAX_ENTRIES = 2048
MAX_ABBREVIATION = 63
MAX_REPLACEMENT = 255
MAX_LINE = 1023

# An ordinal ending that begins with one of these may be written with the i
# of a soft stem before it (3-iasis).
BACK_VOWELS = "aouąų"


class DataError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where}: error: {message}")


class Row:
    def __init__(self, fields, where):
        self.f = fields
        self.where = where


def cap(w):
    return w[:1].upper() + w[1:]


def unquote(field, where):
    if len(field) >= 2 and field[0] == '"' and field[-1] == '"':
        return field[1:-1]
    if field != field.strip(" "):
        raise DataError(where, f'"{field}" begins or ends with a space: write it in double quotes')
    return field


class Tables:
    """The tables of the source directory, each read once. Every table read
    is noted in `read`, so that an output can name its sources."""

    def __init__(self, source):
        self.source = source
        self.cache = {}
        self.read = []
        self.nouns = None
        label = source.replace(os.sep, "/").rstrip("/") + "/"
        at = label.rfind("data/textnorm/")
        self.label = label[at:] if at >= 0 else label

    def where(self, name, line):
        return f"{os.path.join(self.source, name)}:{line}"

    def lines(self, name, keep_blank=False):
        if name not in self.read:
            self.read.append(name)
        if name not in self.cache:
            path = os.path.join(self.source, name)
            try:
                with open(path, "rb") as f:
                    raw = f.read()
            except OSError:
                raise DataError(f"{path}:0", "cannot open the table")
            out = []
            for no, line in enumerate(raw.split(b"\n"), 1):
                if line.endswith(b"\r"):
                    line = line[:-1]
                where = self.where(name, no)
                try:
                    text = line.decode("utf-8")
                except UnicodeDecodeError:
                    raise DataError(where, "the line is not valid UTF-8")
                if text.startswith("#") or not text.strip():
                    continue
                try:
                    text.encode("cp1257")
                except UnicodeEncodeError as e:
                    raise DataError(where, "character U+%04X has no Windows-1257 code" % ord(text[e.start]))
                out.append((where, text))
            if not out:
                raise DataError(self.where(name, len(raw.split(b"\n"))), "the table has no rows")
            self.cache[name] = out
        return self.cache[name]

    def rows(self, name, least, most=None, key=True):
        """Rows of `least` to `most` tab-separated fields; with `key`, the
        first field may not be repeated."""
        most = least if most is None else most
        out, seen = [], {}
        for where, text in self.lines(name):
            fields = [unquote(f, where) for f in text.split("\t")]
            if not least <= len(fields) <= most or "" in fields:
                want = str(least) if least == most else f"{least} to {most}"
                raise DataError(where, f"expected {want} non-empty fields separated by tabs, found {len(fields)}")
            if key:
                if fields[0] in seen:
                    raise DataError(where, f'"{fields[0]}" is listed twice (first on line {seen[fields[0]]})')
                seen[fields[0]] = where.rsplit(":", 1)[1]
            out.append(Row(fields, where))
        return out

    def items(self, name):
        return [r.f[0] for r in self.rows(name, 1)]

    def choice(self, row, k, values):
        if row.f[k] not in values:
            raise DataError(row.where, f'"{row.f[k]}" must be one of: {", ".join(values)}')
        return row.f[k]


def entry(abb, rep, where):
    """One line of a list file: the abbreviation, '@', the replacement, '@'."""
    for field in (abb, rep):
        if "@" in field or "\n" in field:
            raise DataError(where, f'"{field}": a list entry holds no \'@\' and no line end')
    if not abb:
        raise DataError(where, "an empty abbreviation would match everywhere")
    if len(abb.encode("cp1257")) > MAX_ABBREVIATION:
        raise DataError(where, f'"{abb}" is longer than {MAX_ABBREVIATION} bytes')
    if len(rep.encode("cp1257")) > MAX_REPLACEMENT:
        raise DataError(where, f'the replacement of "{abb}" is longer than {MAX_REPLACEMENT} bytes')
    return (f"{abb}@{rep}@", where)


# ---------------------------------------------------------------- nouns
def nouns(T):
    """Ten forms of every noun of nouns.tsv and noun_forms.tsv, by name."""
    for name in ("paradigms.tsv", "nouns.tsv", "noun_forms.tsv"):
        T.lines(name)
    if T.nouns is None:
        T.nouns = read_nouns(T)
    return T.nouns


def read_nouns(T):
    paradigms = {}
    for r in T.rows("paradigms.tsv", 2):
        endings = r.f[1].split(" ")
        if len(endings) != 10:
            raise DataError(r.where, f"a paradigm has ten endings, this one {len(endings)}")
        paradigms[r.f[0]] = endings
    forms = {}
    for r in T.rows("nouns.tsv", 3, 4):
        name, stem, paradigm = r.f[:3]
        if paradigm not in paradigms:
            raise DataError(r.where, f'no paradigm "{paradigm}" in paradigms.tsv')
        f = [stem + e if e != "-" else None for e in paradigms[paradigm]]
        if len(r.f) == 4:
            if None not in f:
                raise DataError(r.where, f'the paradigm "{paradigm}" leaves no form open')
            f = [r.f[3] if x is None else x for x in f]
        elif None in f:
            raise DataError(r.where, f'the paradigm "{paradigm}" leaves a form open: give it in a fourth field')
        if f[0] != name:
            raise DataError(r.where, f'the stem and paradigm make "{f[0]}", not "{name}"')
        forms[name] = f
    for r in T.rows("noun_forms.tsv", 2):
        f = r.f[1].split(" ")
        if len(f) != 10:
            raise DataError(r.where, f"a noun has ten forms, this one {len(f)}")
        if f[0] != r.f[0]:
            raise DataError(r.where, f'the first form is "{f[0]}", not "{r.f[0]}"')
        if r.f[0] in forms:
            raise DataError(r.where, f'"{r.f[0]}" is in nouns.tsv as well')
        forms[r.f[0]] = f
    return forms


def noun(T, name, where):
    all_nouns = nouns(T)
    if name not in all_nouns:
        raise DataError(where, f'no noun "{name}" in nouns.tsv or noun_forms.tsv')
    return all_nouns[name]


def reading(T, text, where):
    """The ten forms of a reading whose words in braces are declined."""
    parts = []
    for word in text.split(" "):
        if word.startswith("{") or word.endswith("}"):
            if not (word.startswith("{") and word.endswith("}")):
                raise DataError(where, f'"{word}": a declined word is written in braces')
            parts.append(noun(T, word[1:-1], where))
        else:
            parts.append([word] * 10)
    return [" ".join(p[i] for p in parts) for i in range(10)]


def unit_rows(T, name, seen):
    """(abbreviations, ten forms, where) of units.tsv or scales.tsv."""
    out = []
    for r in T.rows(name, 2, key=False):
        abbs = r.f[0].split("|")
        for a in abbs:
            if not a or a != a.strip(" "):
                raise DataError(r.where, f'"{r.f[0]}": abbreviations are separated by "|" without spaces')
            if a in seen:
                raise DataError(r.where, f'"{a}" is listed twice (first at {seen[a]})')
            seen[a] = r.where
        out.append((abbs, reading(T, r.f[1], r.where), r.where))
    return out


def units_list(T):
    out = []
    seen = {}
    for abbs, forms, where in unit_rows(T, "scales.tsv", seen):
        # The scale's noun takes the case of the number; the genitive plural
        # marker it leaves makes the next unit genitive plural.
        for abb in abbs:
            for m, f in zip(MARKERS, forms):
                out.append(entry(f"{m} {abb}", f"{f} #DgsK#", where))
        # The scale written out in full still passes the marker on.
        for m in MARKERS:
            for f in sorted(set(forms), key=lambda f: (-len(f), f)):
                out.append(entry(f"{m} {f}", f"{f} #DgsK#", where))
    # A longer abbreviation first, so that "5 m." is not taken for "5 m".
    plain = [(abb, forms, where) for abbs, forms, where in unit_rows(T, "units.tsv", seen) for abb in abbs]
    plain.sort(key=lambda u: -len(u[0]))
    for abb, forms, where in plain:
        for m, f in zip(MARKERS, forms):
            out.append(entry(f"{m} {abb}", f, where))
    return out


# ---------------------------------------------------------------- case from the noun
def digit_words(T):
    """Digit words by gender ("m", "f") and digit: the five case forms."""
    out = {"m": {}, "f": {}}
    for r in T.rows("digit_words.tsv", 3, key=False):
        if len(r.f[0]) != 1 or r.f[0] not in "123456789":
            raise DataError(r.where, f'"{r.f[0]}" is not a digit 1 to 9')
        gender = T.choice(r, 1, ("m", "f"))
        words = r.f[2].split(" ")
        if len(words) != 5:
            raise DataError(r.where, f"a digit has five case forms, this one {len(words)}")
        if r.f[0] in out[gender]:
            raise DataError(r.where, f"digit {r.f[0]} is listed twice for gender {gender}")
        out[gender][r.f[0]] = words
    return out


def noun_case_list(T, genitive=False):
    """Without genitive: a number left in the nominative (no preposition)
    takes the case of the noun after it. With genitive: a number that a
    preposition put into another case takes the genitive of a genitive
    noun after it ("per 5 kilometrų atstumą": the noun is an attribute, and a
    number 2 to 9 agrees with its noun)."""
    digits = digit_words(T)
    out = []
    for r in T.rows("case_nouns.tsv", 2):
        forms = noun(T, r.f[0], r.where)
        table = digits[T.choice(r, 1, ("m", "f"))]
        plural_only = forms[:5] == forms[5:]
        pairs = [(x, 1) for x in (2, 3, 4)] if genitive else [(0, c) for c in range(1, 5)]
        for x, c in pairs:
            sg, pl = forms[c], forms[5 + c]
            for d, w in table.items():
                if w[x] == w[c]:
                    continue
                if d == "1":
                    if sg != forms[x] and not plural_only:
                        out.append(entry(f"{w[x]} #Vns{CASES[x]}# {sg}", f"{w[c]} {sg}", r.where))
                elif pl != forms[5 + x]:
                    out.append(entry(f"{w[x]} #Dgs{CASES[x]}# {pl}", f"{w[c]} {pl}", r.where))
    return out


# ---------------------------------------------------------------- ordinals
def soft_stems(T):
    return {r.f[0]: r.f[1] for r in T.rows("soft_stems.tsv", 2)}


def ordinal(words, ending, soft):
    """The ordinal of words whose last one is a stem, with its ending."""
    head, _, stem = words.rpartition(" ")
    if stem in soft and (ending == "i" or ending.startswith("ie")):
        stem = soft[stem]
    return head + (" " if head else "") + stem + ending


def ordinals_list(T):
    soft = soft_stems(T)
    endings = T.items("ordinal_endings.txt")
    out = []
    for r in T.rows("ordinal_words.tsv", 2):
        word, stem = r.f
        written = []
        for e in endings:
            written.append((e, e))
            if stem in soft and e[0] in BACK_VOWELS:
                written.append(("i" + e, e))  # 3-iasis
        for w, e in written:
            out.append(entry(f"{word}-{w}", ordinal(stem, e, soft).upper(), r.where))
    return out


# ---------------------------------------------------------------- Roman numerals
def roman_value(numeral):
    values = {"I": 1, "V": 5, "X": 10, "L": 50, "C": 100, "D": 500, "M": 1000}
    if not numeral or any(c not in values for c in numeral):
        return 0
    total = 0
    for i, c in enumerate(numeral):
        v = values[c]
        total += -v if i + 1 < len(numeral) and values[numeral[i + 1]] > v else v
    return total


def roman_rows(T):
    rows, last = [], 0
    for r in T.rows("roman.tsv", 3):
        value = roman_value(r.f[0])
        if value <= last:
            raise DataError(r.where, f'"{r.f[0]}" is not a Roman numeral greater than the one before')
        last = value
        T.choice(r, 2, ("yes", "no"))
        rows.append(r)
    return rows


def roman_list(T):
    soft = soft_stems(T)
    numerals = roman_rows(T)
    centuries = T.rows("roman_centuries.tsv", 3)
    endings = T.items("roman_endings.txt")
    out = []
    # Centuries ("XX a.", "XX amžiuje") and the ordinals written with a hyphen.
    for r in reversed(numerals):
        for c in centuries:
            written, ending, after = c.f
            out.append(entry(f"{r.f[0]} {written}", f"{ordinal(r.f[1], ending, soft)} {after}", c.where))
        for e in endings:
            out.append(entry(f"{r.f[0]}-{e}", ordinal(r.f[1], e, soft), r.where))
    # Numbered headings ("II. Metodai").
    for r in reversed(numerals):
        if r.f[2] == "yes":
            out.append(entry(f"{r.f[0]}.", ordinal(r.f[1], "as", soft), r.where))
    stems = {r.f[0]: r.f[1] for r in numerals}
    for r in T.rows("world_wars.tsv", 3, key=False):
        numeral, adj, ending = r.f
        if numeral not in stems:
            raise DataError(r.where, f'no numeral "{numeral}" in roman.tsv')
        out.append(entry(f"{numeral} {adj}", f"{ordinal(stems[numeral], ending, soft)} {adj}", r.where))
    return out


# ---------------------------------------------------------------- dates without a year
def monthday_list(T):
    out = []
    for where, m in T.lines("months.txt"):
        for mm in (m, cap(m)):
            for d in range(31, 0, -1):
                # "gegužės 5 d." becomes "gegužės 5-ąją dieną" (the date as a
                # time adverbial, its commonest use); the ordinal list then
                # reads 5-ąją.
                out.append(entry(f"{mm} {d} d.", f"{mm} {d}-ąją dieną", where))
    return out


# ---------------------------------------------------------------- before "Numbers"
def letters(T):
    out = []
    for where, letter in T.lines("letters.txt"):
        if len(letter) != 1 or not letter.islower() or len(letter.upper()) != 1:
            raise DataError(where, f'"{letter}" is not one small letter')
        out.append(letter)
    return out


def before_numbers_list(T):
    kinds = {"time": [], "other": []}
    for r in T.rows("feminine_nouns.tsv", 2):
        kinds[T.choice(r, 1, ("time", "other"))].append(r)
    where = T.where("feminine_nouns.tsv", 0)
    out = []
    for d in "0123456789":
        for r in kinds["time"]:
            out.append(entry(f"{d} {r.f[0]}", f"{d} {FEM_TIME}{r.f[0]}", r.where))
        for r in kinds["other"]:
            out.append(entry(f"{d} {r.f[0]}", f"{d} {FEM}{r.f[0]}", r.where))
        # A hyphen between two numbers is a range, not a minus sign.
        for d2 in "0123456789":
            out.append(entry(f"{d}-{d2}", f"{d} iki {d2}", where))
            out.append(entry(f"{d} – {d2}", f"{d} iki {d2}", where))
    # A number after a full stop begins a new sentence: the byte 0x7F after
    # the stop keeps the number stage from handing on the case of the
    # number before the stop ("iki 5 km. 3 vaikai").
    for d in "0123456789":
        out.append(entry(f". {d}", f".{DEL} {d}", where))
    # A hyphen after a letter joins a code ("3D-473"); it is no minus sign.
    small = letters(T)
    for letter in small + [c.upper() for c in small]:
        for d in "0123456789":
            out.append(entry(f"{letter}-{d}", f"{letter} {d}", T.where("letters.txt", 0)))
    return out


def unglue_list(T):
    # A year word written against its number ("10m.") is set apart first, so
    # that only the four-digit years glued by the year pattern are taken for
    # years.
    return [entry(f"{d}{r.f[0]}", f"{d} {r.f[0]}", r.where)
            for d in "0123456789" for r in T.rows("year_words.tsv", 3)]


def years_list(T):
    # After the year pattern has glued "2020 m." into "2020m.", the year is
    # read as an ordinal (2020-ųjų) with the year word that follows it.
    out = []
    for d in "0123456789":
        for r in T.rows("year_words.tsv", 3):
            w, e, after = r.f
            out.append(entry(f"{d}{w}", f"{d}-{e} {after}", r.where))
    return out


def symbol_set(T, name):
    for r in T.rows("symbol_sets.tsv", 2):
        if r.f[0] == name:
            return r.f[1], r.where
    raise DataError(T.where("symbol_sets.tsv", 0), f'no set "{name}"')


def times_list(T):
    # "10:30 val." reads the time only: the hour word is not repeated.
    out = []
    hour_words = T.lines("hour_words.txt")
    for m in range(60):
        for where, w in hour_words:
            out.append(entry(f":{m:02d} {w}", f":{m:02d}", where))
    # A full hour is read as a number of hours: "nuo 9:00 iki 18:00" is
    # "nuo devynių iki aštuoniolikos". The hidden feminine time unit makes
    # the number feminine and lets "po" and "už" take the genitive; a hyphen
    # after it is a range.
    after, where = symbol_set(T, "after_full_hour")
    out.append(entry(":00-", f" {FEM_TIME} iki ", where))
    for c in after:
        out.append(entry(f":00{c}", f" {FEM_TIME}{c}", where))
    return out


# ---------------------------------------------------------------- web
def web_list(T):
    out = [entry(r.f[0], r.f[1], r.where) for r in T.rows("web_prefixes.tsv", 2)]
    followers = T.rows("domain_followers.tsv", 2)
    for r in T.rows("domains.tsv", 2):
        for f in followers:
            out.append(entry(f".{r.f[0]}{f.f[0]}", f" taškas {r.f[1]}{f.f[1]}", r.where))
    return out


# ---------------------------------------------------------------- abbreviations
def abbreviations_list(T, name, longest_first):
    rows = T.rows(name, 2)
    if longest_first:
        # Entries that start with a multi-word form must come before their
        # parts.
        rows = sorted(rows, key=lambda r: -len(r.f[0]))
    table = {r.f[0] for r in rows}
    out = []
    for r in rows:
        a, rep = r.f
        out.append(entry(a, rep, r.where))
        # Capitalised forms at a sentence start; not for one letter, which
        # as a capital is an initial.
        if a[0].islower() and len(a) > 2 and cap(a) not in table:
            out.append(entry(cap(a), cap(rep), r.where))
    return out


def letter_names(T):
    return {r.f[0]: r for r in T.rows("letter_names.tsv", 2)}


def acronyms_list(T):
    names = letter_names(T)
    rows = T.rows("acronyms.tsv", 1, 2)
    out = []
    for r in sorted(rows, key=lambda r: (-len(r.f[0]), r.f[0])):
        if len(r.f) == 2:
            out.append(entry(r.f[0], r.f[1], r.where))
            continue
        spelled = []
        for ch in r.f[0]:
            if ch == "-":
                continue
            spelled.append(names[ch.upper()].f[1] if ch.upper() in names else ch)
        out.append(entry(r.f[0], " ".join(spelled), r.where))
    return out


def initials_list(T):
    return [entry(f"{c}.", r.f[1], r.where) for c, r in letter_names(T).items()]


# ---------------------------------------------------------------- final cleanup
def markers_list(T):
    """Noun markers that no list consumed."""
    where = "generate.py"
    return [entry(" " + m, "", where) for m in MARKERS] + [entry(m, "", where) for m in MARKERS]


def cleanup_list(T):
    """Run after ToUPPERCASE: every byte that may not reach the speech
    stages. Foreign letters become their Lithuanian-sounding capitals, other
    symbols a space."""
    foreign = T.rows("foreign_letters.tsv", 2)
    out = [entry(r.f[0], r.f[1], r.where) for r in foreign]
    kept, where = symbol_set(T, "kept")
    allowed = set(c.upper() for c in letters(T)) | set(kept)
    foreign_letters = {r.f[0] for r in foreign}
    for b in range(1, 256):
        if b in (0x0A, 0x40):  # line feed cannot be written in a list; '@' ends a field
            continue
        ch = bytes([b]).decode("cp1257", errors="replace")
        if ch == "\ufffd" or ch in allowed or ch in foreign_letters:
            continue
        out.append(entry(ch, " ", where))
    out.append(entry("  ", " ", where))
    return out


# ---------------------------------------------------------------- rules
def rules(T):
    """The lines of rules.in with their placeholders filled in."""
    fixed = {"NBSP": NBSP, "DEL": DEL, "FEM_TIME": FEM_TIME, "FEM": FEM}
    out = []
    domains = None
    for where, line in T.lines("rules.in"):
        per_domain = False
        pieces, rest = [], line
        while "${" in rest:
            before, _, after = rest.partition("${")
            name, brace, rest = after.partition("}")
            if not brace:
                raise DataError(where, "a placeholder ${...} is not closed")
            if name in ("domain", "domain_spoken"):
                per_domain = True
            elif name not in fixed:
                raise DataError(where, f'no placeholder "${{{name}}}"')
            pieces += [before, (name,)]
        pieces.append(rest)
        if per_domain and domains is None:
            domains = T.rows("domains.tsv", 2)
        for values in ({"domain": r.f[0], "domain_spoken": r.f[1]} for r in domains) if per_domain else [{}]:
            values.update(fixed)
            text = "".join(values[p[0]] if isinstance(p, tuple) else p for p in pieces)
            if len(text.encode("cp1257")) >= MAX_LINE:
                raise DataError(where, f"a rule line must be shorter than {MAX_LINE} bytes")
            out.append((text, where))
    return out


LISTS = [
    ("web.txt", web_list), ("times.txt", times_list), ("roman.txt", roman_list),
    ("unglue.txt", unglue_list), ("years.txt", years_list), ("monthdays.txt", monthday_list),
    ("prenumbers.txt", before_numbers_list), ("ordinals.txt", ordinals_list),
    ("nouncase.txt", noun_case_list), ("nouncase_genitive.txt", lambda T: noun_case_list(T, genitive=True)),
    ("units.txt", units_list), ("abbreviations.txt", lambda T: abbreviations_list(T, "abbreviations.tsv", True)),
    ("titles.txt", lambda T: abbreviations_list(T, "titles.tsv", False)), ("initials.txt", initials_list),
    ("acronyms.txt", acronyms_list), ("markers.txt", markers_list), ("cleanup.txt", cleanup_list),
]
NOTE = "GENERATED"


def sources_label(T, names):
    if not names:
        return T.label + "generate.py alone"
    return T.label + ("{" + ",".join(names) + "}" if len(names) > 1 else names[0])


def build(source):
    """The files to write, by name, as bytes."""
    T = Tables(source)
    T.read = []
    rule_lines = rules(T)
    rule_sources = T.read
    if len(rule_lines) + 1 > MAX_RULES:
        raise DataError(rule_lines[-1][1], f"more than {MAX_RULES} rules")
    # List rules name their files before the first '@'.
    named = {}
    replace_lists = set()
    for text, where in rule_lines:
        for kind in ("ReplaceWithFile:", "AbbSeparateWord:"):
            if text.startswith(kind):
                name = text[len(kind):].split("@")[0]
                named.setdefault(name, where)
                if kind == "ReplaceWithFile:":
                    replace_lists.add(name)
    files, notes = {}, []
    for name, make in LISTS:
        if name not in named:
            raise DataError(T.where("rules.in", 0), f"no rule names the list {name}")
        T.read = []
        entries = make(T)
        if len(entries) > MAX_ENTRIES:
            raise DataError(named[name], f"{name} has {len(entries)} entries, more than {MAX_ENTRIES}")
        for line, where in entries:
            abb, rep = line.split("@")[:2]
            # "ReplaceWithFile" searches again from the start after every
            # replacement, so there a replacement must not hold its own
            # search string ("AbbSeparateWord" moves on).
            if name in replace_lists and abb in rep:
                raise DataError(where, f'in {name} the replacement of "{abb}" holds it again')
        files[name] = "".join(line + "\n" for line, _ in entries).encode("cp1257")
        notes.append(f"{name}: {sources_label(T, T.read)}")
    for name, where in named.items():
        if name not in files:
            raise DataError(where, f"no table makes the list {name}")
    header = (f"/ Text normalization rules, generated by {T.label}generate.py from "
              f"{sources_label(T, rule_sources)}; do not edit.")
    files["rules.txt"] = "".join(l + "\n" for l in [header] + [t for t, _ in rule_lines]).encode("cp1257")
    note = [f"The files of this directory are generated by {T.label}generate.py; do not edit them.",
            "A list file holds no comment line (the engine takes every line of it as an entry),",
            "so their sources are named here:",
            f"rules.txt: {sources_label(T, rule_sources)}"] + notes
    files[NOTE] = "".join(l + "\n" for l in note).encode("utf-8")
    return files


def main(argv):
    if argv == ["--outputs"]:
        print("\n".join(["rules.txt"] + [n for n, _ in LISTS] + [NOTE]))
        return 0
    source = HERE
    if len(argv) == 3 and argv[0] == "--source":
        source, argv = argv[1], argv[2:]
    if len(argv) != 1:
        sys.stderr.write("usage: generate.py [--source DIR] OUTPUT_DIR | --outputs\n")
        return 2
    try:
        files = build(source)
    except DataError as e:
        sys.stderr.write(f"{e}\n")
        return 1
    out = argv[0]
    os.makedirs(out, exist_ok=True)
    # A file that would not change is left as it is, so that what is built
    # from it is not built again.
    for name in sorted(files, key=lambda n: n == NOTE):
        path = os.path.join(out, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == files[name]:
                    continue
        tmp = os.path.join(out, name + ".tmp")
        with open(tmp, "wb") as f:
            f.write(files[name])
        os.replace(tmp, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
