// The data module's datasets over a real database file made with the schema:
// every initial statement opens, new records get their first values and year
// codes, the staff rates are derived on posting, calculated and lookup fields
// fill, display formats follow the settings, and saves are announced.

#include "data/connectionengine.h"
#include "data/schemascript.h"
#include "data/xdmdatasets.h"
#include "platform/db/sqliteengine.h"
#include "platform/format/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers every failed change with "skip" and remembers what it was shown.
class SkippingHandler : public UpdateErrorHandler {
public:
    // Every error resolve() received, in order; init() clears it so each test counts only its own
    // conflicts.
    QList<UpdateError> seen;
    // Each failed change is answered with Skip and an empty second part;
    // worksFoundWithoutTheirDate expects such a change to stay pending.
    UpdateResolution resolve(const UpdateError &error) override
    {
        seen << error;
        return {UpdateResolution::Action::Skip, {}};
    }
};

// One call of services.notify, kept in order in notices so tests can check header, text, duration
// and placement.
struct Notice {
    QString header;
    QString text;
    int duration;
    int placement;
};

} // namespace

class TestXdmDatasets : public QObject {
    Q_OBJECT

    const QLocale greek{QLocale::Greek, QLocale::Greece};
    // Holds the schema file built once in initTestCase; each test works on a copy.
    QTemporaryDir templateDir;
    // Recreated in init() and removed last in cleanup(), after the engines that had its file open.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SqliteEngine> engine;
    // scalar() reads through this connection, so its checks read the file rather than the
    // datasets' rows.
    std::unique_ptr<Engine> other; // another workstation on the same file
    // The fixed time drives the generated codes and texts: 2010-09-25 gives the "10-09-" prefix,
    // and 14:30:15.123 gives "0925 143015123" in the new material's description.
    FixedClock clock{QDateTime(QDate(2010, 9, 25), QTime(14, 30, 15, 123))};
    SkippingHandler updateErrors;
    QList<Notice> notices;
    std::unique_ptr<XdmDatasets> xdm;

    // Returns an invalid QVariant when the statement yields no rows, and the first column of the
    // first row otherwise.
    QVariant scalar(const QString &sql) const
    {
        const ResultSet rs = other->query(sql);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }

    // qFatal ends the whole run, not just the test, when the name is not a cached dataset.
    CachedDataset &opened(const QString &name)
    {
        CachedDataset *d = xdm->cached(name);
        if (!d)
            qFatal("no cached dataset %s", qPrintable(name));
        d->open();
        return *d;
    }

private Q_SLOTS:
    // The schema is applied once; each test works on a fresh copy of the file.
    void initTestCase()
    {
        // Set before any dataset exists, so default locale lookups in the tested code see Greek
        // too.
        QLocale::setDefault(greek);
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        values.dataSource = templateDir.filePath(QStringLiteral("DomoraData.mdb"));
        SqliteEngine creator;
        creator.create(values);
        // One transaction holds the tables and the seed rows; year 2010 starts with PRGCOUNT 6 and
        // CUSCOUNT 999, so the next project is number 7 and the next customer 1000.
        creator.executeNative(QStringLiteral("BEGIN;") + SchemaScript::tables() + QStringLiteral(
            "INSERT INTO TAB_Years (yID, yDESCR, PRGCOUNT, CUSCOUNT) VALUES (2010, '2010', 6, 999);"
            "INSERT INTO TAB_matGROUPS (matGroupID, matGroupDESCR) VALUES (4, 'Πλακάκια'), (9, 'Χρώματα');"
            "INSERT INTO TAB_StufStatus (ID, DESCRIPTION) VALUES (1, 'Ενεργός'), (2, 'Αποχώρησε');"
            "INSERT INTO dataSTUFF (stufID, stufNAME, stufSTATUS) VALUES (1, 'Παπαδόπουλος', 1), (2, 'Νικολάου', 2);"
            "INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES (3, 1, 'Κουζίνα', 0), (3, 2, 'Μπάνιο', 0);"
            "INSERT INTO worksDETAIL (wID, wDESCR, wDATE, wPRICE, wPCS, wDISCp, CTGID, PRJID) VALUES "
            "  (1, 'Βάψιμο', '2010-09-25', 50.0, 3.0, 10.0, 1, 3), (2, 'Σοβάς', '2010-09-26', 20.0, 2.0, NULL, 2, 3);"
            "INSERT INTO wstuffDETAIL (stfwID, wcardID, stufID, stfwHOURS, PRJID) VALUES (1, -1, 1, 8, 3), (2, -1, 2, 4, 3);"
            "COMMIT;"));
        // Closed before any test copies the file.
        creator.close();
    }

