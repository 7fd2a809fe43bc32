// The template window and the projects window over a small firm: the node
// counter and its question, the structure commands with their numbering,
// rooms, the delete refusals and confirmations, saving and closing.

#include "projectsfixture.h"

#include "platform/dataset/cacheddataset.h"
#include "platform/widgets/datasettreeview.h"
#include "projects/uformprojectctg.h"
#include "projects/uformprojects.h"
#include "projects/uformselectctg.h"
#include "projects/uformselectroom.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs action on whichever modal dialog becomes active next. The zero-delay timer must be queued
// before the call that opens the dialog, because that call blocks in the dialog's own event loop,
// and the timer fires from inside it. QTRY_VERIFY keeps spinning the event loop until a QDialog is
// the active modal widget. If none appears in time it fails the test and returns, so action is
// never called.
void whenShown(const std::function<void(QDialog *)> &action)
{
    // The lambda captures action by value, so the std::function lives on after whenShown returns
    // and the caller's temporary is destroyed.
    QTimer::singleShot(0, qApp, [action] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        action(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    });
}

// Picks the template node or room with the given text in the dialog that shows.
void pickTemplate(const QString &text)
{
    // Only top-level rows are searched. If several rows match, the last one stays current. If none
    // match, the current node is left as it was and the select button is still clicked.
    whenShown([text](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectCtg *>(d);
        QAbstractItemModel *m = dialog->tree()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == text)
                dialog->tree()->setCurrentIndex(m->index(r, 0));
        dialog->selectButton()->click();
    });
}

// Focuses the given source row of the room dialog's first grid level, then clicks the select
// button. Like pickTemplate, it must be called before the window command that opens the dialog.
void pickRoom(int row)
{
    whenShown([row](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectRoom *>(d);
        dialog->grid()->level(0)->setCurrentSourceRow(row);
        dialog->selectButton()->click();
    });
}

// The window's structure tree as "Α[Β,Γ],Δ".
QString shape(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    // Walks the model depth first in row order. Only nodes that have children get brackets, so a
    // childless node and a leaf look the same.
    QStringList parts;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        QString text = i.data().toString();
        // For example, Υδραυλικές with three sub-folders yields "Υδραυλικές[Αποχέτευση,Είδη
        // υγιεινής,Ύδρευση]", and two top-level leaves yield "Ντουλάπια,Πάγκος".
        if (model.rowCount(i) > 0)
            text += QLatin1Char('[') + shape(model, i) + QLatin1Char(']');
        parts << text;
    }
    return parts.join(QLatin1Char(','));
}

// Opens the projects window through its action and moves the project list to prjID. ListDblClick
// then loads that project's structure into the lower part of the window. The function returns null
// only when the window did not open.
TFormProjects *openProject(ProjectsFixture &f, int prjID)
{
    auto *w = f.open<TFormProjects>("ActionProjects");
    if (!w)
        return nullptr;
    w->dataset()->moveTo(w->dataset()->locate(QStringLiteral("prjID"), prjID));
    w->ListDblClick();
    return w;
}

void focusBranch(TFormProjects *w, int ctgId)
{
    // The structure commands act on the current row of MyPrjStructure, so this has to come before
    // any delete or room command that targets a branch.
    w->MyPrjStructure()->moveTo(w->MyPrjStructure()->locate(QStringLiteral("CTGID"), ctgId));
}

} // namespace

class TestProjectWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every test slot and makes Greek/Greece the default QLocale for the whole
    // run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void templateCounter_data();
    void templateCounter();
    void templateQuestionBeforeAnotherNode_data();
    void templateQuestionBeforeAnotherNode();
    void templateClosing();

    void mainBranchFromTemplate();
    void rooms();
    void deleteRefusalsInOrder_data();
    void deleteRefusalsInOrder();
    void deleteConfirmations();
    void newProjectGetsItsStructureAfterSave();
    void failedSaveKeepsTheStructureProject();
    void closingAsksAboutProjects();
};

void TestProjectWindows::templateCounter_data()
{
    // rows is SQL run before the window opens, and first is the CTGID the new node must receive.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("first");
    QTest::newRow("empty table starts at 2") << "DELETE FROM TAB_CTG;" << 2;
    QTest::newRow("largest key plus 1") << "INSERT INTO TAB_CTG VALUES (57, 'Μεγάλο', 0);" << 58;
}

