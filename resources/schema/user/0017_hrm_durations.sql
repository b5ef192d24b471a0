-- User database: the own length in seconds of each heart-rate sample that
-- has one (a GPX track's), in the form of `hrm`: each followed by a TAB;
-- empty when no sample has one. Rows stored before hold none.
ALTER TABLE daily_hrm ADD COLUMN durations TEXT;
