-- Program database: the columns of the workout templates that the exchange's
-- workout pages and the previous version's templates fill: a template's main
-- muscle group and levels, and each line's copy of its workout's name and its
-- intensity. Existing templates keep their rows; the new columns stay empty.
ALTER TABLE workouts ADD COLUMN "Group" TEXT COLLATE NOCASE;
ALTER TABLE workouts ADD COLUMN Beginner INTEGER;
ALTER TABLE workouts ADD COLUMN Intermediate INTEGER;
ALTER TABLE workouts ADD COLUMN Advanced INTEGER;
ALTER TABLE workout_exercises ADD COLUMN workout_name TEXT COLLATE NOCASE;
ALTER TABLE workout_exercises ADD COLUMN intensity TEXT;
