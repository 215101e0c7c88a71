/*
 * Writes the database file from a script, then opens it through DatabaseServiceFactory and keeps
 * both the service and its metadata service. Later SQL goes through the service's worker, and exec
 * waits for it, so its effect is in place when the call returns. Closing or dropping the service
 * leaves metadata_ set, so a test can still call the metadata service afterwards.
 */
#include "MetadataFixture.h"

#include "TestDatabaseFile.h"
#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseServiceFactory.h"
#include "database_service/DatabaseServiceLimits.h"
#include "database_service/DatabaseWorker.h"
#include "database_service/DefaultDatabaseService.h"
#include "database_service/SqliteConnection.h"

#include <QUrl>

#include <limits>

namespace {

// Sets the limit to the largest 64-bit value, so that result size does not get in a test's way.
class UnlimitedMemory : public DatabaseServiceLimits {
public:
    [[nodiscard]] std::int64_t resultSetMemorySizeLimit() const override { return std::numeric_limits<std::int64_t>::max(); }
};

} // namespace

// The order of customer 999 has no parent row, so the script must run where foreign keys are not
// enforced. The trigger leaves customers 1 and 2 with a score of 1. Only the order with total 250
// is in big_orders and orders_large. The recursive query counts from 1 to 300, giving payments 300
// blobs of 200 bytes, 60,000 bytes in all.
const char *const MetadataFixture::standardScript = R"sql(
BEGIN;
CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT NOT NULL COLLATE NOCASE,
                       email varchar(20) DEFAULT 'none' UNIQUE, score);
CREATE TABLE orders(id INTEGER PRIMARY KEY AUTOINCREMENT,
                    customer_id INTEGER NOT NULL REFERENCES Customers(id) ON DELETE CASCADE,
                    total REAL, note TEXT, amount DECIMAL(10,2));
CREATE INDEX orders_by_total ON orders(total DESC, note COLLATE NOCASE);
CREATE INDEX orders_large ON orders(customer_id) WHERE total > 100;
CREATE TABLE employees(id INTEGER PRIMARY KEY, manager_id INTEGER REFERENCES employees(id));
CREATE TABLE payments(order_id REFERENCES orders, amount BLOB);
CREATE TRIGGER orders_count AFTER INSERT ON orders
BEGIN UPDATE customers SET score = coalesce(score, 0) + 1 WHERE id = NEW.customer_id; END;
CREATE VIEW big_orders AS SELECT * FROM orders WHERE total > 100;
CREATE VIRTUAL TABLE notes USING fts5(body);
CREATE TABLE sqlite1(x);
CREATE TABLE SQLiteData(y);
CREATE TABLE "it""s"(v);
INSERT INTO customers(name, email) VALUES ('Ann', 'ann@example.com'), ('Bob', 'bob@example.com');
INSERT INTO orders(customer_id, total, note) VALUES (1, 250.0, 'big'), (2, 20.0, 'small'), (999, 5.0, 'orphan');
INSERT INTO employees VALUES (1, NULL), (2, 1);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO payments SELECT 1, randomblob(200) FROM n;
INSERT INTO notes(body) VALUES ('hello world');
INSERT INTO "it""s" VALUES (1), (2), (3), (4);
COMMIT;
)sql";

// path_ is built from dir_, which therefore has to be declared before it. Destruction runs the
// other way, so the fixture lets go of its services before the folder is removed.
MetadataFixture::MetadataFixture(const QString &script)
    : path_(dir_.filePath(QStringLiteral("fixture.db")))
{
    runSqlScript(path_, script);
    const DatabaseContext context(QUrl::fromLocalFile(path_), QStringLiteral("fixture"), DatabaseID::create(),
                                  ConnectionConfiguration(), DatabaseConfiguration(), FileMode::requiresSecurityScope);
    service_ = DatabaseServiceFactory(std::make_shared<UnlimitedMemory>()).makeDatabaseService(context);
    metadata_ = service_->metadata();
}

MetadataFixture::~MetadataFixture() = default;

void MetadataFixture::exec(const QString &sql)
{
    await(service_->worker().run([sql = sql.toStdString()](SqliteConnection &connection) { connection.exec(sql); }));
}

void MetadataFixture::closeService()
{
    service_->close();
}

// Gives up the fixture's own reference; service, exec and closeService must not be called after
// this, since they dereference service_.
void MetadataFixture::dropService()
{
    service_.reset();
}