// The new node's key comes from a counter read when the node is created, not when it is saved. The
// values in the data table show the rule: 2 on an empty TAB_CTG, and 57 + 1 = 58 once 57 is the
// largest key.
void TestProjectWindows::templateCounter()
{
    QFETCH(QString, rows);
    QFETCH(int, first);
    ProjectsFixture f;
    f.sql(rows);
    auto *w = f.open<TFormProjectCtg>("ActionProjectCtg");
    QVERIFY(w);
    QVERIFY(!w->BtnInsertNew->isVisible());
    w->Mnu_NewCtg->trigger();
    // This is read from the unsaved node, before PostClick, so it checks the counter and not a key
    // assigned by the database.
    QCOMPARE(w->Ctg_DBTree()->dataset()->value(QStringLiteral("CTGID")).toInt(), first);
    QCOMPARE(w->Ctg_DBTree()->currentIndex().data().toString(),
             QStringLiteral("Νέα αρχική Δομή - Άλλαξε την περιγραφή"));
    w->PostClick();
    // f.rows joins the fields of a row with "|" and the rows with ";". Here one row is expected,
    // the new key with parent 0.
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID, CTGIDPARENT FROM TAB_CTG WHERE CTGDESCR LIKE 'Νέα αρχική%'")),
             QStringLiteral("%1|0").arg(first));
}

void TestProjectWindows::templateQuestionBeforeAnotherNode_data()
{
    QTest::addColumn<int>("answer");
    // The expected rows with CTGID above 21 after the second node is saved, in the form that
    // f.rows returns.
    QTest::addColumn<QString>("stored");   // TAB_CTG rows above 21 after the second node is saved
    QTest::newRow("OK saves the earlier node") << int(QMessageBox::Ok) << "22|0;23|22";
    QTest::newRow("Cancel drops it") << int(QMessageBox::Cancel) << "23|22";
}

