/*
 * Tests the dialog shown when saving a row fails: its title, message and field table, the action
 * each button returns through UpdateErrorDialogHandler::resolve, the typed values of corrections,
 * a correction it refuses, and a real conflicting save. conflict() builds the same failure for
 * every test. clickWhenShown() queues a zero-delay timer that waits for the modal dialog,
 * optionally edits it, then clicks a button found by object name. That is how each test answers a
 * dialog that resolve() runs modally and does not return from until it closes.
 */
#include "../dataset/worksdatabase.h"
#include "platform/widgets/scriptedprompter.h"
#include "platform/widgets/updateerrordialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using Action = UpdateResolution::Action;

namespace {

// Each field entry lists a name, a caption, three values shown in table columns 1 to 3 in that
// order, and a flag that is false only for wID. wPRICE differs between its first two values,
// wDESCR between its last two, and wDATE's third value is null.
UpdateError conflict()
{
    UpdateError e;
    e.datasetName = QStringLiteral("WcardDetail");
    e.message = QStringLiteral("Η εγγραφή άλλαξε ή διαγράφηκε από άλλο χρήστη μετά την ανάγνωσή της.");
    e.change = UpdateError::Change::Modify;
    e.currentKnown = true;
    e.rowExists = true;
    e.fields = {
        {QStringLiteral("wID"), QStringLiteral("wID"), qint64(2), qint64(2), qint64(2), false},
        {QStringLiteral("wDESCR"), QStringLiteral("Περιγραφή"), QStringLiteral("Πλακόστρωση"),
         QStringLiteral("Πλακόστρωση"), QStringLiteral("Πλακάκια"), true},
        {QStringLiteral("wPRICE"), QStringLiteral("wPRICE"), 22.5, 20.0, 20.0, true},
        {QStringLiteral("wDATE"), QStringLiteral("wDATE"), QDate(2010, 9, 25), QDate(2010, 9, 25), QVariant(), true},
    };
    return e;
}

// Clicks a button of the dialog that is shown next, once it is up.
void clickWhenShown(const QString &button, const std::function<void(UpdateErrorDialog *)> &before = {})
{
    // A zero-delay timer fires once the event loop runs, which happens inside the modal dialog
    // that resolve() opens. If no UpdateErrorDialog is active yet, the function queues itself
    // again and keeps polling until one is.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<UpdateErrorDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            clickWhenShown(button, before);
            return;
        }
        // The hook runs before the click, so edits made to the table are part of what the button
        // acts on.
        if (before)
            before(dialog);
        dialog->findChild<QPushButton *>(button)->click();
    });
}

} // namespace

