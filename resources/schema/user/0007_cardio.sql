-- User database: indexes for the cardio window's look-ups (an exercise's
-- entries by day, an equipment item's entries, an entry's extra fields and
-- the entries whose extra field holds a value).
CREATE INDEX IF NOT EXISTS daily_exercise_user_name_date ON daily_exercise(User_ID, Name, "Date");
CREATE INDEX IF NOT EXISTS daily_exercise_user_equipment ON daily_exercise(User_ID, Equipment);
CREATE INDEX IF NOT EXISTS daily_templates_user_key ON daily_templates(User_ID, "key");
CREATE INDEX IF NOT EXISTS daily_templates_user_value ON daily_templates(User_ID, field_Value);