    void init()
    {
        // A fresh directory per test keeps one test's saved rows out of the next.
        dir = std::make_unique<QTemporaryDir>();
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        values.dataSource = dir->filePath(QStringLiteral("DomoraData.mdb"));
        values.timeoutSeconds = 1;
        // A failed copy aborts this test before any engine opens.
        QVERIFY(QFile::copy(templateDir.filePath(QStringLiteral("DomoraData.mdb")), values.dataSource));
        engine = std::make_unique<SqliteEngine>();
        engine->open(values);
        // Made by provider name as a second connection, separate from the engine the datasets use.
        other = createEngine(values.provider);
        other->open(values);

        notices.clear();
        updateErrors.seen.clear();
        // Reset because yearWithoutRowCountsFromOne moves the clock to 2011.
        clock.set(QDateTime(QDate(2010, 9, 25), QTime(14, 30, 15, 123)));
        XdmDatasets::Services services;
        services.clock = &clock;
        services.locale = greek;
        services.updateErrors = &updateErrors;
        services.notify = [this](const QString &header, const QString &text, int duration, int placement) {
            notices << Notice{header, text, duration, placement};
        };
        // The module gets raw pointers to engine, clock and handler, so cleanup() destroys it
        // before them.
        xdm = std::make_unique<XdmDatasets>(engine.get(), XdmSettings(), services);
    }

    void cleanup()
    {
        // Reverse order of use: module, then connections, then the directory holding the file.
        xdm.reset();
        other.reset();
        engine.reset();
        dir.reset();
    }

    // Each dataset with a statement of its own opens on the schema, and the
    // database returns each data field with the type the catalogue gives it.
    void everyInitialStatementOpens()
    {
        for (const XdmCatalogue::DatasetDefinition &definition : XdmCatalogue::datasets()) {
            // Catalogue entries without a statement of their own are skipped.
            if (definition.statement.isEmpty())
                continue;
            Dataset *d = xdm->dataset(definition.name);
            try {
                d->open();
            } catch (const std::exception &e) {
                // QFAIL returns from the test, so one failing dataset stops the loop.
                QFAIL(qPrintable(definition.name + ": " + QString::fromUtf8(e.what())));
            }
            // Runs the same statement directly to get the column types the database reports.
            const ResultSet rs = engine->query(definition.statement);
            for (const XdmCatalogue::CatalogueField &f : definition.fields) {
                // Only data fields are columns; other field kinds are not in the result.
                if (f.kind != FieldKind::Data)
                    continue;
                const int column = rs.columnIndex(f.name);
                QVERIFY2(column >= 0, qPrintable(definition.name + "." + f.name));
                const ColumnType returned = rs.columns.at(column).type;
                QVERIFY2(returned == f.type,
                         qPrintable(QStringLiteral("%1.%2: %3 against %4")
                                        .arg(definition.name, f.name)
                                        .arg(int(returned))
                                        .arg(int(f.type))));
            }
            // Closed on each pass so the next dataset opens alone.
            d->close();
        }
    }

    // Changes go to the table the catalogue names; lists that are only read
    // refuse edits.
    void saveTablesFollowTheStatements()
    {
        for (const XdmCatalogue::DatasetDefinition &definition : XdmCatalogue::datasets()) {
            CachedDataset *d = xdm->cached(definition.name);
            // Names that are not cached datasets, such as the qLaborData query, give null and are
            // skipped.
            if (!d)
                continue;
            // A dataset is read-only exactly when its definition is not saved.
            QVERIFY2(d->isReadOnly() == !definition.isSaved(), qPrintable(definition.name));
            if (definition.isSaved())
                QCOMPARE(d->saveTable().toCaseFolded(), definition.table.toCaseFolded());
        }
    }

