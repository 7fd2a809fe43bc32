// Whoever re-reads, re-queries or closes a shared dataset, changes not yet
// saved are asked about first and nothing is lost on "stop".

#include "fixture.h"
#include "platform/dataset/pendingchanges.h"

#include <QTest>

using namespace Fixture;
using Answer = PendingChangesPrompter::Answer;
using Reason = PendingChangesPrompter::Reason;

namespace {

// Installs itself as the current prompter for exactly its own lifetime, records every question it
// is shown and answers from a queue. Once the queue is empty it answers Stop, so an unexpected
// extra question keeps the changes instead of dropping them.
class ScriptedQuestions : public PendingChangesPrompter {
public:
    ScriptedQuestions() { setCurrent(this); }
    // Clearing the current prompter on destruction keeps later tests from reaching a destroyed
    // object; withoutPrompterNothingIsDropped relies on current() being null again.
    ~ScriptedQuestions() override { setCurrent(nullptr); }
    QList<Answer> answers;
    QList<Question> asked;
    Answer ask(const Question &question) override
    {
        asked.append(question);
        return answers.isEmpty() ? Answer::Stop : answers.takeFirst();
    }
};

// Lets one data-driven test drive the three entry points that must ask before dropping changes.
enum class Operation { Refresh, Requery, Close };

// Defaults to Ask so the prompter is consulted. Requery switches to card 2, which holds one seeded
// work, so a completed requery leaves one row.
bool run(CachedDataset &works, Operation operation, PendingChanges pending = PendingChanges::Ask)
{
    switch (operation) {
    case Operation::Refresh: return works.reread(pending);
    case Operation::Requery: return works.requery(QStringLiteral("select * from worksDETAIL where wcardID=2"), pending);
    case Operation::Close: return works.close(pending);
    }
    // Reached only by a value outside the enum; the switch above returns for every enumerator.
    return false;
}

// The reason the prompter must be told for each operation; answers() compares it with the question
// actually asked.
Reason reasonOf(Operation operation)
{
    switch (operation) {
    case Operation::Refresh: return Reason::Refresh;
    case Operation::Requery: return Reason::Requery;
    case Operation::Close: return Reason::Close;
    }
    return Reason::Close;
}

// Builds data row names such as "refresh stop".
const char *operationName(Operation operation)
{
    switch (operation) {
    case Operation::Refresh: return "refresh";
    case Operation::Requery: return "requery";
    case Operation::Close: return "close";
    }
    return "";
}

} // namespace

// Lets QTest::addColumn and QFETCH carry Operation and Answer values.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Answer)

class tst_PendingChangesGuard : public QObject {
    Q_OBJECT

