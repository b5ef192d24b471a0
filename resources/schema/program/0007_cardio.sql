-- Program database: the cardio exercise library, the template lines of each
-- exercise's extra fields, the value lists of those fields and the exercise
-- categories. Names compare without regard to letter case. Seed rows are
-- added only where missing.

CREATE TABLE IF NOT EXISTS exercises (
    exercise_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    Name             TEXT COLLATE NOCASE,
    category         TEXT COLLATE NOCASE,
    Comments         TEXT,
    lastinstruction  TEXT,
    lastDistance     REAL,
    lastdistanceunit TEXT COLLATE NOCASE,
    lasttime         TEXT,
    Icon             TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS exercises_name ON exercises(Name);
CREATE INDEX IF NOT EXISTS exercises_category ON exercises(category);

CREATE TABLE IF NOT EXISTS exercise_templates (
    Name             TEXT COLLATE NOCASE,
    Field_Name       TEXT COLLATE NOCASE,
    "Value"          TEXT,
    Formula          TEXT,
    units            TEXT,
    WORDER           INTEGER,
    exercise_templates_id INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS exercise_templates_name ON exercise_templates(Name, WORDER);

CREATE TABLE IF NOT EXISTS DefaultUnits (
    name             TEXT COLLATE NOCASE,
    unit             TEXT,
    mtype            TEXT,
    DefaultUnits_id  INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IF NOT EXISTS DefaultUnits_name ON DefaultUnits(name);

CREATE TABLE IF NOT EXISTS exercise_categories (
    category         TEXT COLLATE NOCASE,
    exercise_categories_id INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Seed: categories.
INSERT INTO exercise_categories (category)
SELECT c FROM (SELECT 'Training' AS c UNION ALL SELECT ' My Exercises' UNION ALL SELECT 'Running'
               UNION ALL SELECT 'Cycling' UNION ALL SELECT 'Water Sports' UNION ALL SELECT 'Gym Cardio')
WHERE NOT EXISTS (SELECT 1 FROM exercise_categories WHERE category = c);

-- Seed: the everyday exercises under "Training", a few more elsewhere, and
-- "Default", which holds the fallback template and is never listed.
INSERT INTO exercises (Name, category, Comments)
SELECT n, cat, note FROM (
          SELECT 'Default' AS n, 'Training' AS cat, 'The extra fields of an exercise without its own.' AS note
UNION ALL SELECT 'Running', 'Training', 'An easy run at a pace you can talk at.'
UNION ALL SELECT 'Treadmill', 'Training', 'Running or walking on the treadmill.'
UNION ALL SELECT 'Walking', 'Training', 'A brisk walk.'
UNION ALL SELECT 'Hiking', 'Training', 'Walking on trails and hills.'
UNION ALL SELECT 'Cycling', 'Training', 'A ride on the road.'
UNION ALL SELECT 'Indoor Cycling', 'Training', 'A ride on a stationary bike.'
UNION ALL SELECT 'Swimming', 'Training', 'Laps in the pool.'
UNION ALL SELECT 'Rowing', 'Training', 'The rowing machine or a boat.'
UNION ALL SELECT 'Elliptical', 'Training', 'The elliptical trainer.'
UNION ALL SELECT 'Intervals', 'Training', 'Fast repeats with easy recoveries between them.'
UNION ALL SELECT 'Trail Running', 'Running', 'Running on trails.'
UNION ALL SELECT 'Tempo Run', 'Running', 'A sustained run at a comfortably hard pace.'
UNION ALL SELECT 'Mountain Biking', 'Cycling', 'Riding off road.'
UNION ALL SELECT 'Open Water Swimming', 'Water Sports', 'Swimming in a lake or the sea.'
UNION ALL SELECT 'Stair Climber', 'Gym Cardio', 'The stair climbing machine.'
UNION ALL SELECT 'Jump Rope', 'Gym Cardio', 'Skipping rope.')
WHERE NOT EXISTS (SELECT 1 FROM exercises WHERE Name = n);

-- Seed: the fallback template lines and those of "Intervals". A units text of
-- "Distance", "Time" or "Distance/Time" asks for running totals of the value.
INSERT INTO exercise_templates (Name, Field_Name, "Value", Formula, units, WORDER)
SELECT n, f, v, fo, u, w FROM (
          SELECT 'default' AS n, 'Shoe / Bike' AS f, '' AS v, NULL AS fo, 'Distance/Time' AS u, 1 AS w
UNION ALL SELECT 'default', 'Weather', '', NULL, '', 2
UNION ALL SELECT 'default', 'Surface', '', NULL, '', 3
UNION ALL SELECT 'default', 'Heart Rate', '', NULL, 'bpm', 4
UNION ALL SELECT 'Intervals', 'Repeats', '6', NULL, '', 1
UNION ALL SELECT 'Intervals', 'Repeat Distance', '400', NULL, 'meters', 2
UNION ALL SELECT 'Intervals', 'Total Distance', NULL, '=B1*B2', 'meters', 3
UNION ALL SELECT 'Intervals', 'Recovery', '00:01:30', NULL, '', 4)
WHERE NOT EXISTS (SELECT 1 FROM exercise_templates WHERE Name = n);

-- Seed: value lists of extra fields, one row per item, in the order shown.
INSERT INTO DefaultUnits (name, unit)
SELECT n, u FROM (
          SELECT 'Weather' AS n, 'Sunny' AS u
UNION ALL SELECT 'Weather', 'Cloudy'
UNION ALL SELECT 'Weather', 'Rain'
UNION ALL SELECT 'Weather', 'Snow'
UNION ALL SELECT 'Weather', 'Windy'
UNION ALL SELECT 'Weather', 'Hot'
UNION ALL SELECT 'Surface', 'Road'
UNION ALL SELECT 'Surface', 'Trail'
UNION ALL SELECT 'Surface', 'Track'
UNION ALL SELECT 'Surface', 'Treadmill'
UNION ALL SELECT 'Surface', 'Grass')
WHERE NOT EXISTS (SELECT 1 FROM DefaultUnits WHERE name = n);

-- Seed: the training phases. The shoe, bike, equipment and route lists
-- start empty: a person fills them with their own.
INSERT INTO lists (list, item)
SELECT 'TrainingPhase', i FROM (
          SELECT 'Base' AS i UNION ALL SELECT 'Build' UNION ALL SELECT 'Peak'
UNION ALL SELECT 'Taper' UNION ALL SELECT 'Race' UNION ALL SELECT 'Recovery')
WHERE NOT EXISTS (SELECT 1 FROM lists WHERE list = 'TrainingPhase');
