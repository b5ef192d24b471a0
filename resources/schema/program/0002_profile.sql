-- Program database: the workout types and the health questionnaire template.

-- One row per workout type: the captions (positions 2 to 13) and show flags
-- (positions 14 to 25) of its twelve fields, then the kinds of fields 9 to 12.
-- The strength grid reads the captions and flags by position.
CREATE TABLE IF NOT EXISTS workout_categories (
    category_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    category     TEXT COLLATE NOCASE,
    caption1     TEXT,
    caption2     TEXT,
    caption3     TEXT,
    caption4     TEXT,
    caption5     TEXT,
    caption6     TEXT,
    caption7     TEXT,
    caption8     TEXT,
    caption9     TEXT,
    caption10    TEXT,
    caption11    TEXT,
    caption12    TEXT,
    show1        INTEGER DEFAULT 0,
    show2        INTEGER DEFAULT 0,
    show3        INTEGER DEFAULT 0,
    show4        INTEGER DEFAULT 0,
    show5        INTEGER DEFAULT 0,
    show6        INTEGER DEFAULT 0,
    show7        INTEGER DEFAULT 0,
    show8        INTEGER DEFAULT 0,
    show9        INTEGER DEFAULT 0,
    show10       INTEGER DEFAULT 0,
    show11       INTEGER DEFAULT 0,
    show12       INTEGER DEFAULT 0,
    type9        TEXT,
    type10       TEXT,
    type11       TEXT,
    type12       TEXT
);
CREATE INDEX IF NOT EXISTS workout_categories_category ON workout_categories(category);

-- The workout type every area falls back on. The step may run again on a
-- file that has its tables (a file whose version was set back): it adds only
-- what is missing.
INSERT INTO workout_categories
    (category, caption1, caption2, caption3, caption4, caption5, caption6, caption7, caption8,
     show1, show2, show3, show4, show5, show6, show7, show8, type9, type10, type11, type12)
SELECT 'Strength Training', 'Exercise', 'Group', 'Set', 'Reps', 'Weight', 'Rest', 'Goal', 'Instruction',
       1, 1, 1, 1, 1, 1, 1, 1, 'Text', 'Text', 'Text', 'Text'
WHERE NOT EXISTS (SELECT 1 FROM workout_categories WHERE category = 'Strength Training');

-- The health questionnaire: one line per question in WORDER order. A
-- question holding ":" is a section heading. Answer and Comments are preset
-- into a user's questionnaire until the user has saved lines of their own.
CREATE TABLE IF NOT EXISTS assessment_detail (
    assessment_detail_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    WORDER                INTEGER,
    Question              TEXT,
    Answer                TEXT,
    Comments              TEXT
);
CREATE INDEX IF NOT EXISTS assessment_detail_order ON assessment_detail(WORDER);

INSERT INTO assessment_detail (WORDER, Question, Answer, Comments)
SELECT column1, column2, column3, column4 FROM (VALUES
 (1,  'Heart and Circulation:', '', ''),
 (2,  'Has a doctor ever told you that you have a heart condition?', '', ''),
 (3,  'Do you feel pain in your chest when you are physically active?', '', ''),
 (4,  'In the past month, have you had chest pain while at rest?', '', ''),
 (5,  'Has a doctor told you that your blood pressure is high?', '', ''),
 (6,  'Do you take medication for your blood pressure or a heart condition?', '', ''),
 (7,  'General Health:', '', ''),
 (8,  'Do you lose your balance because of dizziness, or have you ever lost consciousness?', '', ''),
 (9,  'Do you have a bone or joint problem that more activity could make worse?', '', ''),
 (10, 'Do you have diabetes or another condition that needs medical care?', '', ''),
 (11, 'Are you pregnant, or have you given birth in the last six months?', '', ''),
 (12, 'Do you know of any other reason why you should not be physically active?', '', ''),
 (13, 'Lifestyle:', '', ''),
 (14, 'Do you smoke, or did you stop smoking in the last six months?', '', ''),
 (15, 'Are you physically active for at least 30 minutes on three days a week?', '', ''),
 (16, 'Do you usually sleep at least seven hours a night?', '', ''),
 (17, 'Family History:', '', ''),
 (18, 'Has a parent, brother or sister had heart disease before the age of 55?', '', ''),
 (19, 'Has a parent, brother or sister had diabetes or high blood pressure?', '', ''))
WHERE NOT EXISTS (SELECT 1 FROM assessment_detail);
