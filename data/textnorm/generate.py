#!/usr/bin/env python3
"""Writes the text-normalization rules ("rules.txt") and the list files it
names, in Windows-1257, into the directory of this script.

The data is kept here in UTF-8 so that it can be read and edited; run
`python3 generate.py` after a change and commit the script together with the
files it writes. The inflected forms of units, ordinals and dates are built
from small tables below, so adding a unit or an abbreviation is one line.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The files go next to this script, or into the directory given as the only
# argument (the test generated_textnorm_data compares such a copy).
OUT = sys.argv[1] if len(sys.argv) > 1 else HERE

# Bytes that mark a number's following noun as feminine for the "Numbers"
# stage: "s" and "t" are feminine unit abbreviations ("s" also a time unit),
# DEL never occurs in text and is not a letter, so "5 s\x7fdienos" reads 5 in
# the feminine, and "po"/"uz" see a time unit after the number.
FEM_TIME = "s\x7f"
FEM = "t\x7f"

CASES = "VKNGI"  # nominative, genitive, dative, accusative, instrumental
MARKERS = ["#Vns%s#" % c for c in CASES] + ["#Dgs%s#" % c for c in CASES]


def write(name, lines):
    data = "".join(l + "\n" for l in lines)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data.encode("cp1257"))


def entry(abb, rep):
    assert "@" not in abb and "@" not in rep and "\n" not in abb + rep, (abb, rep)
    assert len(abb.encode("cp1257")) <= 63 and len(rep.encode("cp1257")) <= 255, abb
    return "%s@%s@" % (abb, rep)


def cap(w):
    return w[:1].upper() + w[1:]


# ---------------------------------------------------------------- nouns
# Ten forms: singular V K N G I, plural V K N G I.
def decl(sg, pl):
    return sg.split() + pl.split()


def masc_as(stem):  # kilometras
    return decl(f"{stem}as {stem}o {stem}ui {stem}ą {stem}u", f"{stem}ai {stem}ų {stem}ams {stem}us {stem}ais")


def masc_is(stem):  # doleris, laipsnis
    return decl(f"{stem}is {stem}io {stem}iui {stem}į {stem}iu",
                f"{stem}iai {stem}ių {stem}iams {stem}ius {stem}iais")


def fem_a(stem):  # valanda, tona
    return decl(f"{stem}a {stem}os {stem}ai {stem}ą {stem}a", f"{stem}os {stem}ų {stem}oms {stem}as {stem}omis")


def fem_e(stem, gpl):  # minutė
    return decl(f"{stem}ė {stem}ės {stem}ei {stem}ę {stem}e", f"{stem}ės {gpl} {stem}ėms {stem}es {stem}ėmis")


METAI = "metai metų metams metus metais".split() * 2
MENUO = decl("mėnuo mėnesio mėnesiui mėnesį mėnesiu", "mėnesiai mėnesių mėnesiams mėnesius mėnesiais")
TUKST = decl("tūkstantis tūkstančio tūkstančiui tūkstantį tūkstančiu",
             "tūkstančiai tūkstančių tūkstančiams tūkstančius tūkstančiais")
KVADR = decl("kvadratinis kvadratinio kvadratiniam kvadratinį kvadratiniu",
             "kvadratiniai kvadratinių kvadratiniams kvadratinius kvadratiniais")
KUB = decl("kubinis kubinio kubiniam kubinį kubiniu", "kubiniai kubinių kubiniams kubinius kubiniais")


def phrase(*parts):
    """Forms of a phrase whose parts are ten-form lists or fixed strings."""
    return [" ".join(p[i] if isinstance(p, list) else p for p in parts) for i in range(10)]


# Units after a number: abbreviations (as written) and the ten forms of the
# noun. Abbreviations ending in '.' keep the full stop as a sentence end when
# a capitalised word follows.
UNITS = [
    (["km/h", "km/val."], phrase(masc_as("kilometr"), "per valandą")),
    (["m/s"], phrase(masc_as("metr"), "per sekundę")),
    (["km²", "km2"], phrase(KVADR, masc_as("kilometr"))),
    (["m²", "kv. m"], phrase(KVADR, masc_as("metr"))),
    (["m³"], phrase(KUB, masc_as("metr"))),
    (["°C"], phrase(masc_is("laipsn"), "Celsijaus")),
    (["°"], masc_is("laipsn")),
    (["km"], masc_as("kilometr")),
    (["cm"], masc_as("centimetr")),
    (["mm"], masc_as("milimetr")),
    (["dm"], masc_as("decimetr")),
    (["m"], masc_as("metr")),
    (["kg"], masc_as("kilogram")),
    (["mg"], masc_as("miligram")),
    (["g"], masc_as("gram")),
    (["t"], fem_a("ton")),
    (["ml"], masc_as("mililitr")),
    (["l"], masc_as("litr")),
    (["ha"], masc_as("hektar")),
    (["a."], decl("amžius amžiaus amžiui amžių amžiumi", "amžiai amžių amžiams amžius amžiais")),
    (["%", "proc.", "proc"], masc_as("procent")),
    (["€", "eur.", "eur", "Eur", "EUR"], masc_as("eur")),
    (["ct"], masc_as("cent")),
    (["$", "USD", "dol."], masc_is("doler")),
    (["£"], masc_as("svar")),
    (["Lt", "lt", "lit."], masc_as("lit")),
    (["kWh"], fem_e("kilovatvaland", "kilovatvalandžių")),
    (["kW"], masc_as("kilovat")),
    (["MW"], masc_as("megavat")),
    (["W"], masc_as("vat")),
    (["V"], masc_as("volt")),
    (["GB"], masc_as("gigabait")),
    (["MB"], masc_as("megabait")),
    (["val.", "val", "h"], fem_a("valand")),
    (["min.", "min"], fem_e("minut", "minučių")),
    (["sek.", "sek", "s"], fem_e("sekund", "sekundžių")),
    (["ms"], fem_e("milisekund", "milisekundžių")),
    (["d."], fem_a("dien")),
    (["sav."], fem_e("savait", "savaičių")),
    (["mėn.", "mėn"], MENUO),
    (["m."], METAI),
    (["vnt.", "vnt"], masc_as("vienet")),
    (["kart."], masc_as("kart")),
    (["psl."], masc_is("puslap")),
    (["str."], masc_is("straipsn")),
]

# Scale words: the noun takes the case of the number, and the genitive plural
# marker it leaves behind makes the next unit ("5 tūkst. €") genitive plural.
SCALES = [
    (["tūkst.", "tūkst"], TUKST),
    (["mln.", "mln"], masc_as("milijon")),
    (["mlrd.", "mlrd"], masc_as("milijard")),
]


def units_list():
    out = []
    for abbs, forms in SCALES:
        for abb in abbs:
            for m, f in zip(MARKERS, forms):
                out.append(entry(f"{m} {abb}", f"{f} #DgsK#"))
        # The scale written out in full still passes the marker on.
        for m in MARKERS:
            for f in sorted(set(forms), key=lambda f: (-len(f), f)):
                out.append(entry(f"{m} {f}", f"{f} #DgsK#"))
    # A longer abbreviation first, so that "5 m." is not taken for "5 m".
    plain = [(abb, forms) for abbs, forms in UNITS for abb in abbs]
    plain.sort(key=lambda u: -len(u[0]))
    for abb, forms in plain:
        for m, f in zip(MARKERS, forms):
            out.append(entry(f"{m} {abb}", f))
    return out


# ---------------------------------------------------------------- case from the noun
# Digit words by case (V K N G I), masculine and feminine, as the "Numbers"
# stage writes them.
DIGITS_M = {
    "1": "VI^ENAS VI^ENO VIENA^M VI^ENĄ VI^ENU", "2": "DU` DVIEJŲ~ DVI^EM DU` DVIE~M",
    "3": "TRY~S TRIJŲ~ TRI`MS TRI`S TRIMI`S", "4": "KETURI` KETURIŲ~ KETURI^EMS KE~TURIS KETURIAI~S",
    "5": "PENKI` PENKIŲ~ PENKI^EMS PENKI`S PENKIAI~S", "6": "ŠEŠI` ŠEŠIŲ~ ŠEŠI^EMS ŠEŠI`S ŠEŠIAI~S",
    "7": "SEPTYNI` SEPTYNIŲ~ SEPTYNI^EMS SEPTY^NIS SEPTYNIAI~S",
    "8": "AŠTUONI` AŠTUONIŲ~ AŠTUONI^EMS AŠTU^ONIS AŠTUONIAI~S",
    "9": "DEVYNI` DEVYNIŲ~ DEVYNI^EMS DEVY^NIS DEVYNIAI~S"}
DIGITS_F = {
    "1": "VIENA` VIENO~S VI^ENAI VI^ENĄ VI^ENA", "2": "DVI` DVIEJŲ~ DVI^EM DVI` DVIE~M",
    "3": "TRY~S TRIJŲ~ TRI`MS TRI`S TRIMI`S", "4": "KE~TURIOS KETURIŲ~ KETURIO^MS KE~TURIAS KETURIOMI`S",
    "5": "PEN~KIOS PENKIŲ~ PENKIO^MS PENKIA`S PENKIOMI`S", "6": "ŠE~ŠIOS ŠEŠIŲ~ ŠEŠIO^MS ŠEŠIA`S ŠEŠIOMI`S",
    "7": "SEPTY^NIOS SEPTYNIŲ~ SEPTYNIO^MS SEPTY^NIAS SEPTYNIOMI`S",
    "8": "AŠTU^ONIOS AŠTUONIŲ~ AŠTUONIO^MS AŠTU^ONIAS AŠTUONIOMI`S",
    "9": "DEVY^NIOS DEVYNIŲ~ DEVYNIO^MS DEVY^NIAS DEVYNIOMI`S"}

# Nouns often written in full after a number, with their gender (1
# feminine). When no preposition gave the number its case, the noun's own
# case is taken: "6 tūkstančius" is read "šešis tūkstančius".
CASE_NOUNS = [
    (masc_as("kilometr"), 0), (masc_as("metr"), 0), (masc_as("centimetr"), 0), (masc_as("kilogram"), 0),
    (masc_as("gram"), 0), (masc_as("litr"), 0), (masc_as("hektar"), 0), (masc_as("procent"), 0),
    (masc_as("eur"), 0), (masc_as("lit"), 0), (masc_as("cent"), 0), (masc_is("doler"), 0),
    (masc_as("milijon"), 0), (masc_as("milijard"), 0), (TUKST, 0), (MENUO, 0), (METAI, 0),
    (masc_as("kart"), 0), (masc_is("laipsn"), 0), (masc_as("vienet"), 0), (masc_is("puslap"), 0),
    (fem_a("dien"), 1), (fem_a("valand"), 1), (fem_e("minut", "minučių"), 1),
    (fem_e("sekund", "sekundžių"), 1), (fem_e("savait", "savaičių"), 1), (fem_a("ton"), 1),
    (fem_a("viet"), 1),
]


def noun_case_list(genitive=False):
    """Without genitive: a number left in the nominative (no preposition)
    takes the case of the noun after it. With genitive: a number that a
    preposition put into another case takes the genitive of a genitive
    noun after it ("per 5 kilometrų atstumą": the noun is an attribute, and a
    number 2 to 9 agrees with its noun)."""
    out = []
    for forms, fem in CASE_NOUNS:
        table = DIGITS_F if fem else DIGITS_M
        pairs = [(x, 1) for x in (2, 3, 4)] if genitive else [(0, c) for c in range(1, 5)]
        for x, c in pairs:
            sg, pl = forms[c], forms[5 + c]
            for d, words in table.items():
                w = words.split()
                if w[x] == w[c]:
                    continue
                if d == "1":
                    if sg != forms[x] and forms is not METAI:
                        out.append(entry(f"{w[x]} #Vns{CASES[x]}# {sg}", f"{w[c]} {sg}"))
                elif pl != forms[5 + x]:
                    out.append(entry(f"{w[x]} #Dgs{CASES[x]}# {pl}", f"{w[c]} {pl}"))
    return out


# ---------------------------------------------------------------- ordinals
# Last number word (nominative, as the "Numbers" stage writes it for an
# inflected ordinal such as 5-asis) with its marker, and the ordinal stem.
ORD_WORDS = [
    ("VI^ENAS #VnsV#", "pirm"), ("DU` #DgsV#", "antr"), ("TRY~S #DgsV#", "treči"),
    ("KETURI` #DgsV#", "ketvirt"), ("PENKI` #DgsV#", "penkt"), ("ŠEŠI` #DgsV#", "šešt"),
    ("SEPTYNI` #DgsV#", "septint"), ("AŠTUONI` #DgsV#", "aštunt"), ("DEVYNI` #DgsV#", "devint"),
    ("DE~ŠIMT #DgsK#", "dešimt"), ("VIENU^OLIKA #DgsK#", "vienuolikt"), ("DVY^LIKA #DgsK#", "dvylikt"),
    ("TRY^LIKA #DgsK#", "trylikt"), ("KETURIO^LIKA #DgsK#", "keturiolikt"),
    ("PENKIO^LIKA #DgsK#", "penkiolikt"), ("ŠEŠIO^LIKA #DgsK#", "šešiolikt"),
    ("SEPTYNIO^LIKA #DgsK#", "septyniolikt"), ("AŠTUONIO^LIKA #DgsK#", "aštuoniolikt"),
    ("DEVYNIO^LIKA #DgsK#", "devyniolikt"),
    ("DVI`DEŠIMT #DgsK#", "dvidešimt"), ("TRI`SDEŠIMT #DgsK#", "trisdešimt"),
    ("KE~TURIASDEŠIMT #DgsK#", "keturiasdešimt"), ("PEN~KIASDEŠIMT #DgsK#", "penkiasdešimt"),
    ("ŠE~ŠIASDEŠIMT #DgsK#", "šešiasdešimt"), ("SEPTY^NIASDEŠIMT #DgsK#", "septyniasdešimt"),
    ("AŠTU^ONIASDEŠIMT #DgsK#", "aštuoniasdešimt"), ("DEVY^NIASDEŠIMT #DgsK#", "devyniasdešimt"),
    ("ŠIM~TAS #DgsK#", "šimt"), ("ŠIMTAI~ #DgsK#", "šimt"),
    ("TŪ^KSTANTIS #DgsK#", "tūkstant"), ("TŪ^KSTANČIAI #DgsK#", "tūkstant"),
    ("TŪ^KSTANČIŲ #DgsK#", "tūkstant"),
]
ORD_ENDINGS = ("as o am ą u ame i ų iems us ais uose a os ai oje oms omis ose "
               "asis ojo ajam ąjį uoju ajame ieji ųjų iesiems uosius aisiais uosiuose "
               "oji osios ajai ąją ąja ojoje osioms ąsias osiomis osiose").split()


def ordinal(stem, ending):
    if stem == "treči":
        if ending == "i" or ending.startswith("ie"):
            return "tret" + ending
    return stem + ending


def ordinals_list():
    out = []
    for word, stem in ORD_WORDS:
        written = []
        for e in ORD_ENDINGS:
            written.append((e, e))
            if stem == "treči" and e[0] in "aouąų":
                written.append(("i" + e, e))  # 3-iasis
        for w, e in written:
            out.append(entry(f"{word}-{w}", ordinal(stem, e).upper()))
    return out


# ---------------------------------------------------------------- Roman numerals
ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII", "XIV", "XV",
         "XVI", "XVII", "XVIII", "XIX", "XX", "XXI"]
ORD_STEMS = ["pirm", "antr", "treči", "ketvirt", "penkt", "šešt", "septint", "aštunt", "devint", "dešimt",
             "vienuolikt", "dvylikt", "trylikt", "keturiolikt", "penkiolikt", "šešiolikt", "septyniolikt",
             "aštuoniolikt", "devyniolikt", "dvidešimt"]


def ord_words(n, ending):
    if n <= 20:
        return ordinal(ORD_STEMS[n - 1], ending)
    return "dvidešimt " + ordinal(ORD_STEMS[n - 21], ending)


def roman_list():
    out = []
    # Centuries ("XX a.", "XX amžiuje") and the two world wars.
    forms = [("a.", "ojo", "amžiaus"), ("amžiaus", "ojo", "amžiaus"), ("amžiuje", "ajame", "amžiuje"),
             ("amžius", "asis", "amžius"), ("amžių", "ąjį", "amžių"), ("amžiumi", "uoju", "amžiumi"),
             ("amžiui", "ajam", "amžiui")]
    for n in range(len(ROMAN), 0, -1):
        r = ROMAN[n - 1]
        for written, ending, noun in forms:
            out.append(entry(f"{r} {written}", f"{ord_words(n, ending)} {noun}"))
        for e in ["asis", "ojo", "ajame", "ąjį", "uoju", "ajam", "oji", "osios", "ąją", "ojoje"]:
            out.append(entry(f"{r}-{e}", ord_words(n, e)))
    # Numbered headings ("II. Metodai"); I. and V. are initials or belong to
    # the "RomanNumerals" rules.
    for n in range(len(ROMAN), 1, -1):
        if ROMAN[n - 1] != "V":
            out.append(entry(f"{ROMAN[n - 1]}.", ord_words(n, "as")))
    wars = [("pasaulinis", "asis"), ("pasaulinio", "ojo"), ("pasauliniame", "ajame"), ("pasaulinį", "ąjį"),
            ("pasauliniu", "uoju"), ("pasauliniam", "ajam")]
    for n in (1, 2):
        for adj, ending in wars:
            out.append(entry(f"{ROMAN[n - 1]} {adj}", f"{ord_words(n, ending)} {adj}"))
    return out


# ---------------------------------------------------------------- dates without a year
MONTHS = ["sausio", "vasario", "kovo", "balandžio", "gegužės", "birželio", "liepos", "rugpjūčio", "rugsėjo",
          "spalio", "lapkričio", "gruodžio"]


def monthday_list():
    out = []
    for m in MONTHS:
        for mm in (m, cap(m)):
            for d in range(31, 0, -1):
                # "gegužės 5 d." becomes "gegužės 5-ąją dieną" (the date as a
                # time adverbial, its commonest use); the ordinal list then
                # reads 5-ąją.
                out.append(entry(f"{mm} {d} d.", f"{mm} {d}-ąją dieną"))
    return out


# ---------------------------------------------------------------- before "Numbers"
FEM_TIME_NOUNS = ["valand", "minut", "minuč", "sekund", "dien", "savait", "paros", "parų", "paras", "parą",
                  "d.", "sav."]
FEM_NOUNS = ["ton", "viet", "dalys", "dalių", "dalis", "dalimis", "dalims", "knyg", "šalys", "šalių", "šalis",
             "komand", "partij", "mokykl", "įmon", "organizacij", "priemon", "savivaldyb", "valstyb", "eilut", "pamok", "grup", "rūš", "galimyb", "problem", "priežast", "moter", "mergait",
             "kalb", "sritis", "sričių", "taisykl"]


def before_numbers_list():
    out = []
    for d in "0123456789":
        for n in FEM_TIME_NOUNS:
            out.append(entry(f"{d} {n}", f"{d} {FEM_TIME}{n}"))
        for n in FEM_NOUNS:
            out.append(entry(f"{d} {n}", f"{d} {FEM}{n}"))
        # A hyphen between two numbers is a range, not a minus sign.
        for d2 in "0123456789":
            out.append(entry(f"{d}-{d2}", f"{d} iki {d2}"))
            out.append(entry(f"{d} – {d2}", f"{d} iki {d2}"))
    # A number after a full stop begins a new sentence: the byte 0x7F after
    # the stop keeps the number stage from handing on the case of the
    # number before the stop ("iki 5 km. 3 vaikai").
    for d in "0123456789":
        out.append(entry(f". {d}", f".\x7f {d}"))
    # A hyphen after a letter joins a code ("3D-473"); it is no minus sign.
    for letter in "abcdefghijklmnopqrstuvwxyząčęėįšųūžABCDEFGHIJKLMNOPQRSTUVWXYZĄČĘĖĮŠŲŪŽ":
        for d in "0123456789":
            out.append(entry(f"{letter}-{d}", f"{letter} {d}"))
    return out


YEAR_WORDS = [("m.", "ųjų", "m."), ("metų", "ųjų", "metų"), ("metais", "aisiais", "metais"),
              ("metus", "uosius", "metus"), ("metai", "ieji", "metai"), ("metams", "iesiems", "metams"),
              ("metuose", "uosiuose", "metuose")]


def unglue_list():
    # A year word written against its number ("10m.") is set apart first, so
    # that only the four-digit years glued by the pattern below are taken
    # for years.
    return [entry(f"{d}{w}", f"{d} {w}") for d in "0123456789" for w, _, _ in YEAR_WORDS]


def years_list():
    # After the year pattern has glued "2020 m." into "2020m.", the year is
    # read as an ordinal (2020-ųjų) with the year word that follows it.
    out = []
    for d in "0123456789":
        for w, e, noun in YEAR_WORDS:
            out.append(entry(f"{d}{w}", f"{d}-{e} {noun}"))
    return out


def times_list():
    # "10:30 val." reads the time only: the hour word is not repeated.
    out = []
    for m in range(60):
        for w in ("val.", "val", "h"):
            out.append(entry(f":{m:02d} {w}", f":{m:02d}"))
    # A full hour is read as a number of hours: "nuo 9:00 iki 18:00" is
    # "nuo devynių iki aštuoniolikos". The hidden feminine time unit makes
    # the number feminine and lets "po" and "už" take the genitive; a hyphen
    # after it is a range.
    out.append(entry(":00-", f" {FEM_TIME} iki "))
    for after in " .,;!?)–":
        out.append(entry(f":00{after}", f" {FEM_TIME}{after}"))
    return out


# ---------------------------------------------------------------- web
TLDS = ["lt", "com", "eu", "org", "net", "gov", "edu", "info", "de", "uk", "lv", "ee", "pl", "ru", "io"]
TLD_SPOKEN = {"lt": "el tė", "com": "kom", "eu": "ė u", "org": "org", "net": "net", "gov": "gov",
              "edu": "edu", "info": "info", "de": "dė ė", "uk": "u ka", "lv": "el vė", "ee": "ė ė",
              "pl": "pė el", "ru": "er u", "io": "i o"}


def web_list():
    out = [entry("https://", " "), entry("http://", " "), entry("www.", " vė vė vė taškas ")]
    for t in TLDS:
        for after, spoken in [("/", " įžambus "), (" ", " "), (",", ","), (")", ")"), (".", ".")]:
            out.append(entry(f".{t}{after}", f" taškas {TLD_SPOKEN[t]}{spoken}"))
    return out


# ---------------------------------------------------------------- abbreviations
ABBREVIATIONS = [
    ("t. y.", "tai yra"), ("t.y.", "tai yra"), ("t. t.", "taip toliau"), ("t.t.", "taip toliau"),
    ("t. p.", "taip pat"), ("pr. Kr.", "prieš Kristų"), ("po Kr.", "po Kristaus"),
    ("pr. m. e.", "prieš mūsų erą"), ("m. e.", "mūsų eros"), ("š. m.", "šių metų"), ("el. p.", "elektroninis paštas"), ("el. paštu", "elektroniniu paštu"),
    ("el. pašto", "elektroninio pašto"), ("el. paštą", "elektroninį paštą"), ("el. paštas", "elektroninis paštas"),
    ("kt.", "kita"), ("pvz.", "pavyzdžiui"), ("pan.", "panašiai"), ("žr.", "žiūrėk"), ("plg.", "palygink"),
    ("gim.", "gimęs"), ("mir.", "miręs"), ("nr.", "numeris"), ("Nr.", "numeris"), ("No.", "numeris"),
    ("g.", "gatvė"), ("pr.", "prospektas"), ("pl.", "plentas"),
    ("al.", "alėja"), ("a.", "aikštė"), ("r.", "rajonas"), ("raj.", "rajonas"), ("apskr.", "apskritis"),
    ("sav.", "savivaldybė"), ("sen.", "seniūnija"), ("k.", "kaimas"), ("mstl.", "miestelis"),
    ("tel.", "telefonas"), ("faks.", "faksas"), ("el.", "elektroninis"), ("red.", "redaktorius"),
    ("past.", "pastaba"), ("pav.", "paveikslas"), ("psl.", "puslapis"), ("str.", "straipsnis"),
    ("sk.", "skyrius"), ("d.", "dalis"), ("m.", "metų"), ("mėn.", "mėnesio"), ("val.", "valanda"),
    ("min.", "minutės"), ("sek.", "sekundės"), ("tūkst.", "tūkstančių"), ("mln.", "milijonų"),
    ("mlrd.", "milijardų"), ("proc.", "procentų"), ("vnt.", "vienetų"), ("Žin.", "Žinios"),
    ("angl.", "angliškai"), ("lot.", "lotyniškai"), ("liet.", "lietuviškai"), ("rus.", "rusiškai"),
    ("vok.", "vokiškai"), ("lenk.", "lenkiškai"), ("pranc.", "prancūziškai"), ("vad.", "vadinamasis"),
    ("vyr.", "vyriausiasis"), ("red. past.", "redaktoriaus pastaba"), ("jaun.", "jaunesnysis"), ("aut.", "autorius"), ("sud.", "sudarytojas"),
    ("t.", "tomas"), ("ir kt.", "ir kiti"), ("ir pan.", "ir panašiai"), ("įsk.", "įskaitant"),
    ("maks.", "maksimalus"), ("min", "minutės"), ("apyt.", "apytiksliai"), ("ats.", "atsakymas"),
    ("bendr.", "bendrovė"), ("vet.", "veterinarijos"), ("š.", "šiaurės"), ("pietr.", "pietryčių"),
]
# Titles stand before a name, so their full stop never ends a sentence
# (flag R).
TITLES = [("prof.", "profesorius"), ("dr.", "daktaras"), ("doc.", "docentas"), ("gerb.", "gerbiamas"),
          ("akad.", "akademikas"), ("habil.", "habilituotas"), ("p.", "ponas"), ("gen.", "generalinis"),
          ("kun.", "kunigas"), ("šv.", "šventasis"), ("mons.", "monsinjoras")]

# Entries that start with a multi-word form must come before their parts.
ABBREVIATIONS.sort(key=lambda e: -len(e[0]))

# Single capital letters with a full stop are initials ("V. Landsbergis"):
# read as the letter's name, the full stop never ends a sentence (flag R).
LETTER_NAMES = {"A": "Ą~", "B": "BĖ~", "C": "CĖ~", "Č": "ČĖ~", "D": "DĖ~", "E": "Ę~", "F": "E`F", "G": "GĖ~",
                "H": "HĄ~", "I": "I`", "J": "JO`T", "K": "KĄ~", "L": "E`L", "M": "E`M", "N": "E`N", "O": "O~",
                "P": "PĖ~", "R": "E`R", "S": "E`S", "Š": "E`Š", "T": "TĖ~", "U": "U`", "V": "VĖ~", "Z": "ZĖ~",
                "Ž": "ŽĖ~", "Ą": "Ą~ NO^SINĖ", "Ę": "Ę~ NO^SINĖ", "Ė": "Ė~", "Į": "Y~ NO^SINĖ",
                "Ų": "Ū~ NO^SINĖ", "Ū": "Ū~ ILGO^JI", "Q": "KŪ~", "W": "DVI`GUBA VĖ~", "X": "I`KS", "Y": "Y~ ILGO^JI"}

# Acronyms with a vowel, read letter by letter (those without a vowel are
# spelled by the "WordNoVowels" rule), and some read as words.
ACRONYMS_SPELLED = ["ES", "JAV", "VU", "KTU", "VDU", "VGTU", "LSMU", "KU", "ŠU", "EP", "EK", "ECB", "EIB", "AB",
                    "UAB", "VšĮ", "MVĮ", "ŽŪM", "VMI", "SADM", "ŠMM", "ŠMSM", "IT", "ID", "URL", "USB",
                    "SMS", "NBA", "ERPF", "ESF", "BUP", "JT", "TVF", "EBPO", "AI", "DI", "ELTA", "LSDP", "TS-LKD",
                    "LVŽS", "LRS", "VSAT", "PVM", "LKL", "FK", "BC", "OK", "EURO"]
ACRONYMS_WORDS = {"NATO": "NATO", "ELTA": "ELTA", "UEFA": "UEFA", "FIFA": "FIFA", "UNESCO": "JUNESKO",
                  "COVID": "KOVID", "EURO": "EURO", "NASA": "NASA", "OK": "OKEJ"}


def spell(word):
    names = []
    for ch in word:
        if ch == "-":
            continue
        names.append(LETTER_NAMES[ch.upper()] if ch.upper() in LETTER_NAMES else ch)
    return " ".join(names)


def abbreviations_list(table=None):
    table = ABBREVIATIONS if table is None else table
    out = []
    for a, r in table:
        out.append(entry(a, r))
        # Capitalised forms at a sentence start; not for one letter, which
        # as a capital is an initial.
        if a[0].islower() and len(a) > 2 and cap(a) not in dict(table):
            out.append(entry(cap(a), cap(r)))
    return out


def acronyms_list():
    out = []
    for a in sorted(set(ACRONYMS_SPELLED) | set(ACRONYMS_WORDS), key=lambda a: (-len(a), a)):
        out.append(entry(a, ACRONYMS_WORDS.get(a) or spell(a)))
    return out


def initials_list():
    return [entry(f"{c}.", n) for c, n in LETTER_NAMES.items()]


# ---------------------------------------------------------------- final cleanup
def markers_list():
    """Noun markers that no list consumed."""
    return [entry(" " + m, "") for m in MARKERS] + [entry(m, "") for m in MARKERS]


def cleanup_list():
    """Run after ToUPPERCASE: every byte that may not reach the speech
    stages. Foreign letters become their Lithuanian-sounding capitals, other
    symbols a space."""
    out = []
    letters = {"ā": "A", "Ā": "A", "ä": "Ė", "Ä": "Ė", "å": "A", "Å": "A", "ć": "Č", "Ć": "Č", "é": "E",
               "É": "E", "ē": "E", "Ē": "E", "ģ": "G", "Ģ": "G", "ķ": "K", "Ķ": "K", "ī": "I", "Ī": "I",
               "ļ": "L", "Ļ": "L", "ń": "N", "Ń": "N", "ņ": "N", "Ņ": "N", "ó": "O", "Ó": "O", "ō": "O",
               "Ō": "O", "õ": "O", "Õ": "O", "ö": "IO", "Ö": "IO", "ś": "Š", "Ś": "Š", "ł": "L", "Ł": "L",
               "ź": "Ž", "Ź": "Ž", "ż": "Ž", "Ż": "Ž", "ü": "IU", "Ü": "IU", "ß": "S", "æ": "E", "Æ": "E",
               "ø": "IO", "Ø": "IO"}
    for k, v in letters.items():
        out.append(entry(k, v))
    allowed = set("ABCDEFGHIJKLMNOPQRSTUVWXYZĄČĘĖĮŠŲŪŽ`^~ .?!;:,–\"'()[]{}„“")
    for b in range(1, 256):
        if b in (0x0A, 0x40):  # line feed cannot be written in a list; '@' ends a field
            continue
        ch = bytes([b]).decode("cp1257", errors="replace")
        if ch == "\ufffd":
            continue
        if ch in allowed or ch in letters:
            continue
        out.append(entry(ch, " "))
    out.append(entry("  ", " "))
    return out


def rules():
    R = []
    add = R.append
    add("/ Text normalization rules. Generated by generate.py; edit that script and run it again.")
    add("/ Every rule is applied once to the whole text, in this order.")
    add("/ 1. Line ends, tabs, non-breaking spaces, dashes.")
    add("Replace:\\r\\n@\\n@")
    add("Replace:\\r@\\n@")
    add("Replace:\\t@ @")
    add("/ A spaced en dash arrives as three spaces (the conversion writes a space for it).")
    add("Replace:   @ – @")
    add("Replace:\xa0@ @")
    add("Replace:...@.@")
    add("Replace: - @ – @")
    add("Replace:—@ – @")
    add("Replace:«@\"@")
    add("Replace:»@\"@")
    add("Replace:  @ @")
    add("/ 2. Web addresses, before anything reads their dots and slashes.")
    for t in TLDS:
        add(f"Replace:.{t}\\n@ taškas {TLD_SPOKEN[t]}\\n@")
    add("ReplaceWithFile:web.txt@@")
    add("/ The at sign of e-mail addresses, written as backslash-a since it separates the parameters.")
    add("Replace:\\a@ eta` @")
    add("/ 3. Telephone numbers, account and postal codes: digit by digit, the parts as phrases.")
    add("DigitsPattern:+370(x[0-1])(D[3-3])(x[0-1])(D[5-5])@addPauses@")
    add("DigitsPattern:+370(x[0-1])(D[1-2])(x[1-1])(D[3-3])(x[1-1])(D[3-4])@addPauses@")
    add("DigitsPattern:(8[1-1])(x[0-1])(D[3-3])(x[0-1])(D[5-5])@addPauses@")
    add("DigitsPattern:(8[1-1])(x[1-1])(D[1-2])(x[1-1])(D[3-3])(x[1-1])(D[3-4])@addPauses@")
    add("DigitsPattern:LT(D[2-2])(x[0-1])(D[4-4])(x[0-1])(D[4-4])(x[0-1])(D[4-4])(x[0-1])(D[4-4])@addPauses@")
    add("DigitsPattern:LT-(D[5-5])@@")
    add("/ 4b. Symbols by name at the caller's symbol level (2: the first set; 3 and 4 also the others).")
    add("ReadByLetter:{%#&*+<=>_|§©®±×÷¶¼½¾}@{,/\"()[]„“}#{.!?;:–}@")
    add("/ Signs with a plain reading when they are not read by name.")
    add("Replace: & @ ir @")
    add("Replace: = @ lygu @")
    add("/ 5. Thousands written in groups (1 000 000) become one number.")
    add("DigitsPattern:(S[1-3])(x[1-1])(S[3-3])(x[1-1])(S[3-3])(x[1-1])(S[3-3])@@")
    add("DigitsPattern:(S[1-3])(x[1-1])(S[3-3])(x[1-1])(S[3-3])@@")
    add("DigitsPattern:(S[1-3])(x[1-1])(S[3-3])@@")
    add("/ 6. Dates and clock times (digitGroupSize 4 and optionalRules).")
    add("Date:YYYY m. {MONTHS} QQ d.@")
    add("Date:YYYY m. {MONTHS} Q d.@")
    add("Date:YYYY-MM-QQ@")
    add("Date:YYYY.MM.QQ@")
    add("Date:QQ.MM.YYYY@")
    add("ReplaceWithFile:times.txt@@")
    add(f"Replace::00\\n@ {FEM_TIME}\\n@")
    add("Time:HH:MM@")
    add("Time:H:MM@")
    add("Replace: NU`LIS  NU`LIS #DgsK#@@")
    add("/ The markers of the time words go now: a marker before a number would hand the")
    add("/ case of an earlier number (even one of the previous text) on to it.")
    add("ReplaceWithFile:markers.txt@@")
    add("/ 7. Roman numerals: numbered headings (optionalRules), centuries and ordinals.")
    add("RomanNumerals:\\nI.@\\nII.@")
    add("RomanNumerals:\\nV.@\\nIV.@")
    add("AbbSeparateWord:roman.txt@@")
    add("/ 8. Years before a year word are ordinals: 2020 m. -> 2020-ųjų m.")
    add("ReplaceWithFile:unglue.txt@@")
    add("DigitsPattern:(S[4-4])(x[1-1])(m[1-1])@@")
    add("ReplaceWithFile:years.txt@@")
    add("/ 9. Dates without a year, ranges, feminine nouns after numbers.")
    add("AbbSeparateWord:monthdays.txt@@")
    add("/ A fraction asks for the genitive of a unit after it.")
    add("Replace:½@ pusė #VnsK#@")
    add("Replace:¼@ ketvirtis #VnsK#@")
    add("Replace:¾@ trys ketvirčiai #VnsK#@")
    add("ReplaceWithFile:prenumbers.txt@@")
    add("/ 10. Numbers with case and gender from their context.")
    add("Numbers:")
    add(f"Replace:{FEM_TIME}@@")
    add(f"Replace:{FEM}@@")
    add("Replace:\x7f@@")
    add("/ 11. The noun markers left by the numbers: ordinals, units, currencies.")
    add("AbbSeparateWord:ordinals.txt@@")
    add("AbbSeparateWord:nouncase.txt@@")
    add("AbbSeparateWord:nouncase_genitive.txt@@")
    add("AbbSeparateWord:units.txt@@")
    add("/ 12. Abbreviations, initials, acronyms; then leftover markers.")
    add("AbbSeparateWord:abbreviations.txt@@")
    add("AbbSeparateWord:titles.txt@R@")
    add("AbbSeparateWord:initials.txt@R@")
    add("AbbSeparateWord:acronyms.txt@@")
    add("ReplaceWithFile:markers.txt@@")
    add("ReadByLetter:WordNoVowels@")
    add("/ 13. Capitals, the remaining symbols, phrases.")
    add("ToUPPERCASE:")
    add("ReplaceWithFile:cleanup.txt@@")
    add("Replace:-@ @")
    add("Replace:  @ @")
    add("Phrases:")
    add("Replace:  @ @")
    for mark in ".,;:!?":
        add(f"Replace: {mark}@{mark}@")
    add("Replace: \\n@\\n@")
    add("Replace:\\n\\n@\\n@")
    return R


def main():
    lists = [
        ("web.txt", web_list()), ("times.txt", times_list()), ("roman.txt", roman_list()),
        ("unglue.txt", unglue_list()), ("years.txt", years_list()), ("monthdays.txt", monthday_list()), ("prenumbers.txt", before_numbers_list()),
        ("ordinals.txt", ordinals_list()), ("nouncase.txt", noun_case_list()),
        ("nouncase_genitive.txt", noun_case_list(genitive=True)), ("units.txt", units_list()), ("abbreviations.txt", abbreviations_list()),
        ("titles.txt", abbreviations_list(TITLES)), ("initials.txt", initials_list()),
        ("acronyms.txt", acronyms_list()), ("markers.txt", markers_list()), ("cleanup.txt", cleanup_list()),
    ]
    for name, entries in lists:
        # A list holds at most 2048 entries. "ReplaceWithFile" searches again
        # from the start after every replacement, so there a replacement
        # must not hold its own search string ("AbbSeparateWord" moves on).
        assert len(entries) <= 2048, name
        replace_list = "ReplaceWithFile:" + name + "@" in "\n".join(rules())
        for e in entries:
            abb, rep = e.split("@")[:2]
            assert abb and not (replace_list and abb in rep), (name, e)
        write(name, entries)
    rule_lines = rules()
    assert len(rule_lines) <= 4096
    for line in rule_lines:
        if line.startswith(("ReplaceWithFile:", "AbbSeparateWord:")):
            assert os.path.exists(os.path.join(OUT, line.split(":", 1)[1].split("@")[0])), line
    write("rules.txt", rule_lines)


if __name__ == "__main__":
    main()
