-- Program database: the tables of the application core.

-- Units of food measures (base: grams) and of distances (base: miles).
CREATE TABLE units (
    unit_id     INTEGER PRIMARY KEY AUTOINCREMENT,
    name        TEXT COLLATE NOCASE,
    type        TEXT COLLATE NOCASE,
    conversion  REAL
);
CREATE INDEX units_name ON units(name);

INSERT INTO units (name, type, conversion) VALUES
 ('grams',              'weight',   1),
 ('gram(s)',            'weight',   1),
 ('milligram(s)',       'weight',   0.001),
 ('kilogram(s)',        'weight',   1000),
 ('ounce(s)',           'weight',   28.349523125),
 ('pound(s)',           'weight',   453.59237),
 ('fluid ounce(s)',     'volume',   29.5735295625),
 ('cup(s)',             'volume',   236.5882365),
 ('tablespoon(s)',      'volume',   14.78676478125),
 ('teaspoon(s)',        'volume',   4.92892159375),
 ('milliliter(s)',      'volume',   1),
 ('liter(s)',           'volume',   1000),
 ('pint(s)',            'volume',   473.176473),
 ('quart(s)',           'volume',   946.352946),
 ('gallon(s)',          'volume',   3785.411784),
 ('miles',              'distance', 1),
 ('km',                 'distance', 0.621371192237334),
 ('kilometers',         'distance', 0.621371192237334),
 ('meters',             'distance', 0.000621371192237334),
 ('yards',              'distance', 0.000568181818181818),
 ('feet',               'distance', 0.000189393939393939);

-- User-interface texts: one row per English text, one column per language.
-- The columns are read by position: trans_id, english, then the languages.
CREATE TABLE translations (
    trans_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    english     TEXT COLLATE NOCASE,
    Arabic      TEXT,
    Baltic      TEXT,
    Chinese     TEXT,
    Dutch       TEXT,
    French      TEXT,
    German      TEXT,
    Greek       TEXT,
    Hebrew      TEXT,
    Italian     TEXT,
    Japanese    TEXT,
    Korean      TEXT,
    Portuguese  TEXT,
    Russian     TEXT,
    Slovakian   TEXT,
    Slovenian   TEXT,
    Spanish     TEXT,
    Turkish     TEXT,
    Vietnamese  TEXT
);
CREATE INDEX translations_english ON translations(english);

-- Program settings: the program password (stored as a salted hash).
CREATE TABLE settings (
    settings_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    user_Password  TEXT
);

-- Pick lists shared by every user.
CREATE TABLE lists (
    list_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    list     TEXT COLLATE NOCASE,
    item     TEXT COLLATE NOCASE,
    measure  TEXT COLLATE NOCASE,
    Value    TEXT,
    value2   TEXT
);
CREATE INDEX lists_list ON lists(list);

INSERT INTO lists (list, item) VALUES
 ('dose', 'mg'), ('dose', 'mcg'), ('dose', 'g'), ('dose', 'ml'), ('dose', 'IU'),
 ('dose', 'tablet(s)'), ('dose', 'capsule(s)'), ('dose', 'drop(s)'), ('dose', 'puff(s)'),
 ('dose', 'teaspoon(s)'), ('dose', 'tablespoon(s)'), ('dose', 'unit(s)');

-- Add-in programs of the Tools menu.
CREATE TABLE addins (
    addin_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    Name      TEXT COLLATE NOCASE,
    Path      TEXT,
    SendID    INTEGER DEFAULT 0,
    SendPath  INTEGER DEFAULT 0
);
