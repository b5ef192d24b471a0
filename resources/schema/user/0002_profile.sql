-- User database: the users and what their settings window keeps for them.

-- One row per user. Name is unique whatever its letter case; User_ID is never
-- reused, so a new user can never inherit rows left by a deleted one.
CREATE TABLE User_Info (
    User_ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Name                   TEXT COLLATE NOCASE UNIQUE,
    sex                    TEXT,                  -- "M" or "F"
    age                    REAL,                  -- the year of birth
    height                 REAL,                  -- inches ("lbs") or centimetres ("kg")
    currentweight          REAL,
    personal_measurements  TEXT,                  -- "lbs" or "kg"
    WorkoutIn              TEXT,                  -- unit of lifting weights, "lbs" or "kg"
    FitnessLevel           TEXT COLLATE NOCASE,
    Region                 TEXT,
    language               TEXT,
    StartDate              TEXT,                  -- "YYYY-MM-DD"
    category               TEXT COLLATE NOCASE,   -- main workout type
    shownutrition          INTEGER DEFAULT 1,
    showworkouts           INTEGER DEFAULT 1,
    showcardio             INTEGER DEFAULT 1,
    showwellness           INTEGER DEFAULT 1,
    Address                TEXT,
    Phone                  TEXT,
    Mobile                 TEXT,
    Fax                    TEXT,
    email                  TEXT,
    Doctor                 TEXT,
    Emergency              TEXT,
    -- training settings
    UseIntensity           INTEGER DEFAULT 0,
    AutoGoals              INTEGER DEFAULT 1,
    Autoweight             INTEGER DEFAULT 0,
    Prefill                INTEGER DEFAULT 0,
    minweight              REAL DEFAULT 5,
    rest                   REAL DEFAULT 0,        -- seconds between sets
    reps1                  REAL,
    reps2                  REAL,
    reps3                  REAL,
    reps4                  REAL,
    reps5                  REAL,
    reps6                  REAL,
    reps7                  REAL,
    reps8                  REAL,
    reps9                  REAL,
    reps10                 REAL,
    reps11                 REAL,
    reps12                 REAL,
    reps13                 REAL,
    reps14                 REAL,
    reps15                 REAL,
    reps16                 REAL,
    benchpress             REAL,
    deadlift               REAL,
    squat                  REAL,
    StrengthLevel          TEXT,
    -- diet targets
    diet                   TEXT,
    protein                TEXT,
    fat                    TEXT,
    carbs                  TEXT,
    points                 TEXT,
    -- other settings
    remind                 INTEGER DEFAULT 0,     -- medication reminders on
    todo                   TEXT,
    Password               TEXT,                  -- salted hash; empty or Null: none
    TargetCals             REAL,
    TargetExCals           REAL
);

-- Heart-rate settings, one row per user. The zone bounds stand at positions
-- 5 to 14 of the row, the settings window reads them by position.
CREATE TABLE user_hrm (
    user_hrm_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID        INTEGER,
    hr_model       TEXT,
    RESTING_HR     REAL,
    MAXIMUM_HR     REAL,
    Z1Lower        REAL,
    Z1Upper        REAL,
    Z2Lower        REAL,
    Z2Upper        REAL,
    Z3Lower        REAL,
    Z3Upper        REAL,
    Z4Lower        REAL,
    Z4Upper        REAL,
    Z5Lower        REAL,
    Z5Upper        REAL,
    trainingLower  REAL,
    trainingUpper  REAL
);
CREATE INDEX user_hrm_user ON user_hrm(User_ID);

-- Calorie burn rates by effort level 1 to 10, ten rows per user.
CREATE TABLE user_intensity (
    user_intensity_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID            INTEGER,
    intensity          INTEGER,
    Value              REAL,
    "Desc"             TEXT
);
CREATE INDEX user_intensity_user ON user_intensity(User_ID, intensity);

-- The user's answers to the health questionnaire, one row per line.
CREATE TABLE user_assessments (
    user_assessments_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID              INTEGER,
    WORDER               INTEGER,
    Question             TEXT,
    Answer               TEXT,
    Comments             TEXT
);
CREATE INDEX user_assessments_user ON user_assessments(User_ID, WORDER);

-- Personal goals in the user's order.
CREATE TABLE Goals (
    Goals_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    User_ID       INTEGER,
    WORDER        INTEGER,
    goal          TEXT COLLATE NOCASE,
    targetdate    TEXT,                 -- "YYYY-MM-DD" or Null
    AchievedDate  TEXT                  -- "YYYY-MM-DD" or Null
);
CREATE INDEX goals_user ON Goals(User_ID, WORDER);