    void newProjectTakesTheYearsNextCode()
    {
        CachedDataset &projects = opened("DProjects");
        projects.append();
        // Year 2010 gives "10", the clock's month gives "09", and PRGCOUNT 6 plus one gives "007".
        QCOMPARE(projects.value("prjCODE").toString(), "10-09-007");
        QCOMPARE(projects.value("prjREM").toString(), "Κωδικός έργου 10-09-007");
        QCOMPARE(projects.value("yID").toInt(), 2010);
        QCOMPARE(projects.value("mID").toInt(), 9);
        // The number is stored when the record is made, saved or not.
        QCOMPARE(scalar("SELECT PRGCOUNT FROM TAB_Years WHERE yID=2010").toInt(), 7);
        // Cancelling does not give the number back: the next record takes 008.
        projects.cancel();
        projects.append();
        QCOMPARE(projects.value("prjCODE").toString(), "10-09-008");

        // Saving fills the description with the default "Νέο έργο".
        xdm->saveChanges(&projects, CachedDataset::SaveMode::NewRecord);
        QCOMPARE(scalar("SELECT prjDESCR1 FROM dataPROJECTS WHERE prjCODE='10-09-008'").toString(), "Νέο έργο");
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().header, "Ενημέρωση DProjects");
        QCOMPARE(notices.first().text, " Οι αλλαγές αποθηκεύθηκαν... ");
        QCOMPARE(notices.first().duration, 800);
        QCOMPARE(notices.first().placement, 2);
    }

    void thousandthCustomerCodeInFull()
    {
        // CUSCOUNT 999 plus one gives 1000, which is written with all four digits.
        CachedDataset &customers = opened("DClients");
        customers.append();
        QCOMPARE(customers.value("clientCOD").toString(), "Π-10-09-1000");
        QCOMPARE(customers.value("clinetNAME").toString(), "Νέα εγγραφή 10-09-1000");
        QCOMPARE(scalar("SELECT CUSCOUNT FROM TAB_Years WHERE yID=2010").toInt(), 1000);
    }

    // A year without its row in the years table numbers every record 001 and
    // stores nothing.
    void yearWithoutRowCountsFromOne()
    {
        // No TAB_Years row exists for 2011.
        clock.set(QDateTime(QDate(2011, 1, 2), QTime(8, 0)));
        QCOMPARE(xdm->nextYearCounter(RecordDefaults::YearCounter::Projects), 1);
        // Calling twice gives 1 both times, since nothing is stored for the year.
        QCOMPARE(xdm->nextYearCounter(RecordDefaults::YearCounter::Projects), 1);
        CachedDataset &projects = opened("DProjects");
        projects.append();
        QCOMPARE(projects.value("prjCODE").toString(), "11-01-001");
        // Only the 2010 row remains, so appending made no row for 2011.
        QCOMPARE(scalar("SELECT COUNT(*) FROM TAB_Years").toInt(), 1);
    }

    void staffRatesDerivedOnPosting()
    {
        CachedDataset &staff = opened("DStuff");
        staff.append();
        staff.setValue("stufDayCost", 80.0);
        staff.setValue("stufDailyPay", 60.0);
        // With the default hours per day, 80 / 8 = 10 per hour cost and 60 / 8 = 7.5 per hour pay.
        staff.post();
        QCOMPARE(staff.value("stufHCOST").toDouble(), 10.0);
        QCOMPARE(staff.value("stufHourlyPay").toDouble(), 7.5);

        staff.edit();
        // With zero hours per day the rates keep their earlier values rather than becoming 100 /
        // 0.
        staff.setValue("stufHoursPerDay", 0.0);
        staff.setValue("stufDayCost", 100.0);
        staff.post();
        QCOMPARE(staff.value("stufHCOST").toDouble(), 10.0);
        QCOMPARE(staff.value("stufHourlyPay").toDouble(), 7.5);

        xdm->saveChanges(&staff);
        // The saved row has the new day cost but the unchanged hourly pay.
        QCOMPARE(scalar("SELECT stufHourlyPay FROM dataSTUFF WHERE stufDayCost=100").toDouble(), 7.5);
    }

    void materialTakesTheSelectedGroup()
    {
        CachedDataset &materials = opened("DMaterials");
        materials.append();
        // With no group list open, the group is 0.
        QCOMPARE(materials.value("matGroupID"), QVariant(0)); // no group list open
        QCOMPARE(materials.value("matDESCR").toString(), "Νέο Υλικό 0925 143015123- Γράψε την περιγραφή");
        materials.cancel();

        // Opening the groups list and moving to group 9 makes that row the current group for new
        // materials.
        CachedDataset &groups = opened("MatGroups");
        groups.moveTo(groups.locate("matGroupID", 9));
        materials.append();
        QCOMPARE(materials.value("matGroupID").toInt(), 9);
    }

    void calculatedAndLookupFields()
    {
        // The category list is opened first so the CtgDescr lookup has rows to search.
        opened("SelProjectCtg");
        CachedDataset &works = *xdm->cached("WcardDetail");
        // The statement is replaced before opening, limiting the rows to project 3.
        works.setStatement("select  * from worksDETAIL where PRJID=3 ORDER BY wID");
        works.open();
        QCOMPARE(works.rowCount(), 2);
        // Row 0 is 50 × 3 = 150, less 10% = 135.
        QCOMPARE(works.value(0, "MyDebit").toDouble(), 135.0);
        QCOMPARE(works.value(0, "CtgDescr").toString(), "Κουζίνα");
        // Row 1 has an amount of 20 × 2 = 40 but no debit, since wDISCp is NULL.
        QCOMPARE(works.value(1, "MyAmount").toDouble(), 40.0);
        QVERIFY(!works.value(1, "MyDebit").isValid()); // no discount given

        works.moveTo(1);
        works.edit();
        works.setValue("wDISCp", 50.0);
        works.post();
        // Posting recalculates the debit: 40 less 50% = 20.
        QCOMPARE(works.value(1, "MyDebit").toDouble(), 20.0);
    }

    // The labour list shows the names of active staff only.
    void staffNameOnlyForActiveStaff()
    {
        // The staff lookup list; staff 2 has status 2 and is not in it.
        opened("LookUpStuff");
        CachedDataset &hours = *xdm->cached("WcardStuff");
        hours.setStatement("select  *  from wstuffDETAIL where PRJID=3 ORDER BY stfwID");
        hours.open();
        QCOMPARE(hours.value(0, "StuffName").toString(), "Παπαδόπουλος");
        QVERIFY(!hours.value(1, "StuffName").isValid());
    }

    void displayFormatsFollowTheSettings()
    {
        CachedDataset &works = opened("WcardDetail");
        // Reads the display format of the named field.
        const auto patternOf = [](const Dataset &d, const char *field) {
            return d.field(d.fieldIndex(field)).displayFormat;
        };
        // With default settings, percentages, floating values, dates and integer fields each get
        // their own pattern; integers get none.
        QCOMPARE(patternOf(works, "wDISCp"), "#,.##%");
        QCOMPARE(patternOf(works, "MyDebit"), "0,.00;(-0,.00);#,.##");
        QCOMPARE(patternOf(works, "wDATE"), "dd/mm/yyyy");
        QCOMPARE(patternOf(works, "wID"), "");
        QCOMPARE(patternOf(opened("Years"), "PRGCOUNT"), "");

        XdmSettings changed;
        changed.formats.floating = "0.0";
        // New settings take effect after the dataset is reopened.
        xdm->setSettings(changed);
        works.close();
        works.open();
        QCOMPARE(patternOf(works, "MyDebit"), "0.0");
    }

    void savesAreAnnouncedWhenSoSet()
    {
        CachedDataset &zones = opened("Zones");
        // Nothing is pending, so no notice is sent.
        xdm->saveChanges(&zones); // nothing pending: silent
        QCOMPARE(notices.size(), 0);

        zones.append();
        zones.setValue("zDESCR", "Βόρεια");
        xdm->saveChanges(&zones);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().header, "Ενημέρωση Zones");

        CachedDataset &statuses = opened("StufStatus");
        statuses.append();
        statuses.setValue("ID", 3);
        xdm->saveChanges(&statuses);
        // Staff status saves send no notice even with announcements on.
        QCOMPARE(notices.size(), 1); // staff statuses save silently

        XdmSettings quiet;
        // With announcements off the zone save is silent but still written, giving two TAB_Zones
        // rows.
        quiet.showMessageAfterPost = false;
        xdm->setSettings(quiet);
        zones.append();
        zones.setValue("zDESCR", "Νότια");
        xdm->saveChanges(&zones);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM TAB_Zones").toInt(), 2);
    }

    // The works list does not use the date to find its row: a date changed at
    // another workstation does not stop a change of the description, while a
    // changed price does, and the change stays pending.
    void worksFoundWithoutTheirDate()
    {
        CachedDataset &works = *xdm->cached("WcardDetail");
        works.setStatement("select  * from worksDETAIL where PRJID=3 ORDER BY wID");
        works.open();

        // The second connection changes row 1's date behind the dataset's back.
        other->execute("UPDATE worksDETAIL SET wDATE='2010-10-01' WHERE wID=1");
        works.moveTo(0);
        works.edit();
        works.setValue("wDESCR", "Βάψιμο οροφής");
        works.post();
        xdm->saveChanges(&works);
        QCOMPARE(scalar("SELECT wDESCR FROM worksDETAIL WHERE wID=1").toString(), "Βάψιμο οροφής");
        // The description was saved despite the date change, and no conflict was reported.
        QCOMPARE(updateErrors.seen.size(), 0);

        // A changed price on row 2 does stop the next save.
        other->execute("UPDATE worksDETAIL SET wPRICE=99 WHERE wID=2");
        works.moveTo(1);
        works.edit();
        works.setValue("wDESCR", "Σοβάς εξωτερικός");
        works.post();
        xdm->saveChanges(&works);
        QCOMPARE(updateErrors.seen.size(), 1);
        QCOMPARE(updateErrors.seen.first().datasetName, "WcardDetail");
        QCOMPARE(xdm->pendingChangeCount(&works), 1);
        // The handler skipped the change: one error for WcardDetail, one change still pending, and
        // the old description kept in the file.
        QCOMPARE(scalar("SELECT wDESCR FROM worksDETAIL WHERE wID=2").toString(), "Σοβάς");
    }

    void readOnlyListsRefuseEdits()
    {
        CachedDataset &active = opened("LookUpStuff");
        QVERIFY(active.isReadOnly());
        // Appending to the read-only list throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, active.append());
        QVERIFY(!xdm->cached("DStuff")->isReadOnly());
    }

    void operationsOnClosedOrMissingDatasets()
    {
        CachedDataset *projects = xdm->cached("DProjects");
        QVERIFY(!projects->isOpen());
        // A closed dataset reports no pending changes, sends nothing on save, and accepts cancel.
        QCOMPARE(xdm->pendingChangeCount(projects), 0);
        QCOMPARE(xdm->saveChanges(projects).sent, 0);
        xdm->cancelChanges(projects);
        QCOMPARE(xdm->pendingChangeCount(nullptr), 0);
        // qLaborData is a query, not a cached dataset.
        QCOMPARE(xdm->cached("qLaborData"), nullptr);
        QVERIFY(xdm->query("qLaborData"));
        QCOMPARE(notices.size(), 0);
    }

    // The report data module's totals take the catalogue's fields, formulas
    // and the report variant of the display formats.
    void reportTotalsConfiguredFromTheCatalogue()
    {
        DirectQuery totals("ProjectTotal_");
        totals.setEngine(engine.get());
        // The query gets its fields, formulas and display formats from the catalogue entry of the
        // same name.
        xdm->configure(totals, *XdmCatalogue::find("ProjectTotal_"));
        totals.open(); // the saved query over the empty ledgers
        totals.close();
        // ProjectCost 500 is MatCost 300 plus stuffCOST 200, with the NULL expense adding nothing,
        // and stuffCostPcnt 40 is 200 of those 500.
        totals.setStatement("SELECT 2010 AS yID, 1 AS prjID, '10-09-001' AS prjCODE, 'Κουζίνα' AS prjDESCR1, "
                            "1 AS clientID, 'Πελάτης' AS clientNAME, 300.0 AS MatCost, 200.0 AS stuffCOST, "
                            "NULL AS expCOST, 0.0 AS MatCharge, 0.0 AS worksCHARGE, 0.0 AS BUJETCHARGE, "
                            "1000.0 AS prjCHARGE");
        totals.open();
        QCOMPARE(totals.value(0, "ProjectCost").toDouble(), 500.0);
        QCOMPARE(totals.value(0, "GrossProfitPcnt").toDouble(), 50.0);
        QCOMPARE(totals.value(0, "stuffCostPcnt").toDouble(), 40.0);
        // The report variant shows two optional decimals, where the screen pattern shows "0,.00".
        QCOMPARE(totals.field(totals.fieldIndex("MatCost")).displayFormat, "0,.##;(-0,.##);#,.##");
        QCOMPARE(totals.field(totals.fieldIndex("GrossProfitPcnt")).displayFormat, "#,.##%");
        QCOMPARE(totals.field(totals.fieldIndex("prjCODE")).displayFormat, "");
    }

    // Over the module's connection the datasets open it on their first
    // statement and follow it when it is replaced.
    void datasetsFollowTheModulesConnection()
    {
        const QString file = engine->dataSource();
        std::unique_ptr<Engine> connection;
        int opened = 0;
        // The first lambda opens a connection on demand and counts each opening; the second
        // returns the current connection, or null when there is none.
        ConnectionEngine viaModule(
            [&]() -> Engine & {
                if (!connection) {
                    ConnectionValues values;
                    values.provider = QStringLiteral("SQLite");
                    values.dataSource = file;
                    connection = createEngine(values.provider);
                    connection->open(values);
                    ++opened;
                }
                return *connection;
            },
            [&]() { return connection.get(); });
        // Services are given in order: clock, locale, error handler, and an empty notify.
        XdmDatasets datasets(&viaModule, XdmSettings(), {&clock, greek, &updateErrors, {}});
        // Building the module does not connect.
        QVERIFY(!viaModule.isOpen());

        CachedDataset &zones = *datasets.cached("Zones");
        zones.open();
        // The first open made the one connection.
        QCOMPARE(opened, 1);
        zones.append();
        zones.setValue("zDESCR", "Κέντρο");
        datasets.saveChanges(&zones);
        QCOMPARE(scalar("SELECT zDESCR FROM TAB_Zones").toString(), "Κέντρο");

        // Closing the cached datasets and dropping the connection leaves the module without one.
        datasets.closeCachedDatasets(); // reconnecting
        connection.reset();
        QVERIFY(!viaModule.isOpen());
        zones.open();
        // Reopening connects a second time and still finds the saved zone.
        QCOMPARE(opened, 2);
        QCOMPARE(zones.rowCount(), 1);
    }

    void closingCachedDatasetsLeavesQueriesAlone()
    {
        CachedDataset &zones = opened("Zones");
        // A direct query by name, set to its own statement and opened beside the cached dataset.
        DirectQuery *pays = xdm->query("Z_PAYS");
        pays->setStatement("SELECT projPAYS.prjID, Sum(-[payAMMOUNT]) AS MYVALUE FROM projPAYS GROUP BY projPAYS.prjID");
        pays->open();
        // Only cached datasets are closed; the query stays open.
        xdm->closeCachedDatasets();
        QVERIFY(!zones.isOpen());
        QVERIFY(pays->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestXdmDatasets)
#include "tst_xdmdatasets.moc"
