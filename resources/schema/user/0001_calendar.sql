-- User database: the calendar, one row per logged item per user and day.
-- Detail rows hang on `key` (strength, cardio) or on user and date.
CREATE TABLE calendar (
    "key"         INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID       INTEGER,
    "Date"        TEXT,
    activity      TEXT,                 -- compared case-sensitively
    Name          TEXT COLLATE NOCASE,
    category      TEXT COLLATE NOCASE,
    starttime     TEXT,
    endtime       TEXT,
    rating        TEXT,
    intensity     REAL,
    cals_burned   REAL,
    Complete      INTEGER DEFAULT 0,
    comment       TEXT,
    sendtodevice  INTEGER DEFAULT 0,
    icon_id       INTEGER,
    duration      TEXT
);
CREATE INDEX calendar_user_date ON calendar(User_ID, "Date");
CREATE INDEX calendar_user_activity ON calendar(User_ID, activity);
