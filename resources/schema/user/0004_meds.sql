-- User database: the day's medication and reading lines of each user, which
-- the wellness window writes and the medication reminder reads. The wellness
-- tables may already hold it; then this step leaves it as it is.
CREATE TABLE IF NOT EXISTS daily_meds (
    user_id          INTEGER,
    "Date"           TEXT,
    MedList          TEXT,
    Done             INTEGER DEFAULT 0,
    "time"           TEXT,
    med              TEXT COLLATE NOCASE,
    amount           REAL,
    amount2          REAL,
    Measure          TEXT COLLATE NOCASE,
    WORDER           INTEGER,
    daily_meds_id    INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS daily_meds_user_date ON daily_meds(user_id, "Date");
