// Importing a ~100 MB dump through the import sheet's road (read off the GUI
// thread, one script in one transaction on the service's worker, the outcome
// back on the GUI thread), beside the SQLite shell reading the same file on
// its standard input (`sqlite3 db < dump.sql`), in one run. Each iteration
// imports into a new empty file. Counters: the dump's size, and the peak
// resident memory of the import: for the sheet's road the growth of this
// process's peak over its resident size before the run, for the shell the
// peak of its process. The dump is generated when the program starts (a few
// seconds), never at build time. The shell and GNU time must be installed
// (Debian packages `sqlite3`, `time`).

#include "common/ProcessStatus.h"
#include "common/QtBenchmarkMain.h"

#include "execution/ImportViewModel.h"

#include "database_service/DatabaseContext.h"
#include "project/CurrentDatabase.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

// PELORAX_DUMP_MB sets another size.
std::int64_t targetDumpSize()
{
    const int megabytes = qEnvironmentVariableIntValue("PELORAX_DUMP_MB");
    return std::int64_t(megabytes > 0 ? megabytes : 100) * 1000 * 1000;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A dump shaped as `sqlite3 .dump` writes one: PRAGMA, BEGIN, the tables,
// one INSERT per row, the indexes, COMMIT. Three tables of customers, orders
// and order lines, with texts, reals and integers.
const QString &dumpPath()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("dump.sql"));
        std::ofstream out(QFile::encodeName(file).constData(), std::ios::binary);
        out << "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n"
               "CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT, city TEXT, "
               "created TEXT);\n"
               "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER REFERENCES customers(id), "
               "placed TEXT, total REAL, note TEXT);\n"
               "CREATE TABLE lines(id INTEGER PRIMARY KEY, orderId INTEGER REFERENCES orders(id), "
               "product TEXT, quantity INTEGER, price REAL);\n";
        std::mt19937 engine(7);
        const auto random = [&engine] { return static_cast<unsigned>(engine()); };
        const char *cities[] = {"Lisbon", "Porto", "Turku", "Oslo", "Ghent", "Brno", "Cork", "Graz"};
        std::int64_t written = 0;
        std::int64_t customer = 0, order = 0, line = 0;
        char row[512];
        const std::int64_t target = targetDumpSize();
        while (written < target) {
            ++customer;
            int n = std::snprintf(row, sizeof row,
                                  "INSERT INTO customers VALUES(%lld,'Customer %lld','c%lld@example.com','%s',"
                                  "'2023-%02u-%02u 10:%02u:00');\n",
                                  static_cast<long long>(customer), static_cast<long long>(customer),
                                  static_cast<long long>(customer), cities[random() % 8], 1 + random() % 12,
                                  1 + random() % 28, random() % 60);
            out.write(row, n);
            written += n;
            for (int o = 0; o < 3; ++o) {
                ++order;
                n = std::snprintf(row, sizeof row,
                                  "INSERT INTO orders VALUES(%lld,%lld,'2024-%02u-%02u',%.2f,'Deliver to the "
                                  "back door, ring twice');\n",
                                  static_cast<long long>(order), static_cast<long long>(customer),
                                  1 + random() % 12, 1 + random() % 28, (random() % 100000) / 100.0);
                out.write(row, n);
                written += n;
                for (int l = 0; l < 4; ++l) {
                    ++line;
                    n = std::snprintf(row, sizeof row, "INSERT INTO lines VALUES(%lld,%lld,'Product %u',%u,%.2f);\n",
                                      static_cast<long long>(line), static_cast<long long>(order),
                                      random() % 5000, 1 + random() % 9, (random() % 10000) / 100.0);
                    out.write(row, n);
                    written += n;
                }
            }
        }
        out << "CREATE INDEX customers_city ON customers(city);\n"
               "CREATE INDEX orders_customer ON orders(customer);\n"
               "CREATE INDEX lines_order ON lines(orderId);\n"
               "CREATE INDEX lines_product ON lines(product);\n"
               "COMMIT;\n";
        return file;
    }();
    return path;
}

double dumpMegabytes()
{
    return double(QFile(dumpPath()).size()) / 1e6;
}

// A new empty database file for one iteration.
QString freshDatabase()
{
    static int count = 0;
    const QString file = folder().filePath(QStringLiteral("import-%1.sqlite").arg(++count));
    QFile::remove(file);
    QFile(file).open(QIODevice::WriteOnly); // an empty file is an empty database
    return file;
}

// Lets the peak resident size start again from the current one.
void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_ImportThroughTheSheet(benchmark::State &state)
{
    const QString dump = dumpPath();
    double peakGrowth = 0;
    // Every service object stays until the end: a registry knows a closed
    // service by its address, which a new service must not take over while
    // that notice is still on its way.
    std::vector<std::shared_ptr<DatabaseService>> services;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = freshDatabase();
        auto database = std::make_shared<Database>(std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(file), QStringLiteral("bench"), DatabaseID::create(), ConnectionConfiguration{},
            DatabaseConfiguration::defaultConfiguration(), FileMode::requiresSecurityScope));
        CurrentDatabase current;
        current.setActiveDatabase(database);
        auto registry = std::make_shared<DatabaseServiceRegistry>();
        // The file opens before the clock runs.
        services.push_back(registry->service(*database->databaseContext()));
        ImportViewModel viewModel(current, registry);
        viewModel.chooseFiles({QUrl::fromLocalFile(dump)});
        QEventLoop loop;
        QObject::connect(&viewModel, &ImportViewModel::outcomeChanged, &loop, &QEventLoop::quit);
        resetPeakResident();
        const long long before = statusKilobytes("VmRSS");
        state.ResumeTiming();

        viewModel.runImport();
        loop.exec();

        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, double(statusKilobytes("VmHWM") - before) / 1000.0);
        registry->close();
        QFile::remove(file);
        if (viewModel.errorMessage()) {
            state.SkipWithError(viewModel.errorMessage()->toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["dump_MB"] = dumpMegabytes();
    state.counters["peak_growth_MB"] = peakGrowth;
}

void BM_ImportWithTheSqliteShell(benchmark::State &state)
{
    const QByteArray dump = QFile::encodeName(dumpPath());
    const QByteArray peakFile = QFile::encodeName(folder().filePath(QStringLiteral("shell-peak.txt")));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray file = QFile::encodeName(freshDatabase());
        state.ResumeTiming();

        // GNU time reports the shell's peak: a child forked from this large
        // process would count this process's pages up to its exec.
        const pid_t child = fork();
        if (child == 0) {
            const int input = open(dump.constData(), O_RDONLY);
            dup2(input, STDIN_FILENO);
            execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.constData(), "sqlite3", "-bail",
                  file.constData(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);

        state.PauseTiming();
        QFile::remove(QFile::decodeName(file));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("sqlite3 failed (are the sqlite3 and time packages installed?)");
            break;
        }
        QFile report(QFile::decodeName(peakFile));
        if (report.open(QIODevice::ReadOnly))
            peak = std::max(peak, report.readAll().trimmed().toDouble() / 1000.0);
        state.ResumeTiming();
    }
    state.counters["dump_MB"] = dumpMegabytes();
    state.counters["peak_MB"] = peak;
}

} // namespace

BENCHMARK(BM_ImportThroughTheSheet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWithTheSqliteShell)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return runQtBenchmarks<QCoreApplication>(argc, argv);
}
