-- Program database: the foods of the USDA categories were imported with the
-- release's measure words ("cup", "oz", "tbsp"); they now carry the names of
-- the units table ("cup(s)", "ounce(s)", "tablespoon(s)"), as the import
-- writes them, so their measures convert into each other and into grams.
UPDATE foods SET Measure = (
    SELECT m.column2 FROM (VALUES
     ('cup', 'cup(s)'), ('cups', 'cup(s)'), ('oz', 'ounce(s)'), ('ounce', 'ounce(s)'), ('ounces', 'ounce(s)'),
     ('lb', 'pound(s)'), ('lbs', 'pound(s)'), ('pound', 'pound(s)'), ('pounds', 'pound(s)'),
     ('tbsp', 'tablespoon(s)'), ('tablespoon', 'tablespoon(s)'), ('tablespoons', 'tablespoon(s)'),
     ('tsp', 'teaspoon(s)'), ('teaspoon', 'teaspoon(s)'), ('teaspoons', 'teaspoon(s)'),
     ('fl oz', 'fluid ounce(s)'), ('g', 'gram(s)'), ('kg', 'kilogram(s)'), ('ml', 'milliliter(s)'),
     ('pint', 'pint(s)'), ('quart', 'quart(s)')) AS m
    WHERE m.column1 = lower(trim(foods.Measure)))
WHERE lower(trim(Measure)) IN ('cup', 'cups', 'oz', 'ounce', 'ounces', 'lb', 'lbs', 'pound', 'pounds', 'tbsp',
                               'tablespoon', 'tablespoons', 'tsp', 'teaspoon', 'teaspoons', 'fl oz', 'g', 'kg',
                               'ml', 'pint', 'quart')
  AND (group_id IN (SELECT group_id FROM food_groups WHERE "type" = 'USDA') OR (group_id > 121 AND group_id < 145));