void TestProjectWindows::templateQuestionBeforeAnotherNode()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    ProjectsFixture f;
    auto *w = f.open<TFormProjectCtg>("ActionProjectCtg");
    CachedDataset *ctg = f.datasets().cached(QStringLiteral("Ctg"));
    // The first new node is 22, the next counter value after 21, and it is left unsaved. No
    // question is asked because nothing was pending yet.
    w->Mnu_NewCtgClick(1);   // 22, focused and unsaved
    QVERIFY(f.prompter->messages.isEmpty());
    // The prompter records each message and answers it from this queue. It has to be filled before
    // the call that asks.
    f.prompter->answers = {QMessageBox::StandardButton(answer)};
    w->Mnu_NewCtgClick(2);   // a sub-folder of 22
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages[0].caption, QStringLiteral(" Επιβεβαίωση"));
    QCOMPARE(f.prompter->messages[0].text, QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Δομών ? !!! "));
    QCOMPARE(f.prompter->messages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The counter moves on whether the question is answered OK or Cancel, so the sub-folder is 23
    // even when 22 is dropped.
    QCOMPARE(ctg->value(QStringLiteral("CTGID")).toInt(), 23);            // the next counter value either way
    QCOMPARE(ctg->value(QStringLiteral("CTGIDPARENT")).toInt(), 22);       // the node read before the question
    // With Cancel, row 22 is discarded, yet the sub-folder still holds CTGIDPARENT 22. That is why
    // only "23|22" is stored and the tree shows the node at the top level.
    if (answer == QMessageBox::Cancel) {
        // Its parent gone, the sub-folder shows at the top level.
        const QModelIndex node = w->Ctg_DBTree()->currentIndex();
        QVERIFY(!node.parent().isValid());
        QCOMPARE(node.data().toString(), QStringLiteral("Yποφάκελλος - Άλλαξε την περιγραφή"));
    }
    w->PostClick();
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID, CTGIDPARENT FROM TAB_CTG WHERE CTGID > 21 ORDER BY CTGID")), stored);
}

// First the window is closed with nothing changed, which must ask nothing. Then one edit and one
// deletion are made, and closing must ask Yes/No, where Yes saves both.
void TestProjectWindows::templateClosing()
{
    ProjectsFixture f;
    auto *w = f.open<TFormProjectCtg>("ActionProjectCtg");
    ProjectsFixture::close(w);
    QVERIFY(f.prompter->messages.isEmpty());   // nothing changed: nothing asked
    // QTRY_VERIFY lets the event loop run until the closed window object has been destroyed.
    QPointer<TFormProjectCtg> closed(w);
    QTRY_VERIFY(closed.isNull());

    w = f.open<TFormProjectCtg>("ActionProjectCtg");
    // A description typed in place, then the focused node deleted from the tree.
    QAbstractItemModel *m = w->Ctg_DBTree()->model();
    // setData on the tree model writes the description into the cached dataset, so it is a pending
    // change and is not yet saved.
    QVERIFY(m->setData(m->index(0, 0), QStringLiteral("Ηλεκτρολογικά")));
    f.datasets().cached(QStringLiteral("Ctg"))->moveTo(
        f.datasets().cached(QStringLiteral("Ctg"))->locate(QStringLiteral("CTGID"), 10));
    // This first Yes answers the deletion's own confirmation. The second queued Yes below answers
    // the closing question.
    f.prompter->answers = {QMessageBox::Yes};
    QVERIFY(w->Ctg_DBTree()->deleteFocusedNode());
    f.prompter->answers = {QMessageBox::Yes};
    ProjectsFixture::close(w);
    QCOMPARE(f.prompter->messages.last().text,
             QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Δομών ? !!! "));
    QCOMPARE(f.prompter->messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
    // Of keys 10 and 20, only one row is left, and it carries the typed description. This shows
    // that both the deletion and the rename were saved on closing.
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGDESCR FROM TAB_CTG WHERE CTGID IN (10, 20) ORDER BY CTGID")),
             QStringLiteral("Ηλεκτρολογικά"));
    // The deleted node's sub-folders stay, at the top level.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM TAB_CTG WHERE CTGIDPARENT = 10")), QStringLiteral("3"));
}

void TestProjectWindows::mainBranchFromTemplate()
{
    ProjectsFixture f;
    // Another project's row with CTGID 11 makes the new keys depend on the whole prjCTG table, not
    // only on project 1's rows.
    f.sql(QStringLiteral("INSERT INTO prjCTG VALUES (9, 11, 'Άλλο έργο', 0);"));
    TFormProjects *w = openProject(f, 1);
    QVERIFY(w);
    // Before a main branch exists, a new main branch can be created but rooms cannot be inserted.
    QCOMPARE(w->StructurePrjID(), 1);
    QVERIFY(w->structureGroup()->isEnabled());
    QVERIFY(w->Mnu_NewMainCtg->isEnabled());
    QVERIFY(!w->Mnu_InsertNewRoom->isEnabled());

    // Queued first, because Mnu_NewMainCtgClick blocks in the template selection dialog.
    pickTemplate(QStringLiteral("Υδραυλικές"));
    w->Mnu_NewMainCtgClick();
    // The main branch takes 12 (largest of the table + 1); the sub-folders
    // keep 11 and 13, and 12 moves above every number in use.
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID, CTGDESCR, CTGIDROOT FROM prjCTG WHERE PRJID=1 ORDER BY CTGID")),
             QStringLiteral("11|Ύδρευση|12;12|Υδραυλικές|0;13|Είδη υγιεινής|12;14|Αποχέτευση|12"));
    QCOMPARE(shape(*w->structureTree()->model()), QStringLiteral("Υδραυλικές[Αποχέτευση,Είδη υγιεινής,Ύδρευση]"));
    // Once a main branch exists, these two menu items swap their enabled states.
    QVERIFY(!w->Mnu_NewMainCtg->isEnabled());
    QVERIFY(w->Mnu_InsertNewRoom->isEnabled());

    // Cancelled: nothing changes.
    whenShown([](QDialog *d) { d->reject(); });
    w->Mnu_NewMainCtgClick();
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE PRJID=1")), QStringLiteral("4"));

    // A branch renamed in place is saved at once.
    QAbstractItemModel *m = w->structureTree()->model();
    // A rename on the structure tree goes straight to prjCTG, with no PostClick, which the query
    // below checks.
    QVERIFY(m->setData(m->index(0, 0), QStringLiteral("Υδραυλικά μπάνιου")));
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGDESCR FROM prjCTG WHERE PRJID=1 AND CTGID=12")),
             QStringLiteral("Υδραυλικά μπάνιου"));
}

