-- User database: every meal is shown. Meals added in Meal Setup were stored
-- with Show 0, which left them out of the day panel's list of meals while
-- their foods counted in its total.
UPDATE user_meals SET Show = 1 WHERE Show IS NULL OR Show = 0;
