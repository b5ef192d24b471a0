-- User database: each user's goal per strength exercise, written by the
-- training settings window and brought up to date after completed workouts.

CREATE TABLE IF NOT EXISTS strength_goals (
    user_id            INTEGER,
    exercise_id        INTEGER,
    exercise           TEXT COLLATE NOCASE,
    reps               REAL,
    weight             REAL,
    weight_unit        TEXT,
    RM                 REAL,
    strength_goals_id  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS strength_goals_user_exercise_id ON strength_goals(user_id, exercise_id);
CREATE INDEX IF NOT EXISTS strength_goals_user_exercise ON strength_goals(user_id, exercise);

-- The best set of an exercise is looked up by user and exercise name.
CREATE INDEX IF NOT EXISTS Daily_Weights_user_exercise ON Daily_Weights(User_ID, exercise);
