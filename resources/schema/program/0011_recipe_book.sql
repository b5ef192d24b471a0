-- Program database: the recipe book.
--
-- Recipe categories of our own, for a file that has none yet.
INSERT INTO food_groups ("group", "type")
SELECT column1, 'Recipes' FROM (VALUES
 ('Breakfast'), ('Main Dishes'), ('Side Dishes'), ('Soups and Salads'), ('Desserts'), ('Snacks'), ('Drinks'))
WHERE NOT EXISTS (SELECT 1 FROM food_groups WHERE "type" = 'Recipes');

-- A recipe is found by its name, so no two recipes share one (letter case
-- aside). A name held twice in an older file keeps its first holder; each
-- later one gets its key added.
UPDATE recipe_titles SET recipe_name = recipe_name || ' (' || recipe_id || ')'
WHERE EXISTS (SELECT 1 FROM recipe_titles AS earlier
              WHERE earlier.recipe_name = recipe_titles.recipe_name
                AND earlier.recipe_id < recipe_titles.recipe_id);
DROP INDEX IF EXISTS recipe_titles_name;
CREATE UNIQUE INDEX IF NOT EXISTS recipe_titles_name_unique ON recipe_titles(recipe_name COLLATE NOCASE);
