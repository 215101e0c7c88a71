-- The demo database: a small shop with customers, products, orders and the
-- files attached to products. It shows foreign keys, indexes, a view, a
-- trigger, NULLs, text in several scripts and BLOBs of a few kinds. The build
-- runs this script into a fresh file and then stores the generated BLOBs
-- (a PNG image, a PDF document and raw bytes) in the "attachments" table.

PRAGMA foreign_keys = ON;

BEGIN TRANSACTION;

CREATE TABLE customers (
    id          INTEGER PRIMARY KEY,
    name        TEXT    NOT NULL,
    email       TEXT    UNIQUE,
    city        TEXT,
    country     TEXT    NOT NULL DEFAULT 'DE',
    created_at  TEXT    NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE categories (
    id        INTEGER PRIMARY KEY,
    name      TEXT NOT NULL UNIQUE,
    parent_id INTEGER REFERENCES categories (id) ON DELETE SET NULL
);

CREATE TABLE products (
    id           INTEGER PRIMARY KEY,
    sku          TEXT    NOT NULL UNIQUE,
    title        TEXT    NOT NULL,
    category_id  INTEGER REFERENCES categories (id),
    price_cents  INTEGER NOT NULL CHECK (price_cents >= 0),
    weight_kg    REAL,
    stock        INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE orders (
    id           INTEGER PRIMARY KEY,
    customer_id  INTEGER NOT NULL REFERENCES customers (id) ON DELETE CASCADE,
    ordered_at   TEXT    NOT NULL,
    shipped_at   TEXT,
    note         TEXT
);

CREATE TABLE order_items (
    order_id    INTEGER NOT NULL REFERENCES orders (id) ON DELETE CASCADE,
    product_id  INTEGER NOT NULL REFERENCES products (id),
    quantity    INTEGER NOT NULL CHECK (quantity > 0),
    unit_cents  INTEGER NOT NULL,
    PRIMARY KEY (order_id, product_id)
) WITHOUT ROWID;

CREATE TABLE attachments (
    id          INTEGER PRIMARY KEY,
    product_id  INTEGER REFERENCES products (id) ON DELETE CASCADE,
    file_name   TEXT NOT NULL,
    mime_type   TEXT,
    content     BLOB
);

CREATE TABLE stock_log (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id  INTEGER NOT NULL,
    change      INTEGER NOT NULL,
    logged_at   TEXT    NOT NULL DEFAULT (datetime('now'))
);

CREATE INDEX idx_orders_customer ON orders (customer_id);
CREATE INDEX idx_orders_shipped ON orders (shipped_at) WHERE shipped_at IS NOT NULL;
CREATE INDEX idx_products_category ON products (category_id, title);
CREATE INDEX idx_order_items_product ON order_items (product_id);

CREATE VIEW order_totals AS
    SELECT o.id AS order_id,
           c.name AS customer,
           o.ordered_at,
           SUM(i.quantity * i.unit_cents) / 100.0 AS total_eur,
           COUNT(i.product_id) AS positions
      FROM orders o
      JOIN customers c ON c.id = o.customer_id
      LEFT JOIN order_items i ON i.order_id = o.id
  GROUP BY o.id;

CREATE TRIGGER order_items_take_stock
AFTER INSERT ON order_items
BEGIN
    UPDATE products SET stock = stock - NEW.quantity WHERE id = NEW.product_id;
    INSERT INTO stock_log (product_id, change, logged_at)
         VALUES (NEW.product_id, -NEW.quantity, '2024-01-01 00:00:00');
END;

INSERT INTO customers (id, name, email, city, country, created_at) VALUES
    (1, 'Ada Lovelace',      'ada@example.org',     'London',    'GB', '2023-11-02 09:14:00'),
    (2, 'Björk Guðmundsdóttir', 'bjork@example.is', 'Reykjavík', 'IS', '2023-11-05 17:40:12'),
    (3, 'Zoë Łukasiewicz',   NULL,                  'Łódź',      'PL', '2023-12-24 08:00:00'),
    (4, '山田 太郎',          'taro@example.jp',     '東京',       'JP', '2024-01-15 12:30:45'),
    (5, 'Amélie Poulain',    'amelie@example.fr',   NULL,        'FR', '2024-02-29 23:59:59'),
    (6, 'Олег Петров',       'oleg@example.ru',     'Москва',    'RU', '2024-03-10 06:05:00'),
    (7, 'José Ñúñez 🚲',      'jose@example.es',     'Sevilla',   'ES', '2024-04-01 10:00:00');

INSERT INTO categories (id, name, parent_id) VALUES
    (1, 'Books', NULL),
    (2, 'Stationery', NULL),
    (3, 'Technical books', 1),
    (4, 'Notebooks', 2);

INSERT INTO products (id, sku, title, category_id, price_cents, weight_kg, stock) VALUES
    (1, 'BK-0001', 'SQL for Everyone',           3, 3450, 0.62, 40),
    (2, 'BK-0002', 'Die Kunst des Programmierens', 3, 8900, 1.95, 12),
    (3, 'NB-0101', 'Dotted notebook A5',         4,  990, 0.21, 150),
    (4, 'NB-0102', 'Carnet à spirale « Café »',  4, 1250, NULL, 80),
    (5, 'ST-0200', 'Fountain pen ✒',             2, 2400, 0.03, 25),
    (6, 'BK-0003', 'Большая книга SQLite',       3, 4100, 0.80, 7),
    (7, 'ST-0201', 'Pencil (unsorted)',          NULL, 120, NULL, 500);

INSERT INTO orders (id, customer_id, ordered_at, shipped_at, note) VALUES
    (1, 1, '2024-01-03 10:12:00', '2024-01-04 08:00:00', NULL),
    (2, 2, '2024-01-20 15:45:30', NULL,                  'Gift wrap, please'),
    (3, 4, '2024-02-02 09:00:00', '2024-02-05 13:20:00', '配達は午前中に'),
    (4, 1, '2024-03-11 18:30:00', NULL,                  NULL),
    (5, 6, '2024-03-12 07:15:00', '2024-03-15 11:11:11', 'Оставить у двери');

INSERT INTO order_items (order_id, product_id, quantity, unit_cents) VALUES
    (1, 1, 1, 3450),
    (1, 3, 3,  990),
    (2, 5, 1, 2400),
    (2, 4, 2, 1250),
    (3, 2, 1, 8900),
    (3, 6, 1, 4100),
    (4, 7, 12, 120),
    (5, 6, 2, 4100),
    (5, 3, 1,  990);

-- Enough rows to page through a long result and to give the statistics
-- window a file whose space is worth a chart. Generated, so the same
-- script always builds the same file.
CREATE TABLE sensor_readings (
    id          INTEGER PRIMARY KEY,
    sensor      TEXT    NOT NULL,
    taken_at    TEXT    NOT NULL,
    celsius     REAL,
    humidity    INTEGER
);
CREATE INDEX idx_readings_sensor_time ON sensor_readings (sensor, taken_at);

INSERT INTO sensor_readings (sensor, taken_at, celsius, humidity)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
SELECT 'sensor-' || printf('%02d', i % 12 + 1),
       datetime('2024-01-01 00:00:00', '+' || (i * 5) || ' minutes'),
       CASE WHEN i % 97 = 0 THEN NULL ELSE round(18.0 + ((i * 7919) % 1000) / 160.0, 2) END,
       (i * 31) % 100
  FROM n;

COMMIT;
