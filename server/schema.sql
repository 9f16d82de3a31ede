-- The school store of tarveld. Dates are text yyyy-MM-dd; keys are the protocol's PK values.
-- Statements are separated by a semicolon at the end of a line.
-- A row the clients write keeps who saved it last (pk_uziv_inet) and when (ulozeno, the
-- server's local time as yyyy-MM-ddTHH:mm:ss).

-- The school; demo_clock 1 turns on the demo rule for "right now" (see PraveVyucujiHandler
-- in DashboardHandlers.h).
CREATE TABLE skola (
    pk INTEGER PRIMARY KEY,
    nazev TEXT NOT NULL,
    adresa TEXT NOT NULL,
    aktivacni_klic TEXT NOT NULL,
    demo_clock INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE skolni_rok (
    pk INTEGER PRIMARY KEY,
    nazev TEXT NOT NULL,
    zacatek TEXT NOT NULL,
    konec TEXT NOT NULL
);

CREATE TABLE pololeti (
    pk INTEGER PRIMARY KEY,
    pk_skolni_rok INTEGER NOT NULL REFERENCES skolni_rok (pk),
    cislo INTEGER NOT NULL,
    zacatek TEXT NOT NULL,
    konec TEXT NOT NULL
);

CREATE TABLE ucitel (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    titul TEXT NOT NULL DEFAULT '',
    jmeno TEXT NOT NULL,
    prijmeni TEXT NOT NULL
);

-- Internet user accounts; heslo is a salted PBKDF2 hash (PasswordHash.h), typ the kind of
-- user ("P" for staff).
CREATE TABLE uzivatel (
    pk INTEGER PRIMARY KEY,
    znacka TEXT NOT NULL UNIQUE,
    heslo TEXT NOT NULL,
    typ TEXT NOT NULL,
    pk_ucitel INTEGER NOT NULL REFERENCES ucitel (pk)
);

CREATE TABLE trida (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    pk_tridni_ucitel INTEGER REFERENCES ucitel (pk)
);

CREATE TABLE zak (
    pk INTEGER PRIMARY KEY,
    pk_trida INTEGER NOT NULL REFERENCES trida (pk),
    katalogove_cislo INTEGER NOT NULL,
    jmeno TEXT NOT NULL,
    prijmeni TEXT NOT NULL
);

-- Pupil groups: every class has its whole-class group (cela_trida 1); further groups hold
-- part of one class or pupils of several classes (pk_trida NULL).
CREATE TABLE skupina (
    pk INTEGER PRIMARY KEY,
    pk_trida INTEGER REFERENCES trida (pk),
    nazev TEXT NOT NULL,
    cela_trida INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE skupina_zak (
    pk_skupina INTEGER NOT NULL REFERENCES skupina (pk),
    pk_zak INTEGER NOT NULL REFERENCES zak (pk),
    PRIMARY KEY (pk_skupina, pk_zak)
);

-- Classification groups: a pupil group graded on its own.
CREATE TABLE klas_skupina (
    pk INTEGER PRIMARY KEY,
    pk_skupina INTEGER NOT NULL UNIQUE REFERENCES skupina (pk),
    zkratka TEXT NOT NULL,
    popis TEXT NOT NULL,
    oznaceni_tk TEXT NOT NULL
);

CREATE TABLE predmet (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    nazev TEXT NOT NULL
);

CREATE TABLE vyuc_hodina (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    zacatek_hod INTEGER NOT NULL,
    zacatek_min INTEGER NOT NULL,
    konec_hod INTEGER NOT NULL,
    konec_min INTEGER NOT NULL
);

-- Marks of continuous grading with their values.
CREATE TABLE znamka (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    hodnota REAL NOT NULL
);

-- The weekly timetable: den 1 (Monday) to 7 (Sunday).
CREATE TABLE rozvrh (
    pk INTEGER PRIMARY KEY,
    den INTEGER NOT NULL CHECK (den BETWEEN 1 AND 7),
    pk_hodina INTEGER NOT NULL REFERENCES vyuc_hodina (pk),
    pk_skupina INTEGER NOT NULL REFERENCES skupina (pk),
    pk_predmet INTEGER NOT NULL REFERENCES predmet (pk),
    pk_ucitel INTEGER NOT NULL REFERENCES ucitel (pk),
    UNIQUE (den, pk_hodina, pk_skupina)
);

-- Syllabus topics of a subject, in teaching order.
CREATE TABLE osnova (
    pk INTEGER PRIMARY KEY,
    pk_predmet INTEGER NOT NULL REFERENCES predmet (pk),
    poradi INTEGER NOT NULL,
    tema TEXT NOT NULL
);

-- Class book: one entry per lesson held (vyuka: 0 by the timetable, 1 substituted,
-- 2 supervised, 3 cancelled).
CREATE TABLE tridni_kniha (
    pk INTEGER PRIMARY KEY,
    datum TEXT NOT NULL,
    pk_hodina INTEGER NOT NULL REFERENCES vyuc_hodina (pk),
    pk_skupina INTEGER NOT NULL REFERENCES skupina (pk),
    pk_predmet INTEGER NOT NULL REFERENCES predmet (pk),
    pk_ucitel INTEGER NOT NULL REFERENCES ucitel (pk),
    poradi INTEGER,
    tema TEXT,
    vyuka INTEGER NOT NULL DEFAULT 0,
    poznamka TEXT,
    zapisnik TEXT,
    akce INTEGER NOT NULL DEFAULT 0,
    pk_uziv_inet INTEGER REFERENCES uzivatel (pk),
    ulozeno TEXT,
    UNIQUE (datum, pk_hodina, pk_skupina)
);

CREATE TABLE druh_absence (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    nazev TEXT NOT NULL,
    typ INTEGER NOT NULL,
    absence_ov INTEGER NOT NULL
);

CREATE TABLE absence (
    pk INTEGER PRIMARY KEY,
    pk_zak INTEGER NOT NULL REFERENCES zak (pk),
    datum TEXT NOT NULL,
    pk_hodina INTEGER NOT NULL REFERENCES vyuc_hodina (pk),
    pk_skupina INTEGER NOT NULL REFERENCES skupina (pk),
    pk_druh INTEGER NOT NULL REFERENCES druh_absence (pk),
    duvod TEXT,
    pk_uziv_inet INTEGER REFERENCES uzivatel (pk),
    ulozeno TEXT,
    UNIQUE (pk_zak, datum, pk_hodina)
);

-- Kinds of examination with their weight.
CREATE TABLE zkouseni (
    pk INTEGER PRIMARY KEY,
    zkratka TEXT NOT NULL,
    vaha INTEGER NOT NULL,
    popis TEXT NOT NULL
);

-- Grade columns of a subject in a pupil group (a whole class or a classification group).
CREATE TABLE sloupec (
    pk INTEGER PRIMARY KEY,
    pk_skupina INTEGER NOT NULL REFERENCES skupina (pk),
    pk_predmet INTEGER NOT NULL REFERENCES predmet (pk),
    poradi INTEGER NOT NULL,
    datum TEXT,
    znamka_zmena INTEGER NOT NULL DEFAULT 0,
    pk_zkouseni INTEGER NOT NULL REFERENCES zkouseni (pk),
    pk_ucitel INTEGER REFERENCES ucitel (pk),
    popis TEXT NOT NULL DEFAULT '',
    poznamka TEXT NOT NULL DEFAULT '',
    pk_uziv_inet INTEGER REFERENCES uzivatel (pk),
    ulozeno TEXT
);

CREATE TABLE klasifikace (
    pk INTEGER PRIMARY KEY,
    pk_sloupec INTEGER NOT NULL REFERENCES sloupec (pk),
    pk_zak INTEGER NOT NULL REFERENCES zak (pk),
    pk_znamka INTEGER NOT NULL REFERENCES znamka (pk),
    datum TEXT,
    poznamka TEXT,
    pk_ucitel INTEGER REFERENCES ucitel (pk),
    pk_uziv_inet INTEGER REFERENCES uzivatel (pk),
    ulozeno TEXT,
    UNIQUE (pk_sloupec, pk_zak)
);

CREATE INDEX rozvrh_ucitel ON rozvrh (pk_ucitel, den);
CREATE INDEX tridni_kniha_skupina ON tridni_kniha (pk_skupina, pk_predmet, datum);
CREATE INDEX absence_den ON absence (datum, pk_hodina);
CREATE INDEX sloupec_skupina ON sloupec (pk_skupina, pk_predmet);