    // The first work of card 1 renamed and a new one added: two changes.
    static void makeTwoChanges(CachedDataset &works)
    {
        // Row 0 is the card-1 work 'Βάψιμο τοίχων'. Edit and post turn it into one modified row,
        // and append and post add one inserted row. The result is pendingChangeCount 2 and
        // rowCount 3, from the two seeded card-1 works plus the new one.
        works.first();
        works.edit();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Βάψιμο οροφής"));
        works.post();
        works.append();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Σοβάτισμα"));
        // The new row belongs to card 1, the card the defined statement selects.
        works.setValue(QStringLiteral("wcardID"), 1);
        works.post();
    }

private Q_SLOTS:
    // Three operations times three answers gives nine rows.
    void answers_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Answer>("answer");
        for (Operation op : {Operation::Refresh, Operation::Requery, Operation::Close}) {
            const QByteArray name = operationName(op);
            QTest::newRow(QByteArray(name + " save").constData()) << op << Answer::Save;
            QTest::newRow(QByteArray(name + " discard").constData()) << op << Answer::Discard;
            QTest::newRow(QByteArray(name + " stop").constData()) << op << Answer::Stop;
        }
    }
    void answers()
    {
        QFETCH(Operation, operation);
        QFETCH(Answer, answer);
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        makeTwoChanges(works);
        // Kept so a Stop can be checked against it; a requery that went ahead would change the
        // statement.
        const QString statement = works.statement();

        ScriptedQuestions questions;
        // Only one answer is queued: a second question would get Stop, and the size check below
        // would catch it.
        questions.answers = {answer};
        const bool done = run(works, operation);

        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().datasetName, QStringLiteral("WcardDetail"));
        QCOMPARE(questions.asked.first().changeCount, 2);
        QCOMPARE(questions.asked.first().reason, reasonOf(operation));
        QCOMPARE(done, answer != Answer::Stop);

        // Counts rows carrying either new description. Save gives 2, the rename plus the append.
        // Discard and Stop give 0, because the stored row still reads 'Βάψιμο τοίχων' and the
        // append never reached the file.
        const int stored = db.scalar(QStringLiteral("SELECT count(*) FROM worksDETAIL WHERE wDESCR IN "
                                                    "('Βάψιμο οροφής', 'Σοβάτισμα')")).toInt();
        QCOMPARE(stored, answer == Answer::Save ? 2 : 0);
        if (answer == Answer::Stop) {
            // Rows, changes and statement exactly as they were.
            QVERIFY(works.isOpen());
            QCOMPARE(works.statement(), statement);
            QCOMPARE(works.pendingChangeCount(), 2);
            QCOMPARE(works.rowCount(), 3);
            QCOMPARE(works.value(0, QStringLiteral("wDESCR")).toString(), QStringLiteral("Βάψιμο οροφής"));
        } else {
            QCOMPARE(works.hasPendingChanges(), false);
            // Only Close leaves the dataset closed; refresh and requery reopen it with the changes
            // gone.
            QCOMPARE(works.isOpen(), operation != Operation::Close);
            if (operation == Operation::Requery)
                QCOMPARE(works.rowCount(), 1);   // card 2
        }
    }

    // A caller that states the discard is not asked; neither is anyone when
    // nothing is pending.
    void notAsked_data()
    {
        // Every operation is run both with an explicit Discard and with nothing pending, six rows
        // in all.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("changed");
        for (Operation op : {Operation::Refresh, Operation::Requery, Operation::Close}) {
            const QByteArray name = operationName(op);
            QTest::newRow(QByteArray(name + " explicit discard").constData()) << op << true;
            QTest::newRow(QByteArray(name + " nothing pending").constData()) << op << false;
        }
    }
    void notAsked()
    {
        QFETCH(Operation, operation);
        QFETCH(bool, changed);
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        // Two posted changes plus an unposted price edit on row 0, so the explicit discard has to
        // drop an edit in progress as well.
        if (changed) {
            makeTwoChanges(works);
            works.first();
            works.edit();   // an edit in progress goes too
            works.setValue(QStringLiteral("wPRICE"), 99.0);
        }
        ScriptedQuestions questions;
        // With nothing pending, Ask must still not raise a question, because there is nothing to
        // ask about.
        QVERIFY(run(works, operation, changed ? PendingChanges::Discard : PendingChanges::Ask));
        QVERIFY(questions.asked.isEmpty());
        QVERIFY(!works.hasPendingChanges());
        // Still the three seeded works, so the discarded append was never written.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM worksDETAIL")).toInt(), 3);
        // After a refresh the first row shows the stored description again, which proves the
        // rename was dropped and not saved.
        if (operation == Operation::Refresh)
            QCOMPARE(works.value(0, QStringLiteral("wDESCR")).toString(), QStringLiteral("Βάψιμο τοίχων"));
    }

    // An edit not yet posted is a pending change like any other.
    void editInProgressIsAskedAbout()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        // The edit is left unposted on purpose; it alone must count as one change.
        works.edit();
        works.setValue(QStringLiteral("wPRICE"), 60.0);
        ScriptedQuestions questions;
        // The queue is empty, so the prompter answers Stop and reread returns false.
        QVERIFY(!works.reread());
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().changeCount, 1);
        // The unposted value survives the refused reread.
        QCOMPARE(works.value(0, QStringLiteral("wPRICE")).toDouble(), 60.0);
    }

    // Without anyone to ask, nothing is dropped.
    void withoutPrompterNothingIsDropped()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        makeTwoChanges(works);
        // No ScriptedQuestions is alive here, so every operation below finds no one to ask. Each
        // one returns false and keeps the two changes.
        QCOMPARE(PendingChangesPrompter::current(), nullptr);
        QVERIFY(!works.close());
        QVERIFY(!works.reread());
        // A statement that matches no rows, so a requery that went ahead would leave an empty
        // dataset.
        QVERIFY(!works.requery(QStringLiteral("select * from worksDETAIL where 0=1")));
        QVERIFY(works.isOpen());
        QCOMPARE(works.pendingChangeCount(), 2);
    }

    // "Save" whose change the database refuses (another workstation deleted
    // the row): the change stays, and so do the rows.
    void refusedSaveKeepsEverything()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        // It holds no answers, so it answers Skip and the failed change stays pending.
        ScriptedHandler errors;   // skips: the change stays pending
        works.setUpdateErrorHandler(&errors);
        works.open();
        works.first();
        works.edit();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Βάψιμο οροφής"));
        works.post();
        // The other connection deletes the edited row, so saving the rename finds no row and
        // fails.
        db.other->execute(QStringLiteral("DELETE FROM worksDETAIL WHERE wDESCR = 'Βάψιμο τοίχων'"));

        ScriptedQuestions questions;
        questions.answers = {Answer::Save};
        // Save is chosen but the save fails, so the requery does not go ahead and returns false.
        QVERIFY(!works.requery(QStringLiteral("select * from worksDETAIL where wcardID=2")));
        QCOMPARE(errors.seen.size(), 1);
        QCOMPARE(works.pendingChangeCount(), 1);
        QCOMPARE(works.value(0, QStringLiteral("wDESCR")).toString(), QStringLiteral("Βάψιμο οροφής"));
        // Still the statement set by defineWorks, including its double space.
        QCOMPARE(works.statement(), QStringLiteral("select  * from worksDETAIL where wcardID=1"));
    }

    // The guard alone answers without dropping: a "discard" leaves the
    // changes in place until the caller drops the rows.
    void askingAloneDropsNothing()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        makeTwoChanges(works);
        ScriptedQuestions questions;
        questions.answers = {Answer::Discard, Answer::Stop};
        // Discard lets the caller go on (true), yet the guard drops nothing itself.
        QVERIFY(works.askAboutPendingChanges(Reason::Close));
        QCOMPARE(works.pendingChangeCount(), 2);
        // The second queued answer is Stop, which gives false.
        QVERIFY(!works.askAboutPendingChanges(Reason::Close));
        QCOMPARE(works.pendingChangeCount(), 2);
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(tst_PendingChangesGuard)
#include "tst_pendingchangesguard.moc"
