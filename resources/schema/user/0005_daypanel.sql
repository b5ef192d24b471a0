-- User database: the tables the calendar's day panel reads and writes that
-- their own areas have not created yet, each with its area's full column list.

-- Extra water drunk, one row per user and day. The amount keeps the unit it
-- was typed in; a row without one counts in the unit shown.
CREATE TABLE daily_water (
    user_id          INTEGER,
    "Date"           TEXT,
    Water            REAL,
    WaterUnit        TEXT COLLATE NOCASE,
    daily_water_id   INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX daily_water_user_date ON daily_water(user_id, "Date");

-- The standing weight goal, one row per user. The fourteen measurement goals
-- stand at positions 1 to 14.
CREATE TABLE WeighIn_Goals (
    user_id          INTEGER,
    neck             REAL,
    shoulders        REAL,
    chest            REAL,
    stomach          REAL,
    waist            REAL,
    hips             REAL,
    bicep_left       REAL,
    bicep_right      REAL,
    forearm_left     REAL,
    forearm_right    REAL,
    thigh_left       REAL,
    thigh_right      REAL,
    calf_left        REAL,
    calf_right       REAL,
    StartDate        TEXT,
    goalweight       REAL,
    weeklyloss       REAL,
    thrudiet         REAL,
    thruexercise     REAL,
    targetcals       REAL,
    targetburn       REAL,
    goaldate         TEXT,
    Bodyfat          REAL,
    startweight      REAL,
    weighttolose     REAL,
    WeighIn_Goals_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX WeighIn_Goals_user ON WeighIn_Goals(user_id);

-- A user's meals.
CREATE TABLE user_meals (
    meal_id          INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id          INTEGER,
    meal             TEXT COLLATE NOCASE,
    starttime        TEXT,
    dailypercent     REAL,
    Show             INTEGER DEFAULT 0,
    Position         INTEGER
);
CREATE INDEX user_meals_user ON user_meals(user_id);

-- The names of a user's nine wellness ratings, read and written by position.
CREATE TABLE user_wellness (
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
CREATE INDEX user_wellness_user ON user_wellness(user_id);
