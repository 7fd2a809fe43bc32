// Time to compute a pivot of 1 000 000 rows (two row fields, one column
// field, two sums) against SQLite computing the same GROUP BY in the same run,
// and against pandas' pivot_table when python3-pandas is installed.

#include "platform/pivot/engine/pivotengine.h"

#include "../common/measure.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 1000000;
constexpr int Runs = 3;

struct Data {
    std::vector<int> project, staff, month;
    std::vector<double> cost, pay;
};

Data generate()
{
    // The fixed seed of 1 gives the same rows on every run. Projects are 0–199, staff 0–39, months
    // 0–11. Costs are bounded(100000) / 100, so 0.00–999.99; pay is 0.00–499.99.
    QRandomGenerator rng(1);
    Data d;
    for (auto *v : {&d.project, &d.staff, &d.month})
        v->resize(Rows);
    d.cost.resize(Rows);
    d.pay.resize(Rows);
    for (int i = 0; i < Rows; ++i) {
        d.project[i] = int(rng.bounded(200));
        d.staff[i] = int(rng.bounded(40));
        d.month[i] = int(rng.bounded(12));
        d.cost[i] = double(rng.bounded(100000)) / 100.0;
        d.pay[i] = double(rng.bounded(50000)) / 100.0;
    }
    return d;
}

// Project numbers are zero-padded to three digits (7 → "Έργο 007"). Months use m + 1 padded to two
// digits (0 → "(01) μήνας"). As a result, the text order of the labels follows the numeric order.
QString projectName(int i) { return u"Έργο %1"_s.arg(i, 3, 10, QChar(u'0')); }
QString monthLabel(int m) { return u"(%1) μήνας"_s.arg(m + 1, 2, 10, QChar(u'0')); }

double bestOf(const std::function<void()> &run)
{
    return Measure::bestOf(Runs, run);
}

using Measure::report;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Data d = generate();

    // The pivot's rows: distinct values once, an index per row.
    PivotSource source;
    // The label at position i belongs to code i, so each row's code is an index into values.
    auto coded = [&](const QString &name, const std::vector<int> &codes, int distinct, auto label) {
        QVector<QVariant> values;
        for (int i = 0; i < distinct; ++i) values.append(label(i));
        source.addCodedColumn(name, values, codes);
    };
    coded(u"project"_s, d.project, 200, projectName);
    coded(u"staff"_s, d.staff, 40, [](int i) { return QVariant(i); });
    coded(u"month"_s, d.month, 12, monthLabel);
    // Amounts are not deduplicated: row i gets code i, so each amount column holds 1 000 000
    // values.
    auto realColumn = [&](const QString &name, const std::vector<double> &values) {
        // Amounts are mostly distinct: one entry per row.
        QVector<QVariant> distinct;
        distinct.reserve(Rows);
        std::vector<int> codes(Rows);
        for (int i = 0; i < Rows; ++i) { distinct.append(values[i]); codes[i] = i; }
        source.addCodedColumn(name, distinct, codes);
    };
    realColumn(u"cost"_s, d.cost);
    realColumn(u"pay"_s, d.pay);

    PivotLayout layout;
    // The layout first takes the source's fields, then places two row fields, one column field and
    // two data fields.
    layout.syncWithSource(source);
    layout.moveField(u"project"_s, PivotArea::Row);
    layout.moveField(u"staff"_s, PivotArea::Row);
    layout.moveField(u"month"_s, PivotArea::Column);
    layout.moveField(u"cost"_s, PivotArea::Data);
    layout.moveField(u"pay"_s, PivotArea::Data);

    // check collects a value from every run. The `check == -1` test at each return gives it a use,
    // so the computed results are not discarded.
    double check = 0;
    const double ours = bestOf([&] {
        const PivotResult r = PivotEngine::compute(source, layout);
        check += r.summary(0, 0, 0).toDouble();
    });

    // SQLite: the same rows in a table, the same GROUP BY.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    // BEGIN is sent together with CREATE TABLE, so the million inserts form one transaction,
    // committed after the statement is finalized. Filling the table is not timed.
    sqlite3_exec(db, "CREATE TABLE t (project TEXT, staff INTEGER, month TEXT, cost REAL, pay REAL); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?,?,?,?,?)", -1, &insert, nullptr);
    QList<QByteArray> projects, months;
    for (int i = 0; i < 200; ++i) projects.append(projectName(i).toUtf8());
    for (int i = 0; i < 12; ++i) months.append(monthLabel(i).toUtf8());
    for (int i = 0; i < Rows; ++i) {
        // The label byte arrays in projects and months live until after the loop, so SQLITE_STATIC
        // can point at them.
        sqlite3_bind_text(insert, 1, projects[d.project[i]].constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, d.staff[i]);
        sqlite3_bind_text(insert, 3, months[d.month[i]].constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, d.cost[i]);
        sqlite3_bind_double(insert, 5, d.pay[i]);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Preparing the statement happens inside the timed lambda, so each round includes it.
    const double sqlite = bestOf([&] {
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(db, "SELECT project, staff, month, SUM(cost), SUM(pay) FROM t GROUP BY project, staff, month",
                           -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW)
            check += sqlite3_column_double(q, 3);
        sqlite3_finalize(q);
    });
    sqlite3_close(db);
    report("pivot_1m_rows_vs_sqlite_group_by", ours, sqlite);

    // pandas, when installed: the same table, timed inside python.
    QProcess probe;
    // `python3 -c "import pandas"` exits with a nonzero status when the import fails. The probe
    // waits at most 60 s.
    probe.start(u"python3"_s, {u"-c"_s, u"import pandas"_s});
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        std::printf("pivot_1m_rows_vs_pandas: skipped (python3-pandas is not installed)\n");
        return check == -1 ? 1 : 0;
    }
    QTemporaryDir dir;
    QFile csv(dir.filePath(u"rows.csv"_s));
    csv.open(QIODevice::WriteOnly);
    QTextStream out(&csv);
    out << "project,staff,month,cost,pay\n";
    // The CSV holds the raw codes, not the labels: month is written as 0–11 and project as 0–199.
    for (int i = 0; i < Rows; ++i)
        out << d.project[i] << ',' << d.staff[i] << ',' << d.month[i] << ',' << d.cost[i] << ',' << d.pay[i] << '\n';
    out.flush();
    csv.close();
    // The script loads the CSV once and then times only pivot_table, in milliseconds, keeping the
    // best of three. margins=True also computes the totals.
    const QString script = uR"(import sys, time, pandas as pd
df = pd.read_csv(sys.argv[1])
best = 1e300
for _ in range(3):
    t = time.perf_counter()
    pd.pivot_table(df, index=['project', 'staff'], columns='month', values=['cost', 'pay'], aggfunc='sum', margins=True)
    best = min(best, (time.perf_counter() - t) * 1000)
print(best)
)"_s;
    QProcess py;
    py.start(u"python3"_s, {u"-c"_s, script, csv.fileName()});
    py.waitForFinished(600000);
    // Output that isn't a number converts to 0, which sends it to the failure branch along with
    // stderr's text.
    const double pandas = QString::fromUtf8(py.readAllStandardOutput()).trimmed().toDouble();
    if (pandas > 0)
        report("pivot_1m_rows_vs_pandas_pivot_table", ours, pandas);
    else
        std::printf("pivot_1m_rows_vs_pandas: failed (%s)\n", py.readAllStandardError().constData());
    return check == -1 ? 1 : 0;
}
