-- User database: the wellness window's saved item lists (templates) and the
-- template dialog's per-user lists of supplements, medications and readings.
-- The rating names are made here too when no earlier step made them.
CREATE TABLE IF NOT EXISTS user_wellness (
    user_id          INTEGER,
    name1            TEXT,
    name2            TEXT,
    name3            TEXT,
    name4            TEXT,
    name5            TEXT,
    name6            TEXT,
    name7            TEXT,
    name8            TEXT,
    name9            TEXT,
    user_wellness_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS user_wellness_user ON user_wellness(user_id);

CREATE TABLE IF NOT EXISTS wellness_templates (
    user_id          INTEGER,
    template_name    TEXT COLLATE NOCASE,
    "time"           TEXT,
    Item             TEXT COLLATE NOCASE,
    amount           REAL,
    amount2          REAL,
    Measure          TEXT,
    wellness_templates_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS wellness_templates_user_name ON wellness_templates(user_id, template_name);

CREATE TABLE IF NOT EXISTS Meds (
    User_ID          INTEGER,
    MedList          TEXT,
    med              TEXT COLLATE NOCASE,
    amount           TEXT,
    Measure          TEXT,
    "time"           TEXT,
    WORDER           INTEGER,
    Meds_id          INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS Meds_user ON Meds(User_ID, WORDER);

-- The item graph reads one item's lines over all days.
CREATE INDEX IF NOT EXISTS daily_meds_user_med ON daily_meds(user_id, med);