// Mnu_InsertNewRoomClick(1) stores the room under the focused branch with " - X" appended.
// Mnu_InsertNewRoomClick(0) stores it under the top branch of the focus without the suffix. Each
// room takes the next free CTGID: 8 in project 1, then 9, 10 and 11 in project 2.
void TestProjectWindows::rooms()
{
    ProjectsFixture f;
    TFormProjects *w = openProject(f, 1);   // an empty structure
    QVERIFY(w->Mnu_InsertNewChildRoom->isEnabled());
    // Under the focused branch on an empty structure: at the top, with " - X".
    pickRoom(0);
    // Project 1's structure is empty, so the room gets root 0.
    w->Mnu_InsertNewRoomClick(1);
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID, CTGDESCR, CTGIDROOT FROM prjCTG WHERE PRJID=1")),
             QStringLiteral("8|Σαλόνι - X|0"));

    // Project 2: the top branch is 5; a room with a quote keeps it.
    w->dataset()->moveTo(w->dataset()->locate(QStringLiteral("prjID"), 2));
    w->ListDblClick();
    focusBranch(w, 7);
    pickRoom(1);
    // Branch 7's top branch is 5, so this room gets root 5 and keeps its quote unescaped in the
    // stored text.
    w->Mnu_InsertNewRoomClick(0);
    QCOMPARE(w->structureTree()->currentIndex().data().toString(), QStringLiteral("Παιδικό του O'Brien"));
    focusBranch(w, 7);
    pickRoom(1);
    w->Mnu_InsertNewRoomClick(1);
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID, CTGDESCR, CTGIDROOT FROM prjCTG WHERE PRJID=2 AND CTGID > 7 "
                                   "ORDER BY CTGID")),
             QStringLiteral("9|Παιδικό του O'Brien|5;10|Παιδικό του O'Brien - X|7"));

    // 47 letters and " - X" do not fit: refused with a message, nothing cut.
    QVERIFY(f.prompter->messages.isEmpty());
    pickRoom(2);
    w->Mnu_InsertNewRoomClick(1);
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages[0].icon, Prompter::Icon::Warning);
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE PRJID=2")), QStringLiteral("5"));
    // Under the top it fits as it is.
    pickRoom(2);
    // Without the suffix, the same 47-letter name fits and becomes CTGID 11 under root 5.
    w->Mnu_InsertNewRoomClick(0);
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGIDROOT FROM prjCTG WHERE PRJID=2 AND CTGID=11")), QStringLiteral("5"));
}

// The works and mats templates each insert one row for project 2 at the given CTGID. Branch 5
// (Κουζίνα) has sub-branches 6 and 7. Each row also holds every entry that a later check looks
// for, so only the first check that matches can produce the message. The order this pins down is
// works below the branch, then materials below it, then materials on it, then works on it.
void TestProjectWindows::deleteRefusalsInOrder_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("message");
    const QString works = QStringLiteral("INSERT INTO worksDETAIL (wDESCR, PRJID, CTGID) VALUES ('w', 2, %1);");
    const QString mats = QStringLiteral("INSERT INTO wmatDETAIL (wmatDESCR, PRJID, CTGID) VALUES ('m', 2, %1);");
    QTest::newRow("a: works under it, everything used") << works.arg(6) + mats.arg(6) + mats.arg(5) + works.arg(5)
                                                        << "Tα περιεχόμενα της αρχικής δομής Κουζίνα\r\nέχουν "
                                                           "χρησιμοποιηθεί στις εργασίες έργου.";
    QTest::newRow("b: materials under it") << mats.arg(7) + mats.arg(5) + works.arg(5)
                                           << "Tα περιεχόμενα της αρχικής δομής Κουζίνα\r\nέχουν χρησιμοποιηθεί "
                                              "στις κινήσεις υλικών έργου.";
    QTest::newRow("c: materials on it") << mats.arg(5) + works.arg(5)
                                        << "H περιγραφή της δομής Κουζίνα\r\nέχει χρησιμοποιηθεί στις κινήσεις "
                                           "υλικών έργου.";
    QTest::newRow("d: works on it") << works.arg(5)
                                    << "H περιγραφή της δομής Κουζίνα\r\nέχει χρησιμοποιηθεί στις εργασίες έργου.";
}