class tst_UpdateErrorDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void showsTheFailure()
    {
        // The dialog is built without being run, so its widgets can be read directly.
        UpdateErrorDialog dialog(conflict());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Error - WcardDetail"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("message"))->text(), conflict().message);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("fields"));
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Περιγραφή"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("Πλακάκια"));
        // 22.5 shows with the Greek decimal comma, and the date shows in day/month/year order.
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("22,5"));
        QCOMPARE(table->item(3, 2)->text(), QStringLiteral("25/09/2010"));
        QVERIFY(table->item(1, 0)->font().bold());      // changed by someone else
        QVERIFY(table->item(2, 0)->font().bold());      // changed here
        QVERIFY(!table->item(0, 0)->font().bold());
        // The first value column is editable for wPRICE but not for wID. wPRICE's second value
        // column is read-only.
        QVERIFY(!(table->item(0, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(table->item(2, 1)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(table->item(2, 2)->flags() & Qt::ItemIsEditable));
    }

    void choices_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("action");
        QTest::newRow("skip") << "skip" << int(Action::Skip);
        QTest::newRow("cancel") << "cancel" << int(Action::Cancel);
        QTest::newRow("abort") << "abort" << int(Action::Abort);
        QTest::newRow("refresh") << "refresh" << int(Action::Refresh);
        QTest::newRow("correct") << "correct" << int(Action::Correct);
    }
    void choices()
    {
        QFETCH(QString, button);
        UpdateErrorDialogHandler handler;
        clickWhenShown(button);
        const UpdateResolution r = handler.resolve(conflict());
        // QTEST compares the action against the row's "action" column; each button's object name
        // matches a row.
        QTEST(int(r.action), "action");
        QVERIFY(r.corrected.isEmpty());   // nothing was edited
    }

    void closingAborts()
    {
        UpdateErrorDialogHandler handler;
        // Closing the window, rather than pressing a button, must resolve as Abort.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QCOMPARE(handler.resolve(conflict()).action, Action::Abort);
    }

    void correctionsAreTyped()
    {
        UpdateErrorDialogHandler handler;
        clickWhenShown(QStringLiteral("correct"), [](UpdateErrorDialog *d) {
            auto *table = d->findChild<QTableWidget *>(QStringLiteral("fields"));
            // "1.234,5" uses the Greek thousands dot and decimal comma and must come back as the
            // double 1234.5. The date text must come back as a QDate.
            table->item(2, 1)->setText(QStringLiteral("1.234,5"));
            table->item(3, 1)->setText(QStringLiteral("01/10/2010"));
        });
        const UpdateResolution r = handler.resolve(conflict());
        QCOMPARE(r.action, Action::Correct);
        // Only the two edited fields appear in the corrections.
        QCOMPARE(r.corrected.size(), 2);
        QCOMPARE(r.corrected.value(QStringLiteral("wPRICE")), QVariant(1234.5));
        QCOMPARE(r.corrected.value(QStringLiteral("wDATE")), QVariant(QDate(2010, 10, 1)));
    }

    void badCorrectionKeepsTheDialogOpen()
    {
        UpdateErrorDialog dialog(conflict());
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("fields"));
        // Text that is not a number in the first value column of wPRICE makes the Correct button
        // refuse.
        table->item(2, 1)->setText(QStringLiteral("είκοσι"));
        ScriptedPrompter prompter;
        dialog.findChild<QPushButton *>(QStringLiteral("correct"))->click();
        // The prompter records one message that quotes the bad text. The dialog's result stays
        // Rejected, and the current row moves to the bad field's row.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages.first().text.contains(QStringLiteral("είκοσι")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));   // not closed by the click
        QCOMPARE(table->currentRow(), 2);
    }

    // A save whose change another workstation beat shows the dialog; the
    // user's choice to cancel the change returns the row to what was read.
    void aSaveAsksTheDialog()
    {
        WorksDatabase::Database db;
        UpdateErrorDialogHandler handler;
        CachedDataset works(QStringLiteral("WcardDetail"));
        WorksDatabase::defineWorks(works, db.engine.get());
        works.setUpdateErrorHandler(&handler);
        works.open();
        // Row 1's price is changed locally; from the checks below, 20.0 is the value that was
        // read. Meanwhile another connection changes wID 2's description in the database, so the
        // save meets a conflict.
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 22.0);
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wDESCR = 'Πλακάκια' WHERE wID = 2"));

        QString caption;
        // The title is captured while the dialog is up, before the Cancel button is clicked.
        clickWhenShown(QStringLiteral("cancel"), [&](UpdateErrorDialog *d) { caption = d->windowTitle(); });
        QCOMPARE(works.saveChanges().failed, 1);
        QCOMPARE(caption, QStringLiteral("Update Error - WcardDetail"));
        // Choosing Cancel drops the pending change and restores the price that was read. The other
        // connection's description stays in the database.
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(works.value(1, QStringLiteral("wPRICE")).toDouble(), 20.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wDESCR FROM worksDETAIL WHERE wID=2")).toString(), QStringLiteral("Πλακάκια"));
    }
};

QTEST_MAIN(tst_UpdateErrorDialog)
#include "tst_updateerrordialog.moc"
