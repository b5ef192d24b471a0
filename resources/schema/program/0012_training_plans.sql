-- Program database: the training plans, shared by every user. A plan holds
-- planned cardio and strength rows by week and day; a strength row names the
-- workout placed for it (tp_workouts) by its id, as text, in Type. Columns
-- keep their order: the previous version's import copies plans by position.
-- Plan names compare without regard to letter case; no index makes them
-- unique (an import appends plans of a name that exists). The step may run
-- on a file that already has these tables: it creates only what is missing.

CREATE TABLE IF NOT EXISTS Training_Plans (
    Plan_ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    Name      TEXT COLLATE NOCASE,
    "Desc"    TEXT,
    category  TEXT COLLATE NOCASE,
    numweeks  INTEGER
);
CREATE INDEX IF NOT EXISTS Training_Plans_name ON Training_Plans(Name);

CREATE TABLE IF NOT EXISTS training_categories (
    category  TEXT COLLATE NOCASE,
    training_categories_id INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE IF NOT EXISTS training_plan_detail (
    Plan_ID          INTEGER,
    "Type"           TEXT,
    week             INTEGER,
    "day"            INTEGER,
    Name             TEXT COLLATE NOCASE,
    Comments         TEXT,
    starttime        TEXT,
    endtime          TEXT,
    distance         REAL,
    distanceunit     TEXT COLLATE NOCASE,
    duration         TEXT,
    pace             REAL,
    speed,
    SpeedUnit        TEXT COLLATE NOCASE,
    intensity        INTEGER,
    Equipment        TEXT,
    Icon             REAL,
    WORDER           INTEGER,
    PlannedDistance  REAL,
    PlannedDuration  TEXT,
    plannedPace      TEXT,
    calories         REAL,
    training_plan_detail_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS training_plan_detail_plan ON training_plan_detail(Plan_ID, week, "day", WORDER);

CREATE TABLE IF NOT EXISTS tp_workouts (
    workout_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    workout_name      TEXT COLLATE NOCASE,
    Workout_Desc      TEXT,
    Training_Plan_ID  INTEGER,
    week              INTEGER,
    "day"             INTEGER,
    WType             TEXT
);
CREATE INDEX IF NOT EXISTS tp_workouts_place ON tp_workouts(Training_Plan_ID, workout_name, week, "day");

CREATE TABLE IF NOT EXISTS tp_workout_exercises (
    workout_id  INTEGER,
    WORDER      INTEGER,
    "Group"     TEXT COLLATE NOCASE,
    exercise    TEXT COLLATE NOCASE,
    Sets        REAL,
    reps        REAL,
    weight      REAL,
    rest        TEXT,
    goal        TEXT,
    Comments    TEXT,
    Tempo       TEXT,
    tp_workout_exercises_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS tp_workout_exercises_workout ON tp_workout_exercises(workout_id, WORDER);

CREATE TABLE IF NOT EXISTS Training_Phases (
    PlanID   INTEGER,
    Phase    INTEGER,
    weeks    INTEGER,
    "Desc"   TEXT,
    Training_Phases_id INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE IF NOT EXISTS Training_Phase_Detail (
    planid         INTEGER,
    exercise_type  TEXT,
    distanceunit   TEXT,
    Training_Phase_Detail_id INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Seed: the three plan types.
INSERT INTO training_categories (category)
SELECT c FROM (SELECT 'Training' AS c UNION ALL SELECT 'Workouts' UNION ALL SELECT 'Strength Training')
WHERE NOT EXISTS (SELECT 1 FROM training_categories WHERE category = c);
