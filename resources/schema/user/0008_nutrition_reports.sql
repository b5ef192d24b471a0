-- User database: the nutrition print dialog's tables.

-- The nutrients a user has chosen for reports, in the order chosen.
CREATE TABLE IF NOT EXISTS User_Nutrients (
    user_id            INTEGER,
    Nutrient           TEXT COLLATE NOCASE,
    Measure            TEXT COLLATE NOCASE,
    used               TEXT,
    Ordered            INTEGER,
    User_Nutrients_id  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS User_Nutrients_user ON User_Nutrients(user_id);

-- A day's log as an RTF document, one row per user and day.
CREATE TABLE IF NOT EXISTS daily_goals (
    User_ID            INTEGER,
    "Date"             TEXT,
    Log                TEXT,
    daily_goals_id     INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS daily_goals_user_date ON daily_goals(User_ID, "Date");