// Each case must refuse with exactly one Information message and leave all 3 of project 2's
// branches in place.
void TestProjectWindows::deleteRefusalsInOrder()
{
    QFETCH(QString, entries);
    QFETCH(QString, message);
    ProjectsFixture f;
    f.sql(entries);
    TFormProjects *w = openProject(f, 2);
    focusBranch(w, 5);
    w->Mnu_DeleteChild->trigger();
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages[0].caption, QStringLiteral("Η διαγραφή ΔΕΝ επιτρέπεται"));
    QCOMPARE(f.prompter->messages[0].icon, Prompter::Icon::Information);
    QCOMPARE(f.prompter->messages[0].text, message);
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE PRJID=2")), QStringLiteral("3"));
}

// Branch 5 of project 1 has works but must not block project 2's branch 5. After the deletion, the
// row order by PRJID then CTGID shows that it is still there.
void TestProjectWindows::deleteConfirmations()
{
    ProjectsFixture f;
    // Another project's branch 5 with works must not stop or suffer the deletion.
    f.sql(QStringLiteral("INSERT INTO prjCTG VALUES (1, 5, 'Ξένο', 0);"
                         "INSERT INTO worksDETAIL (wDESCR, PRJID, CTGID) VALUES ('w', 1, 5);"));
    TFormProjects *w = openProject(f, 2);
    focusBranch(w, 5);
    const QString question = QStringLiteral("Να γίνει διαγραφή του τμήματος Κουζίνα\r\n από την δομή του έργου "
                                            "Κουζίνα Πατησίων");
    // No is the default of both questions: unanswered, nothing is deleted.
    w->Mnu_DeleteChildClick();
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages[0].text, question);
    QCOMPARE(f.prompter->messages[0].icon, Prompter::Icon::Warning);
    // Yes then No reaches the final confirmation, which is message index 2, and then stops there.
    f.prompter->answers = {QMessageBox::Yes, QMessageBox::No};
    w->Mnu_DeleteChildClick();
    QCOMPARE(f.prompter->messages.size(), 3);
    QCOMPARE(f.prompter->messages[2].caption, QStringLiteral("Τελευταία επιβεβαίωση διαγραφής"));
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE PRJID=2")), QStringLiteral("3"));

    f.prompter->answers = {QMessageBox::Yes, QMessageBox::Yes};
    w->Mnu_DeleteChildClick();
    // The result is project 1's row 5, then project 2's rows 6 and 7.
    QCOMPARE(f.rows(QStringLiteral("SELECT CTGID FROM prjCTG ORDER BY PRJID, CTGID")), QStringLiteral("5;6;7"));
    // Its sub-branches remain and show at the top.
    QCOMPARE(shape(*w->structureTree()->model()), QStringLiteral("Ντουλάπια,Πάγκος"));

    // Nothing focused on an empty structure: nothing happens.
    w->dataset()->moveTo(w->dataset()->locate(QStringLiteral("prjID"), 3));
    w->ListDblClick();
    // Project 3 has no branches, so nothing is focused and no question may be added.
    const int asked = int(f.prompter->messages.size());
    w->Mnu_DeleteChildClick();
    QCOMPARE(int(f.prompter->messages.size()), asked);
}

