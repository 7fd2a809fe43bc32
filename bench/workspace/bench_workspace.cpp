// Opening a large project in the workspace: 20 000 works, 20 000 material
// entries and 10 000 labour entries, from the project's choice until every
// tab has loaded its lists (datasets, calculated fields, grids and footers).
//   reference: the same statements, translated as the engine translates them,
//              stepped through with sqlite3 itself, every column read.

#include "bench/common/measure.h"

#include "app/frmmain.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "data/xdmdatasets.h"
#include "platform/db/sqliteengine.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"
#include "workspace/uformmanagement.h"
#include "workspace/workspacestatements.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr int Works = 20000;
constexpr int Materials = 20000;
constexpr int Labour = 10000;
constexpr int Rounds = 3;
// These match the two prjID values inserted by fill(): project 1 holds every generated row and
// project 2 holds none.
constexpr int Big = 1;
constexpr int Small = 2;

QString fill()
{
    // Each recursive CTE counts i from 1 to N and inserts one row per i, all with PRJID 1. Example
    // works row for i = 3: wstatID 1 + 3 % 3 = 1, price 5 + 3/10.0 = 5.3, pieces 4, discount 15,
    // category 4.
    return QStringLiteral(
               "INSERT INTO dataPROJECTS (prjID, yID, prjCODE, prjDESCR1, clientID, pstaID) VALUES"
               " (1, 2026, '26-01-001', 'Μεγάλο έργο', 1, 2), (2, 2026, '26-01-002', 'Μικρό έργο', 1, 2);"
               "INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES (1, 1, 'Έργο', 0),"
               " (1, 2, 'Κουζίνα', 1), (1, 3, 'Μπάνιο', 1), (1, 4, 'Σαλόνι', 1), (1, 5, 'Υπνοδωμάτιο', 1);"
               "INSERT INTO dataSTUFF (stufID, stufNAME, stufSTATUS) VALUES (1, 'Τεχνίτης Α', 1), (2, 'Τεχνίτης Β', 1);"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
               " INSERT INTO worksDETAIL (wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, PRJID, DEBITTO_ID)"
               " SELECT 'Εργασία ' || i, date('2025-01-01', '+' || (i % 700) || ' days'), 1 + i % 3, 5 + (i % 500) / 10.0,"
               " 1 + i % 40, (i % 4) * 5, 1, 1 + i % 5, 1, 1 FROM n;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
               " INSERT INTO wmatDETAIL (matID, wmatDESCR, wmatCOST, wmatPCS, wmatPRICE, wmatDISCp, CTGID, PRJID, wDATE, DEBITTO_ID)"
               " SELECT NULL, 'Υλικό ' || i, 1 + (i % 300) / 10.0, 1 + i % 20, 2 + (i % 400) / 10.0, 0, 1 + i % 5, 1,"
               " date('2025-01-01', '+' || (i % 700) || ' days'), 1 FROM n;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3)"
               " INSERT INTO wstuffDETAIL (wcardID, stufID, stfLaborPays, stfwHOURS, stfwHOURSov, PRJID, wDATE)"
               " SELECT -1, 1 + i % 2, 0, 8, i % 3, 1, date('2025-01-01', '+' || (i % 700) || ' days') FROM n;")
        .arg(Works)
        .arg(Materials)
        .arg(Labour);
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void stepThrough(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), db, "prepare");
    double sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sink += double(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: sink += sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT: sink += sqlite3_column_bytes(stmt, c); sqlite3_column_text(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (sink < 0)
        std::puts("");
}

// What the workspace runs to open the big project on every tab (the whole
// structure shown).
QStringList statements()
{
    namespace S = WorkspaceStatements;
    // The same condition is passed to every statement that takes one.
    const QString all = S::branchCondition(1, true);
    return {S::structure(Big),         S::works(Big, all),        S::workCharges(Big, all), S::pendingWorks(Big, all),
            S::materialInvoices(Big), S::materialEntries(Big, all), S::materialCharges(Big), S::staff(Big),
            S::expenses(Big),          S::invoices(Big),          S::payments(Big)};
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkpath(QStringLiteral("Set/Default"));
    root.mkpath(QStringLiteral("Data"));
    const QString database = root.filePath(QStringLiteral("Data/DomoraData.mdb"));
    SchemaScript::createDatabase(database);
    SqliteEngine engine;
    ConnectionValues values;
    values.provider = QStringLiteral("SQLite");
    values.dataSource = database;
    engine.open(values);
    engine.executeNative(fill());

    // Reference: the same statements stepped through with sqlite3.
    QStringList translated;
    // Each statement is translated by the engine, so the reference runs exactly the SQL the
    // workspace would send.
    for (const QString &s : statements())
        translated << engine.translate(s);
    sqlite3 *raw = nullptr;
    // The reference uses a separate read-only connection and runs before the workspace window
    // exists.
    check(sqlite3_open_v2(database.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), raw, "open");
    const double reference = Measure::bestOf(Rounds, [&] {
        for (const QString &s : translated)
            stepThrough(raw, s);
    });
    sqlite3_close(raw);

    ScriptedPrompter prompter;   // nothing is asked: nothing is changed
    // The data module outlives the main window, whose windows refer to it.
    std::unique_ptr<TXDM> module;
    // main is declared after module, so it is destroyed first.
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("bench"));
    module = std::make_unique<TXDM>(main.context().SettingsPath, main.context().DefaultDataSource);
    TXDM &xdm = *module;
    main.setDataModule(&xdm);
    main.resize(1400, 900);
    main.show();
    registerWorkspaceWindows();
    main.openDocumentWindow(QStringLiteral("ActionProjectManagement"));
    auto *window = qobject_cast<TFormManagement *>(main.registry().windowOfCommand(QStringLiteral("ActionProjectManagement")));
    Dataset *projects = xdm.datasets().dataset(QStringLiteral("SelectProject"));
    projects->open();
    // choose moves the SelectProject cursor to the row with that prjID and then signals the
    // window.
    const auto choose = [&](int prjId) {
        projects->moveTo(projects->locate(QStringLiteral("prjID"), prjId));
        window->ProjectChosen(true);
    };
    // Before each round, outside the time, the overview tab is shown and the empty small project
    // chosen, with events processed. Each timed round then switches from another project to the
    // big one and visits every tab from Works to Payments.
    const double ours = Measure::bestOf(
        Rounds,
        [&] {
            window->Pg->setCurrentIndex(TFormManagement::Overview);
            choose(Small);
            QApplication::processEvents();
        },
        [&] {
            choose(Big);
            // This loop relies on the tab indexes from Works to Payments being consecutive.
            for (int tab = TFormManagement::Works; tab <= TFormManagement::Payments; ++tab)
                window->Pg->setCurrentIndex(tab);
        });
    // With BENCH_STEPS set, per-step milliseconds go to stderr. This runs after the timed rounds,
    // so it does not change the reported figures.
    if (qEnvironmentVariableIsSet("BENCH_STEPS")) {
        window->Pg->setCurrentIndex(TFormManagement::Overview);
        choose(Small);
        QElapsedTimer t;
        t.start();
        choose(Big);
        std::fprintf(stderr, "choose %lld\n", t.restart());
        for (int tab = TFormManagement::Works; tab <= TFormManagement::Payments; ++tab) {
            window->Pg->setCurrentIndex(tab);
            std::fprintf(stderr, "tab %d %lld\n", tab, t.restart());
        }
        CachedDataset *w = xdm.datasets().cached(QStringLiteral("WcardStuff"));
        // The staff list is timed twice: a plain close and open, then a reread.
        w->close(); t.restart(); w->open(); std::fprintf(stderr, "raw open staff %lld\n", t.restart());
        w->reread(); std::fprintf(stderr, "reread staff %lld\n", t.restart());
    }
    // WcardStuff must hold all 10 000 labour rows. Otherwise the timing measured an incomplete
    // load and is not reported.
    if (xdm.datasets().cached(QStringLiteral("WcardStuff"))->rowCount() != Labour) {
        std::fprintf(stderr, "the labour list did not load\n");
        return 1;
    }
    Measure::report("workspace open project 20k works, 20k materials, 10k labour, all tabs", ours, reference);
    return 0;
}
