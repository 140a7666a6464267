#!/usr/bin/env python3
"""Writes data/voicebuild/recording_script.txt: the hand-written sentences of
handwritten.txt followed by sentences composed from the word lists below
(statements, questions, exclamations, counts, dates and times written out as
words). Deterministic: the same lists give the same file.

    python3 tools/voicebuild/script/make_script.py > data/voicebuild/recording_script.txt
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

SUBJECTS = [
    "mano brolis", "mano sesuo", "jo tėvas", "jos mama", "mūsų kaimynas", "mūsų kaimynė", "senelis",
    "močiutė", "mokytoja", "jaunas gydytojas", "Petras", "Rūta", "Jonas", "Ona", "Tomas", "Eglė",
    "vaikai", "studentai", "mano draugas", "jos draugė", "dėdė Antanas", "teta Birutė", "kaimo kalvis",
    "mažasis Lukas", "vyresnioji dukra", "visa šeima", "turistai", "darbininkai", "mūsų direktorius",
    "laiškininkas", "senas žvejys", "žurnalistė", "kaimietis", "mergaitė", "berniukas",
]

TIMES = [
    "Vakar", "Šiandien ryte", "Praėjusią savaitę", "Pernai", "Sekmadienį", "Vakare", "Netikėtai",
    "Anksti ryte", "Po pietų", "Šeštadienį", "Prieš kelias dienas", "Vos grįžęs namo", "Vieną dieną",
    "Pirmadienį", "Pavasarį", "Rudenį", "Per atostogas",
]

# name: (nom, acc, gen, loc, gender)
THINGS = [
    ("knyga", "knygą", "knygos", "f"), ("lempa", "lempą", "lempos", "f"), ("kėdė", "kėdę", "kėdės", "f"),
    ("puodelis", "puodelį", "puodelio", "m"), ("peilis", "peilį", "peilio", "m"), ("laiškas", "laišką", "laiško", "m"),
    ("sąsiuvinis", "sąsiuvinį", "sąsiuvinio", "m"), ("stalas", "stalą", "stalo", "m"), ("skrybėlė", "skrybėlę", "skrybėlės", "f"),
    ("kuprinė", "kuprinę", "kuprinės", "f"), ("dėžutė", "dėžutę", "dėžutės", "f"), ("laikrodis", "laikrodį", "laikrodžio", "m"),
    ("veidrodis", "veidrodį", "veidrodžio", "m"), ("paveikslas", "paveikslą", "paveikslo", "m"), ("raktas", "raktą", "rakto", "m"),
    ("kilimas", "kilimą", "kilimo", "m"), ("žibintas", "žibintą", "žibinto", "m"), ("krepšys", "krepšį", "krepšio", "m"),
    ("pieštukas", "pieštuką", "pieštuko", "m"), ("suknelė", "suknelę", "suknelės", "f"), ("kepurė", "kepurę", "kepurės", "f"),
    ("valtis", "valtį", "valties", "f"), ("smuikas", "smuiką", "smuiko", "m"), ("žemėlapis", "žemėlapį", "žemėlapio", "m"),
]
FOOD = [
    ("obuolys", "obuolį", "obuolio", "m"), ("sūris", "sūrį", "sūrio", "m"), ("pyragas", "pyragą", "pyrago", "m"),
    ("duona", "duoną", "duonos", "f"), ("kriaušė", "kriaušę", "kriaušės", "f"), ("sriuba", "sriubą", "sriubos", "f"),
    ("tortas", "tortą", "torto", "m"), ("agurkas", "agurką", "agurko", "m"), ("bandelė", "bandelę", "bandelės", "f"),
    ("žuvis", "žuvį", "žuvies", "f"), ("dešra", "dešrą", "dešros", "f"), ("morka", "morką", "morkos", "f"),
]
# (nom, acc, gen, loc, gender)
PLACES = [
    ("sodas", "sodą", "sodo", "sode", "m"), ("miškas", "mišką", "miško", "miške", "m"),
    ("kaimas", "kaimą", "kaimo", "kaime", "m"), ("miestas", "miestą", "miesto", "mieste", "m"),
    ("parkas", "parką", "parko", "parke", "m"), ("mokykla", "mokyklą", "mokyklos", "mokykloje", "f"),
    ("biblioteka", "biblioteką", "bibliotekos", "bibliotekoje", "f"), ("gatvė", "gatvę", "gatvės", "gatvėje", "f"),
    ("parduotuvė", "parduotuvę", "parduotuvės", "parduotuvėje", "f"), ("ligoninė", "ligoninę", "ligoninės", "ligoninėje", "f"),
    ("kambarys", "kambarį", "kambario", "kambaryje", "m"), ("stadionas", "stadioną", "stadiono", "stadione", "m"),
    ("teatras", "teatrą", "teatro", "teatre", "m"), ("restoranas", "restoraną", "restorano", "restorane", "m"),
    ("kiemas", "kiemą", "kiemo", "kieme", "m"), ("sodyba", "sodybą", "sodybos", "sodyboje", "f"),
    ("virtuvė", "virtuvę", "virtuvės", "virtuvėje", "f"), ("salė", "salę", "salės", "salėje", "f"),
    ("pieva", "pievą", "pievos", "pievoje", "f"), ("turgus", "turgų", "turgaus", "turguje", "m"),
    ("stotis", "stotį", "stoties", "stotyje", "f"), ("kavinė", "kavinę", "kavinės", "kavinėje", "f"),
    ("muziejus", "muziejų", "muziejaus", "muziejuje", "m"), ("bažnyčia", "bažnyčią", "bažnyčios", "bažnyčioje", "f"),
    ("daržas", "daržą", "daržo", "darže", "m"), ("uostas", "uostą", "uosto", "uoste", "m"),
]
ANIMALS = [
    ("katinas", "katiną", "katino", "m"), ("arklys", "arklį", "arklio", "m"), ("gaidys", "gaidį", "gaidžio", "m"),
    ("kiškis", "kiškį", "kiškio", "m"), ("šuniukas", "šuniuką", "šuniuko", "m"), ("voverė", "voverę", "voverės", "f"),
    ("karvė", "karvę", "karvės", "f"), ("ožka", "ožką", "ožkos", "f"), ("lapė", "lapę", "lapės", "f"),
    ("vilkas", "vilką", "vilko", "m"), ("ežiukas", "ežiuką", "ežiuko", "m"), ("gulbė", "gulbę", "gulbės", "f"),
]

# (m nom, m acc, f nom, f acc, m loc, f loc)
ADJ = [
    ("mažas", "mažą", "maža", "mažą", "mažame", "mažoje"), ("naujas", "naują", "nauja", "naują", "naujame", "naujoje"),
    ("senas", "seną", "sena", "seną", "sename", "senoje"), ("raudonas", "raudoną", "raudona", "raudoną", "raudoname", "raudonoje"),
    ("baltas", "baltą", "balta", "baltą", "baltame", "baltoje"), ("juodas", "juodą", "juoda", "juodą", "juodame", "juodoje"),
    ("žalias", "žalią", "žalia", "žalią", "žaliame", "žalioje"), ("gražus", "gražų", "graži", "gražią", "gražiame", "gražioje"),
    ("didelis", "didelį", "didelė", "didelę", "dideliame", "didelėje"), ("šviesus", "šviesų", "šviesi", "šviesią", "šviesiame", "šviesioje"),
    ("tamsus", "tamsų", "tamsi", "tamsią", "tamsiame", "tamsioje"), ("tylus", "tylų", "tyli", "tylią", "tyliame", "tylioje"),
    ("geltonas", "geltoną", "geltona", "geltoną", "geltoname", "geltonoje"), ("mėlynas", "mėlyną", "mėlyna", "mėlyną", "mėlyname", "mėlynoje"),
    ("keistas", "keistą", "keista", "keistą", "keistame", "keistoje"), ("brangus", "brangų", "brangi", "brangią", "brangiame", "brangioje"),
    ("pigus", "pigų", "pigi", "pigią", "pigiame", "pigioje"), ("medinis", "medinį", "medinė", "medinę", "mediniame", "medinėje"),
]
FOOD_ADJ = [
    ("šviežias", "šviežią", "šviežia", "šviežią"), ("skanus", "skanų", "skani", "skanią"), ("saldus", "saldų", "saldi", "saldžią"),
    ("karštas", "karštą", "karšta", "karštą"), ("didelis", "didelį", "didelė", "didelę"), ("naminis", "naminį", "naminė", "naminę"),
]

V_THING = ["pirko", "rado", "atnešė", "paėmė", "pardavė", "pamiršo", "paliko", "paslėpė", "nupiešė", "išvalė",
           "sutaisė", "padovanojo", "pamatė", "pametė", "nusipirko", "parodė"]
V_FOOD = ["suvalgė", "pirko", "atnešė", "padalijo", "paragavo", "nupirko", "išnešė", "paslėpė"]
V_PLACE = ["aplankė", "pamatė", "nupiešė", "apžiūrėjo", "pamilo", "aprašė", "nufotografavo", "sutvarkė"]
V_ANIMAL = ["pamatė", "pamaitino", "sutiko", "išgąsdino", "nupiešė", "paglostė", "nufotografavo", "pašaukė"]
V_INTR = ["vaikščiojo", "dirbo", "žaidė", "sėdėjo", "dainavo", "skaitė", "ilsėjosi", "laukė", "kalbėjosi",
          "stovėjo", "šoko", "juokėsi", "valgė", "piešė", "mokėsi", "rašė"]
# (present 3rd, future 3rd) of verbs taking a thing
V_PRES_FUT = [("perka", "nupirks"), ("mato", "pamatys"), ("randa", "suras"), ("neša", "atneš"), ("ima", "paims"),
              ("parduoda", "parduos"), ("piešia", "nupieš"), ("taiso", "sutaisys"), ("valo", "išvalys"),
              ("turi", "turės"), ("dažo", "nudažys"), ("saugo", "saugos")]
V_PLACE_FUT = ["aplankys", "pamatys", "nupieš", "apžiūrės", "sutvarkys", "aprašys"]
ADV = ["gražiai", "garsiai", "tyliai", "greitai", "lėtai", "linksmai", "ilgai", "smagiai", "ramiai", "nuoširdžiai"]
V_EXCL = ["dainavo", "šoko", "juokėsi", "kalbėjo", "grojo", "bėgo", "dirbo", "žaidė"]
EXCL_SUBJ = ["mūsų choras", "vaikai", "tavo brolis", "jos sesuo", "senelis", "visa klasė", "jaunieji šokėjai",
             "muzikantai", "mano draugai", "kaimo žmonės"]

# counted nouns: (nom sg, nom pl, gen pl, gender)
COUNTED = [
    ("žmogus", "žmonės", "žmonių", "m"), ("vaikas", "vaikai", "vaikų", "m"), ("knyga", "knygos", "knygų", "f"),
    ("kėdė", "kėdės", "kėdžių", "f"), ("medis", "medžiai", "medžių", "m"), ("automobilis", "automobiliai", "automobilių", "m"),
    ("paukštis", "paukščiai", "paukščių", "m"), ("obuolys", "obuoliai", "obuolių", "m"), ("mergaitė", "mergaitės", "mergaičių", "f"),
    ("mokinys", "mokiniai", "mokinių", "m"), ("lėktuvas", "lėktuvai", "lėktuvų", "m"), ("laivas", "laivai", "laivų", "m"),
    ("studentė", "studentės", "studenčių", "f"), ("karvė", "karvės", "karvių", "f"), ("dviratis", "dviračiai", "dviračių", "m"),
    ("namas", "namai", "namų", "m"), ("lėlė", "lėlės", "lėlių", "f"), ("žvakė", "žvakės", "žvakių", "f"),
]
COUNT_PLACES = ["Salėje", "Kieme", "Stotelėje", "Aikštėje", "Lentynoje", "Sode", "Autobuse", "Parke", "Klasėje",
                "Uoste", "Sandėlyje", "Pievoje", "Gatvėje", "Kaime", "Parodoje"]
COUNT_VERBS = ["buvo", "stovėjo", "liko", "atsirado", "yra", "bus"]

UNITS_M = ["", "vienas", "du", "trys", "keturi", "penki", "šeši", "septyni", "aštuoni", "devyni"]
UNITS_F = ["", "viena", "dvi", "trys", "keturios", "penkios", "šešios", "septynios", "aštuonios", "devynios"]
TEENS = ["dešimt", "vienuolika", "dvylika", "trylika", "keturiolika", "penkiolika", "šešiolika", "septyniolika",
         "aštuoniolika", "devyniolika"]
TENS = ["", "", "dvidešimt", "trisdešimt", "keturiasdešimt", "penkiasdešimt", "šešiasdešimt", "septyniasdešimt",
        "aštuoniasdešimt", "devyniasdešimt"]


def below_thousand(n, fem):
    units = UNITS_F if fem else UNITS_M
    words = []
    h, rest = divmod(n, 100)
    if h == 1:
        words.append("šimtas")
    elif h > 1:
        words += [UNITS_M[h], "šimtai"]
    t, u = divmod(rest, 10)
    if t == 1:
        words.append(TEENS[u])
    else:
        if t > 1:
            words.append(TENS[t])
        if u:
            words.append(units[u])
    return words


def cardinal(n, fem=False):
    th, rest = divmod(n, 1000)
    words = []
    if th:
        if th == 1:
            words.append("tūkstantis")
        else:
            words += below_thousand(th, False)
            last2 = th % 100
            words.append("tūkstančių" if (th % 10 == 0 or 10 <= last2 <= 19) else "tūkstančiai")
    if rest:
        words += below_thousand(rest, fem)
    return " ".join(words)


def counted_form(n, noun):
    sg, pl, gpl, _ = noun
    last2 = n % 100
    if n % 10 == 0 or 10 <= last2 <= 19:
        return gpl
    if n % 10 == 1:
        return sg
    return pl


ORD_ACC_F = ["", "pirmą", "antrą", "trečią", "ketvirtą", "penktą", "šeštą", "septintą", "aštuntą", "devintą",
             "dešimtą", "vienuoliktą", "dvyliktą", "tryliktą", "keturioliktą", "penkioliktą", "šešioliktą",
             "septynioliktą", "aštuonioliktą", "devynioliktą", "dvidešimtą"]
ORD_LOC_PL = ["", "pirmaisiais", "antraisiais", "trečiaisiais", "ketvirtaisiais", "penktaisiais", "šeštaisiais",
              "septintaisiais", "aštuntaisiais", "devintaisiais"]
TEEN_LOC_PL = ["dešimtaisiais", "vienuoliktaisiais", "dvyliktaisiais", "tryliktaisiais", "keturioliktaisiais",
               "penkioliktaisiais", "šešioliktaisiais", "septynioliktaisiais", "aštuonioliktaisiais", "devynioliktaisiais"]
TENS_LOC_PL = ["", "", "dvidešimtaisiais", "trisdešimtaisiais", "keturiasdešimtaisiais", "penkiasdešimtaisiais",
               "šešiasdešimtaisiais", "septyniasdešimtaisiais", "aštuoniasdešimtaisiais", "devyniasdešimtaisiais"]
MONTHS_GEN = ["sausio", "vasario", "kovo", "balandžio", "gegužės", "birželio", "liepos", "rugpjūčio", "rugsėjo",
              "spalio", "lapkričio", "gruodžio"]


def day_ordinal(d):
    if d <= 20:
        return ORD_ACC_F[d]
    t, u = divmod(d, 10)
    return TENS[t] + ("" if u == 0 else " " + ORD_ACC_F[u]) if u else {2: "dvidešimtą", 3: "trisdešimtą"}[t]


def year_locative(y):
    """'du tūkstančiai dvidešimt ketvirtaisiais' for 2024 (no round hundreds)."""
    head = "tūkstantis" if y // 1000 == 1 else "du tūkstančiai"
    h = (y // 100) % 10
    words = [head]
    if h == 1:
        words.append("šimtas")
    elif h > 1:
        words += [UNITS_M[h], "šimtai"]
    rest = y % 100
    t, u = divmod(rest, 10)
    if t == 1:
        words.append(TEEN_LOC_PL[u])
    elif u == 0:
        words.append(TENS_LOC_PL[t])
    else:
        if t > 1:
            words.append(TENS[t])
        words.append(ORD_LOC_PL[u])
    return " ".join(words)


EVENTS = ["Koncertas", "Susirinkimas", "Egzaminas", "Mūsų kelionė", "Vestuvės", "Paroda", "Konferencija",
          "Šventė", "Mugė", "Varžybos", "Premjera", "Ekskursija", "Talka", "Gimtadienio vakarėlis"]
BORN = ["Mano senelis", "Jos mama", "Garsus rašytojas", "Mūsų mokytoja", "Tas dailininkas", "Mano tėvas",
        "Žymi dainininkė", "Jo prosenelė", "Šio namo statytojas"]
HOUR_PARTS = ["ryto", "vakaro", "popiet", "nakties"]


def gen(rng):
    out = []
    seen = set()

    def add(s):
        s = s[0].upper() + s[1:]
        if s not in seen:
            seen.add(s)
            out.append(s)

    def pick(xs):
        return xs[rng.randrange(len(xs))]

    def np_acc(noun, adj=None):
        a = adj or pick(ADJ)
        return (a[1] if noun[3] == "m" else a[3]) + " " + noun[1]

    for _ in range(340):
        t = pick(THINGS)
        add(f"{pick(TIMES)} {pick(SUBJECTS)} {pick(V_THING)} {np_acc(t)}.")
    for _ in range(124):
        f = pick(FOOD)
        a = pick(FOOD_ADJ)
        add(f"{pick(SUBJECTS)} {pick(V_FOOD)} {a[1] if f[3] == 'm' else a[3]} {f[1]}.")
    for _ in range(124):
        p = pick(PLACES)
        a = pick(ADJ)
        add(f"{pick(TIMES)} {pick(SUBJECTS)} {pick(V_PLACE)} {a[1] if p[4] == 'm' else a[3]} {p[1]}.")
    for _ in range(93):
        an = pick(ANIMALS)
        add(f"{pick(SUBJECTS)} {pick(V_ANIMAL)} {np_acc(an)} prie {pick(PLACES)[2]}.")
    for _ in range(161):
        p = pick(PLACES)
        a = pick(ADJ)
        loc = a[4] if p[4] == "m" else a[5]
        add(f"{loc} {p[3]} {pick(V_INTR)} {pick(SUBJECTS)}.")
    for _ in range(124):
        t = pick(THINGS + FOOD)
        pf = pick(V_PRES_FUT)
        add(f"Ar {pick(SUBJECTS)} {pf[0]} {np_acc(t)}?")
    for _ in range(74):
        t = pick(THINGS)
        pf = pick(V_PRES_FUT)
        add(f"Kada {pick(SUBJECTS)} {pf[1]} {np_acc(t)}?")
    for _ in range(68):
        p = pick(PLACES)
        add(f"Kodėl {pick(SUBJECTS)} {pick(V_INTR)} {p[3]}?")
    for _ in range(62):
        p = pick(PLACES)
        add(f"Ar {pick(SUBJECTS)} {pick(V_PLACE_FUT)} {p[1]}?")
    for _ in range(50):
        add(f"Kur {pick(SUBJECTS)} {pick(V_THING)} {pick(THINGS)[1]}?")
    for _ in range(93):
        n = pick(THINGS + FOOD + ANIMALS)
        a = pick(ADJ[:3] + ADJ[7:9] + ADJ[14:15])
        add(f"{'Koks' if n[3] == 'm' else 'Kokia'} {a[0] if n[3] == 'm' else a[2]} {n[0]}!")
    for _ in range(62):
        add(f"Kaip {pick(ADV)} {pick(V_EXCL)} {pick(EXCL_SUBJ)}!")
    for _ in range(37):
        p = pick(PLACES)
        a = pick(ADJ)
        add(f"Koks gražus šis {p[0]}!" if p[4] == "m" else f"Kokia graži ši {p[0]}!")
        add(f"Eime į {a[1] if p[4] == 'm' else a[3]} {p[1]}!")
    # Counts.
    for _ in range(270):
        noun = pick(COUNTED)
        r = rng.random()
        n = rng.randrange(1, 20) if r < 0.3 else (rng.randrange(20, 100) if r < 0.7 else
                                                   (rng.randrange(100, 1000) if r < 0.92 else rng.randrange(1000, 10000)))
        add(f"{pick(COUNT_PLACES)} {pick(COUNT_VERBS)} {cardinal(n, noun[3] == 'f')} {counted_form(n, noun)}.")
    for _ in range(37):
        noun = pick(COUNTED)
        n = rng.randrange(2, 60)
        add(f"Ar tikrai {pick(COUNT_PLACES).lower()} {pick(COUNT_VERBS)} {cardinal(n, noun[3] == 'f')} {counted_form(n, noun)}?")
    # Dates and times.
    for _ in range(124):
        m = rng.randrange(12)
        d = rng.randrange(1, 32 if m in (0, 2, 4, 6, 7, 9, 11) else (29 if m == 1 else 31))
        add(f"{pick(EVENTS)} {pick(['įvyks', 'vyko', 'prasidės', 'bus', 'baigsis'])} {MONTHS_GEN[m]} {day_ordinal(d)} dieną.")
    for _ in range(93):
        y = rng.randrange(1901, 2031)
        if y % 100 == 0:
            y += 1
        add(f"{pick(BORN)} gimė {year_locative(y)} metais.")
    for _ in range(56):
        y = rng.randrange(1950, 2030)
        if y % 100 == 0:
            y += 1
        m = rng.randrange(12)
        d = rng.randrange(1, 29)
        add(f"{pick(EVENTS)} vyko {year_locative(y)} metais {MONTHS_GEN[m]} {day_ordinal(d)} dieną.")
    for _ in range(74):
        h = rng.randrange(1, 13)
        add(f"{pick(EVENTS)} {pick(['prasidės', 'baigsis', 'prasidėjo'])} {ORD_ACC_F[h]} valandą {pick(HOUR_PARTS)}.")
    for _ in range(37):
        h = rng.randrange(1, 13)
        add(f"Ar {pick(EVENTS).lower()} tikrai prasidės {ORD_ACC_F[h]} valandą?")
    # Longer sentences: two clauses.
    for _ in range(161):
        t = pick(THINGS)
        p = pick(PLACES)
        a = pick(ADJ)
        loc = a[4] if p[4] == "m" else a[5]
        add(f"{pick(TIMES)} {pick(SUBJECTS)} {pick(V_THING)} {np_acc(t)}, o {pick(SUBJECTS)} "
            f"{pick(V_INTR)} {loc} {p[3]}.")
    for _ in range(99):
        f = pick(FOOD)
        an = pick(ANIMALS)
        add(f"Kai {pick(SUBJECTS)} {pick(V_FOOD)} {f[1]}, {pick(SUBJECTS)} "
            f"{pick(V_ANIMAL)} {np_acc(an)}.")
    return out


def main():
    rng = random.Random(20261220)
    with open(os.path.join(HERE, "handwritten.txt"), encoding="utf-8") as f:
        hand = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    lines = []
    seen = set()
    for s in hand + gen(rng):
        if s not in seen:
            seen.add(s)
            lines.append(s)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