void TestProjectWindows::newProjectGetsItsStructureAfterSave()
{
    ProjectsFixture f;
    TFormProjects *w = openProject(f, 2);
    // A new, unsaved project row still shows no structure, and StructurePrjID keeps 2 until the
    // row is saved.
    w->BtnInsertNewClick();
    QVERIFY(!w->structureGroup()->isEnabled());
    QCOMPARE(w->structureTree()->model()->rowCount(), 0);
    QCOMPARE(w->StructurePrjID(), 2);
    w->dataset()->setValue(QStringLiteral("prjDESCR1"), QStringLiteral("Νέο έργο"));
    w->PostClick();
    QCOMPARE(w->dataset()->value(QStringLiteral("prjDESCR1")).toString(), QStringLiteral("Νέο έργο"));
    // The fixture's projects have ids up to 3, so the saved row must have a larger key. The
    // structure then switches to that key.
    const int saved = f.rows(QStringLiteral("SELECT MAX(prjID) FROM dataPROJECTS")).toInt();
    QVERIFY(saved > 3);
    QCOMPARE(w->StructurePrjID(), saved);
    QVERIFY(w->structureGroup()->isEnabled());
    QVERIFY(w->Mnu_NewMainCtg->isEnabled());
    pickRoom(0);
    // Because the new project's structure is empty, the room gets the next free CTGID, 8, and is
    // tied to the new prjID.
    w->Mnu_InsertNewRoomClick(1);
    QCOMPARE(f.rows(QStringLiteral("SELECT PRJID, CTGDESCR FROM prjCTG WHERE CTGID=8")),
             QStringLiteral("%1|Σαλόνι - X").arg(saved));
}

void TestProjectWindows::failedSaveKeepsTheStructureProject()
{
    ProjectsFixture f;
    TFormProjects *w = openProject(f, 2);
    // The list moves to project 1 and its description is changed while
    // another workstation changes the same row: the save fails.
    w->dataset()->moveTo(w->dataset()->locate(QStringLiteral("prjID"), 1));
    w->dataset()->edit();
    w->dataset()->setValue(QStringLiteral("prjDESCR1"), QStringLiteral("Αλλαγή"));
    w->dataset()->post();
    f.sql(QStringLiteral("UPDATE dataPROJECTS SET prjDESCR1='Άλλος σταθμός' WHERE prjID=1"));
    w->PostClick();
    QCOMPARE(f.updateErrors.shown.size(), 1);
    // The list now sits on project 1, but after the failed save the structure stays bound to
    // project 2.
    QCOMPARE(w->StructurePrjID(), 2);
    QVERIFY(w->structureGroup()->isEnabled());
    // Deleting still acts on the structure shown, project 2's.
    focusBranch(w, 6);
    f.prompter->answers = {QMessageBox::Yes, QMessageBox::Yes};
    w->Mnu_DeleteChildClick();
    // Branch 6 is gone and 5 and 7 remain, all under project 2.
    QCOMPARE(f.rows(QStringLiteral("SELECT PRJID, CTGID FROM prjCTG ORDER BY CTGID")), QStringLiteral("2|5;2|7"));
    QVERIFY(f.prompter->messages.last().text.endsWith(QStringLiteral("Κουζίνα Πατησίων")));
}

void TestProjectWindows::closingAsksAboutProjects()
{
    ProjectsFixture f;
    TFormProjects *w = openProject(f, 1);
    // A window with no pending changes closes without a question.
    ProjectsFixture::close(w);
    QVERIFY(f.prompter->messages.isEmpty());

    QPointer<TFormProjects> closed(w);
    QTRY_VERIFY(closed.isNull());   // freed once closed
    w = openProject(f, 1);
    QVERIFY(w);
    // The edit is left unposted. The close question has to notice it, and the Yes answer has to
    // save it.
    w->dataset()->edit();
    w->dataset()->setValue(QStringLiteral("prjDESCR2"), QStringLiteral("Δεύτερη γραμμή"));
    f.prompter->answers = {QMessageBox::Yes};
    ProjectsFixture::close(w);
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages[0].text,
             QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Έργων ? !!! "));
    QCOMPARE(f.prompter->messages[0].caption, QStringLiteral(" Επιβεβαίωση"));
    QCOMPARE(f.rows(QStringLiteral("SELECT prjDESCR2 FROM dataPROJECTS WHERE prjID=1")),
             QStringLiteral("Δεύτερη γραμμή"));
    // Closing also closes the projects dataset.
    QVERIFY(!f.datasets().dataset(QStringLiteral("DProjects"))->isOpen());
}

QTEST_MAIN(TestProjectWindows)
#include "tst_projectwindows.moc"
