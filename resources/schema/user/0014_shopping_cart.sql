-- User database: each user's named shopping lists, one row per entry. A list
-- exists only through the rows carrying its name; an entry is held by its key.
CREATE TABLE IF NOT EXISTS shopping_cart (
    cart_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id      INTEGER,
    list_name    TEXT COLLATE NOCASE,
    food_name    TEXT COLLATE NOCASE,
    amount       TEXT COLLATE NOCASE,
    price        REAL,
    isle         TEXT COLLATE NOCASE,
    permanent    TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS shopping_cart_user_list ON shopping_cart(user_id, list_name);
