#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEP = b"\n====\n"


def w1257(s):
    return s.encode("cp1257")


def u16(s):
    return s.encode("utf-16-le")


TEXTS = [
    "Labas, pasauli! Kaip sekasi?",
    "Ąžuolas, čia šešėlis; ūkis – įvairus.",
    "2020-05-17 9:05 ir 12:30, 2015 m. kovo 11 d.",
    "Tel. +370 612 34567, kaina 123 456 Eur, 5 km/h, 3,14 %.",
    "II pasaulinis karas, XX amžius, pvz. g. m. Nr. 7.",
    "1234567890123456789012345678901234567890",
    "#% & * < > = + ; LRT KTU vdu",
    "😀 👍 🇱🇹 ❤️ ✈",
    "Line\nfeeds\r\nand\ttabs",
    "\"Kabutės\" (skliaustai) [laužtiniai] {riestiniai} „lietuviškos“",
    "",
]


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def normalize():
    for i, t in enumerate(TEXTS):
        opts = [bytes([5, 5, 1, 1]), bytes([2, 3, 0, 0]), bytes([0, 1, 1, 0])][i % 3]
        put("normalize", "text%02d" % i, opts + u16(t))


def textnorm_rules():
    rules = (b"Replace:\\r\\n@\\n@\nReplaceWithFile:a.txt@@\nAbbSeparateWord:b.txt@RN@\n"
             b"Date:YYYY-MM-QQ@\nTime:HH:MM@\nDigitsPattern:(D[3-3])(x[1-1])(D[3-3])@addPauses@\n"
             b"ReadByLetter:{#%}@{,}#{;}@\nNumbers:\nReadByLetter:WordNoVowels@\nRomanNumerals: I @karas@\n"
             b"Phrases:\nToUPPERCASE:\n")
    lista = b"km@kilometr\xf8@\n...@.@\n@empty@\nnoat\n"
    listb = b"pvz.@pavyzd\xfeiui@\ng.@gatv\xeb@\nm.@met\xf8@\n"
    for i, t in enumerate(TEXTS[:6]):
        b = []
        for ch in t:
            c = ord(ch)
            if c < 0x80:
                b.append(c)
            elif 0x100 <= c < 0x180:
                b.append(0x80 + c - 0x100)
            else:
                b.append(ord("?"))
        put("textnorm_rules", "rules%02d" % i, rules + SEP + lista + SEP + listb + SEP + bytes(b))
    put("textnorm_rules", "comment_only", b"/ReplaceWithFile:none.txt@@\n" + SEP + SEP + SEP + b"abc")
    put("textnorm_rules", "missing_list", b"Phrases:\nReplaceWithFile:missing.txt@@\n" + SEP + SEP + SEP + b"x")


WORDS = ["LABAS", "RA\u0160YTOJAS", "NAMAS", "KALBA", "GERAI", "VAIK\u0172", "DAINUOJA",
         "\u017dMOGUS", "MOKYTOJAMS", "VIENAS", "DU", "TRYS", "KETURIASDE\u0160IMT", "BE", "NEPRISIKISKIAKOPUSTAUTOJAU",
         "A", "\u0160ALTIENOSENOSENOSENOSENOSENOSENOSENOSENOSENOSENOSENOSENOSE"]


def kirciuoti():
    for i, wd in enumerate(WORDS):
        put("kirciuoti", "word%02d" % i, w1257(wd))
    # One suffix repeated: took exponential time in the derivation analysis.
    put("kirciuoti", "repeated_suffix", b"UK" * 23 + b"S")


SENTENCES = ["LABAS RYTAS, LIETUVA!", "A\u0160 \u010cIA GYVENU.", "KUR TU EINI?",
             "VI^ENAS DU~ TRY^S KE`TURI", "MOKYTOJAS - RA\u0160YTOJAS; GERAI:",
             "QWX XYZ W", " ", "PENKIASDE\u0160IMT TRYS T\u016aKSTAN\u010cIAI \u0160IMTAS"]


def kirctranskr():
    for i, s in enumerate(SENTENCES):
        put("kirctranskr", "sent%02d" % i, bytes([i & 3]) + w1257(s))
    put("kirctranskr", "repeated_suffix", b"\xb8" + b"UK" * 22 + b"UX")


