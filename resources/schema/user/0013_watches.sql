-- User database: the things a user tracks (watches and tests) and the values
-- tracked on each day. An item is known by its name within a user.
CREATE TABLE IF NOT EXISTS Watches (
    User_ID          INTEGER,
    Watch            TEXT COLLATE NOCASE,
    Measure          TEXT,
    WType            INTEGER,
    WORDER           INTEGER,
    Watches_id       INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS Watches_user_watch ON Watches(User_ID, Watch);

CREATE TABLE IF NOT EXISTS daily_watches (
    User_ID          INTEGER,
    "Date"           TEXT,
    Watch            TEXT,
    WatchValue       TEXT,
    daily_watches_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS daily_watches_user_date ON daily_watches(User_ID, "Date");
