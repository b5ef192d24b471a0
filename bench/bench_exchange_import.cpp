// The food page of the exchange: a label1 of 2,000 food records read and
// written by the food importer (the page's text in, rows out; no browser
// engine), against its floor in the same run: a hand-written prepared INSERT
// of the same 75 columns in one transaction. Reported as a ratio; goal: at
// most 2.
#include "BenchTiming.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "core/RowWriter.h"
#include "online/ExchangeImport.h"
#include "online/ExchangeRows.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Foods = 2000;
const QString Site = QStringLiteral("https://www.example.org");

QString Label1()
{
    QString text;
    for (int i = 0; i < Foods; ++i) {
        QStringList fields{QStringLiteral("0"), QString::number(1 + i % 20), QString(), QStringLiteral("Exchange food %1").arg(i),
                           QStringLiteral("1"), QStringLiteral("cup(s)"), QStringLiteral("2"), QStringLiteral("240")};
        for (int n = 8; n <= 75; ++n) fields << QString::number(double(i % 97) + n / 10.0);
        text += fields.join(QLatin1Char('~')) + QStringLiteral("~|");
    }
    return text;
}

void BM_ExchangeFoodsAgainstPreparedInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    qv::SetProgramFolder(dir.path());
    qv::OpenDatabases();
    const qint64 lastFood = qv::Scalar(qv::ProgramDb(), "SELECT IFNULL(MAX(food_id), 0) FROM foods").toLongLong();
    const auto removeAdded = [&] { qv::Exec(qv::ProgramDb(), "DELETE FROM foods WHERE food_id > ?", {lastFood}); };
    const qv::ExchangePage page{QStringLiteral("Import Food"), QUrl(Site + QStringLiteral("/exchange/php/foods/map.php")),
                                {{QStringLiteral("label1"), Label1()}}};
    QStringList columns, marks;
    for (const QString& c : qv::ExchangeFoodColumns()) {
        columns << qv::QuoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    double importNs = 0, floorNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeAdded();
        state.ResumeTiming();
        qv::ExchangeStoreResult r;
        importNs += qv::bench::Nanoseconds([&] { r = qv::StoreExchangeFoods(qv::PlanExchangeImport(page, Site).foods); });
        if (r.stored != Foods) state.SkipWithError("not every food was added");

        // The floor: the rows as stored, written again by one prepared INSERT.
        state.PauseTiming();
        QList<QVariantList> rows;
        {
            QSqlQuery q = qv::Exec(qv::ProgramDb(), "SELECT " + columns.join(',') + " FROM foods WHERE food_id > ?", {lastFood});
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < columns.size(); ++i) row << q.value(i);
                rows << row;
            }
        }
        removeAdded();
        floorNs += qv::bench::Nanoseconds([&] {
            QSqlDatabase db = qv::ProgramDb();
            db.transaction();
            QSqlQuery f(db);
            f.prepare("INSERT INTO foods (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")");
            for (const QVariantList& row : rows) {
                for (const QVariant& v : row) f.addBindValue(v);
                f.exec();
            }
            db.commit();
        });
        state.ResumeTiming();
    }
    state.counters["ratio"] = importNs / floorNs;
    qv::CloseDatabases();
    qv::SetProgramFolder(QString());
}
BENCHMARK(BM_ExchangeFoodsAgainstPreparedInsert)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
