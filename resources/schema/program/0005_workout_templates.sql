-- Program database: the workout templates and supersets of the strength
-- workout window, shared by every user. A superset is a template whose
-- category is 'SuperSet'. The step may run on a file that already has these
-- tables (an import made them): it creates only what is missing.

CREATE TABLE IF NOT EXISTS workouts (
    workout_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    workout_name  TEXT COLLATE NOCASE,
    Workout_Desc  TEXT,
    category      TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS workouts_category ON workouts(category, workout_name);
CREATE INDEX IF NOT EXISTS workouts_name ON workouts(workout_name);

-- One row per line of a template, shown in WORDER order.
CREATE TABLE IF NOT EXISTS workout_exercises (
    workout_id            INTEGER,
    WORDER                INTEGER,
    exercise              TEXT COLLATE NOCASE,
    "Group"               TEXT COLLATE NOCASE,
    Sets                  REAL,
    reps                  REAL,
    weight                REAL,
    rest                  TEXT,
    goal                  TEXT,
    Comments              TEXT,
    Tempo                 TEXT,
    reptime               TEXT,
    workout_exercises_id  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS workout_exercises_workout ON workout_exercises(workout_id, WORDER);
