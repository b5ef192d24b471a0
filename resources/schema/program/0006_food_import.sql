-- Program database: the USDA part of the food library.
--
-- With the USDA foods a category holds hundreds of foods; the windows list a
-- category's foods by name. When this step is applied (to a new file or to
-- one made by an earlier build) the program fills the library from the
-- nutrient release it ships.
CREATE INDEX IF NOT EXISTS foods_group_name ON foods(group_id, Name);
