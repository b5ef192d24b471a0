-- User database: the calendar icon of a logged item (a number; cardio entries
-- fetched from the online account carry theirs, strength workouts 2). Rows
-- logged before hold none.
ALTER TABLE calendar ADD COLUMN "Image" INTEGER;