def test_voice_rules():
    pairs = [("A", "a"), ("\u0104", "aa"), ("B", "b"), ("C", "ts"), ("\u010c", "tS"), ("D", "d"), ("E", "e"),
             ("\u0118", "ee"), ("\u0116", "ie"), ("F", "f"), ("G", "g"), ("H", "h"), ("I", "i"), ("\u012e", "ii"),
             ("Y", "ii"), ("J", "j"), ("K", "k"), ("L", "l"), ("M", "m"), ("N", "n"), ("O", "o"), ("P", "p"),
             ("R", "r"), ("S", "s"), ("\u0160", "S"), ("T", "t"), ("U", "u"), ("\u0172", "uu"), ("\u016a", "uu"),
             ("V", "v"), ("Z", "z"), ("\u017d", "Z")]
    s = "%d\n" % len(pairs)
    for l, p in pairs:
        s += "* %s * * 31 3 3 0 %s 1 1 letter\n" % (l, p)
    return w1257(s)


def transcr_rules():
    put("transcr_rules", "test_voice", test_voice_rules())
    with open(os.path.join(ROOT, "tests", "transcription", "transcr_rules_small.txt"), "rb") as f:
        put("transcr_rules", "small", f.read())
    put("transcr_rules", "skip_chain", b"3\n* A * * 31 3 3 0 a 0 1 x\n* A * * 31 3 3 0 * 1 1 y\n* B * * 31 3 3 0 b 1 1 z\n")


PHONEMES = ["_", "a", "e", "i", "o", "u", "l", "b", "s", "k", "t", "r", "m", "n"]


def unit_lines(count):
    out = b""
    for i in range(count):
        name = PHONEMES[i % len(PHONEMES)]
        out += ("%s %d %d %d %d\n" % (name, 300 + 37 * i % 900, i % 50, 1 + i % 7, 1 + i % 5)).encode()
    return out


def unitsel_files():
    put("unitsel_files", "settings", b"\x00" + b"0\n0\n1\n1\n100\n100\n100\n0\n")
    put("unitsel_files", "settings_comments", b"\x00" + b"15 comment\n2\n0.5\n1.5e2\n100\n-3\n100\n0\n")
    row = b"0 " * 92 + b"\n"
    put("unitsel_files", "join", b"\x01" + row * 92)
    put("unitsel_files", "join_values", b"\x01" + (b" ".join(b"%d" % (i * 7 % 1000) for i in range(92)) + b"\n") * 92)
    put("unitsel_files", "left_context", b"\x02" + b"\n" + (b"5 " * 92 + b"\n") * 20)
    put("unitsel_files", "units", b"\x03" + unit_lines(300))
    put("unitsel_files", "units_odd", b"\x03" + b"a 441 0 7 7\nzz 10 5 1 1\ntS' 2 999 4 4\n_ 1 1 1 1\n")
    fak = b""
    for r in range(92):
        fak += b"x %d %d %d" % (r, 40 + r % 30, 20 + r % 10) + b" 0.5" * 36 + b"\n"
    put("unitsel_files", "factors", b"\x04" + fak)


def speechdb():
    names = ["_", "a", "l", "a", "b", "a", "s", "_"]
    lengths = [300, 441, 882, 441, 300, 1323, 600, 300]
    weights = b"".join(("%s %d 0 7 7\n" % (n, l)).encode() for n, l in zip(names, lengths))
    total = sum(lengths)
    marks = []
    at = 0
    for n, l in zip(names, lengths):
        if n in "ae":
            marks += list(range(at + 55, at + l, 110))
        at += l
    pik = b"".join(b"%d\n" % m for m in marks)
    raw = b"".join(struct.pack("<h", int(8000 * ((i * 37) % 200 - 100) / 100)) for i in range(total))
    put("speechdb", "small_db", weights + SEP + pik + SEP + raw)
    put("speechdb", "no_marks", weights + SEP + SEP + raw[:2000])
    put("speechdb", "odd_raw", b"a 10 0 0 0\n" + SEP + b"5\n" + SEP + b"\x01\x02\x03")


def synthesize():
    for i, t in enumerate(TEXTS):
        head = [bytes([40, 80, 5, 5, 1, 1]), bytes([100, 20, 2, 3, 0, 0]), bytes([5, 200, 0, 1, 1, 0])][i % 3]
        put("synthesize", "text%02d" % i, head + u16(t))


for f in (normalize, textnorm_rules, kirciuoti, kirctranskr, transcr_rules, unitsel_files, speechdb, synthesize):
    f()
