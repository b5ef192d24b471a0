-- Program database: what workout templates brought over from the previous
-- version carry: the main muscle group and the levels of a workout, and on
-- each line the workout's name and the planned intensity.
ALTER TABLE workouts ADD COLUMN "Group" TEXT COLLATE NOCASE;
ALTER TABLE workouts ADD COLUMN Beginner INTEGER DEFAULT 0;
ALTER TABLE workouts ADD COLUMN Intermediate INTEGER DEFAULT 0;
ALTER TABLE workouts ADD COLUMN Advanced INTEGER DEFAULT 0;
ALTER TABLE workout_exercises ADD COLUMN workout_name TEXT COLLATE NOCASE;
ALTER TABLE workout_exercises ADD COLUMN intensity TEXT;
