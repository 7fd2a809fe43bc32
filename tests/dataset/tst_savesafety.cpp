// Saves that must write all or nothing, and a row check that sees every change
// made elsewhere and finds its row whatever form a date was stored in.
#include "worksdatabase.h"
#include "platform/dataset/dataseterror.h"

#include <QTest>

using namespace WorksDatabase;

class tst_SaveSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    // A disk that fills in the middle of a save: the file keeps none of the
    // save, every change stays pending, and the retry writes each row once.
    void fullDiskWritesNothing_data()
    {
        QTest::addColumn<CachedDataset::SaveMode>("mode");
        QTest::newRow("plain") << CachedDataset::SaveMode::Plain;
        QTest::newRow("new record") << CachedDataset::SaveMode::NewRecord;
    }
    void fullDiskWritesNothing()
    {
        QFETCH(CachedDataset::SaveMode, mode);
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        const QString text(100, QChar(u'Ω'));
        for (int i = 0; i < 400; ++i) {
            works.append();
            works.setValue(QStringLiteral("wcardID"), 1);
            works.setValue(QStringLiteral("wDESCR"), QStringLiteral("%1 %2").arg(i).arg(text.left(95)));
        }
        works.post();
        const int pages = db.engine->query(QStringLiteral("SELECT page_count FROM pragma_page_count()")).rows.first().first().toInt();
        db.engine->executeNative(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 3));

        try {
            works.saveChanges(mode);
            QFAIL("the save went through a full disk");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::Storage);
            QVERIFY2(e.message().contains(QStringLiteral("γέμισε")), qPrintable(e.message()));
        }
        QVERIFY(!db.engine->inTransaction());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM worksDETAIL")).toInt(), 3);
        QCOMPARE(works.pendingChangeCount(), 400);

        db.engine->executeNative(QStringLiteral("PRAGMA max_page_count = 1000000"));
        const auto result = works.saveChanges(mode);
        QCOMPARE(result.failed, 0);
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM worksDETAIL")).toInt(), 403);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(DISTINCT wDESCR) FROM worksDETAIL")).toInt(), 403);
    }

    // Another workstation's change that only alters letter case is a change.
    void caseOnlyChangeIsAConflict()
    {
        Database db;
        ScriptedHandler handler;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 55.0);
        works.post();
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wDESCR = 'ΒΆΨΙΜΟ ΤΟΊΧΩΝ' WHERE wID = 1"));

        QCOMPARE(works.saveChanges().failed, 1);
        QCOMPARE(handler.seen.size(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=1")).toDouble(), 50.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wDESCR FROM worksDETAIL WHERE wID=1")).toString(),
                 QStringLiteral("ΒΆΨΙΜΟ ΤΟΊΧΩΝ"));
    }

    // A date written by another program in another form still finds its row,
    // and the date this program writes has the one stored form.
    void datesInOtherFormsFindTheirRow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("midnight with time") << "2010-09-25 00:00:00";
        QTest::newRow("T separator") << "2010-09-25T00:00:00";
        QTest::newRow("T separator with time") << "2010-09-25T10:30:00";
        QTest::newRow("fractional seconds") << "2010-09-25 10:30:00.250";
    }
    void datesInOtherFormsFindTheirRow()
    {
        QFETCH(QString, stored);
        Database db;
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wDATE = '%1' WHERE wID = 1").arg(stored));
        CachedDataset works(QStringLiteral("Works"));
        works.setEngine(db.engine.get());
        works.setStatement(QStringLiteral("select * from worksDETAIL where wID=1"));
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 51.0);
        works.post();
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=1")).toDouble(), 51.0);

        works.setValue(QStringLiteral("wDATE"), QStringLiteral("2011-01-02T00:00:00"));
        works.post();
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wDATE FROM worksDETAIL WHERE wID=1")).toString(),
                 QStringLiteral("2011-01-02"));
    }

    // An UPDATE writes the columns this user changed and nothing else: a note
    // another workstation wrote meanwhile (not part of the row check) stays.
    void updateWritesOnlyChangedColumns()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 55.0);
        works.post();
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wREM = 'από αλλού', wDATE = '2011-05-05' WHERE wID = 1"));
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE || '|' || wREM || '|' || wDATE FROM worksDETAIL WHERE wID=1")).toString(),
                 QStringLiteral("55.0|από αλλού|2011-05-05"));
    }

    // The key the database assigned never changes on a saved row; a new row
    // may be given its key.
    void counterKeyOfSavedRowIsRefused()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        QVERIFY_THROWS_EXCEPTION(DatasetError, works.setValue(QStringLiteral("wID"), 99));
        QCOMPARE(works.value(QStringLiteral("wID")).toInt(), 1);
        works.setValue(QStringLiteral("wID"), 1);   // the same value is no change
        works.cancel();
        QCOMPARE(works.pendingChangeCount(), 0);

        works.append();
        works.setValue(QStringLiteral("wID"), 50);
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Με δικό της κλειδί"));
        works.setValue(QStringLiteral("wcardID"), 1);
        works.post();
        works.setValue(QStringLiteral("wID"), 51);   // still unsaved
        works.post();
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wDESCR FROM worksDETAIL WHERE wID=51")).toString(),
                 QStringLiteral("Με δικό της κλειδί"));
    }
};

QTEST_GUILESS_MAIN(tst_SaveSafety)
#include "tst_savesafety.moc"
