-- User database: the calendar rows of one kind over a range of days (the
-- progress window's strength entries), read from the index alone: the day,
-- the name and the key of each.
CREATE INDEX IF NOT EXISTS calendar_user_activity_date ON calendar(User_ID, activity, "Date", Name);
