// The selection dialogs over a small firm: what each lists, the project
// filters, confirming and cancelling through the Pick operations.

#include "projectsfixture.h"

#include "platform/dataset/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/widgets/datasettreemodel.h"
#include "platform/widgets/datasettreeview.h"
#include "projects/selectiondialogs.h"
#include "projects/uformselectctg.h"
#include "projects/uformselectproject.h"
#include "projects/uformselectprojectctg.h"
#include "projects/uformselectroom.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs action on the modal dialog as soon as it shows.
void whenShown(const std::function<void(QDialog *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        action(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    });
}

// The field is read from every row as text and sorted, so comparisons do not depend on the order
// the query returns.
QStringList column(Dataset *ds, const QString &field)
{
    QStringList out;
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->value(r, field).toString();
    out.sort();
    return out;
}

} // namespace

class TestSelectionDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void conditions_data();
    void conditions();
    void projectDialogListsAndFilters();
    void projectDialogFocusesAndConfirms();
    void refusedYearKeepsTheList();
    void templateDialog();
    void roomDialog();
    void branchDialog();
};

void TestSelectionDialogs::conditions_data()
{
    // The filters are given in the order year, type, status, zone. All text conditions switch from
    // "=" to LIKE when the text holds "*" or "_", and "*" becomes "%". Zone is trimmed and its
    // quotes are doubled. A numeric year is written bare, while a year with "*" is quoted. Any
    // other year is refused. Each condition starts with " AND " and ends with CRLF.
    QTest::addColumn<QStringList>("filters");   // year, type, status, zone
    QTest::addColumn<QString>("expected");      // "!" = refused
    const QString crlf = QStringLiteral("\r\n");
    // A year of only a space counts as empty, so no condition at all is produced.
    QTest::newRow("all empty") << QStringList{" ", "", "", ""} << QString();
    QTest::newRow("type 20* is a pattern") << QStringList{"", "20*", "", ""}
                                           << " AND TAB_prjType.DESCR LIKE '20%'" + crlf;
    QTest::newRow("underscore is a pattern") << QStringList{"", "", "Σε_εξέλιξη", ""}
                                             << " AND ST.pstatDESCR LIKE 'Σε_εξέλιξη'" + crlf;
    QTest::newRow("zone compared whole, quote doubled") << QStringList{"", "", "", " Άγιος Ο'Νίκος "}
                                                        << " AND TAB_Zones.zDESCR ='Άγιος Ο''Νίκος'" + crlf;
    QTest::newRow("year 3 bare") << QStringList{"3", "", "", ""} << " AND PR.yID=3" + crlf;
    QTest::newRow("year 3* quoted pattern") << QStringList{"3*", "", "", ""} << " AND PR.yID LIKE '3%'" + crlf;
    QTest::newRow("order year, type, status, zone")
        << QStringList{"2003", "Ανακαίνιση", "Προσφορά", "Πειραιάς"}
        << " AND PR.yID=2003" + crlf + " AND TAB_prjType.DESCR ='Ανακαίνιση'" + crlf
               + " AND ST.pstatDESCR ='Προσφορά'" + crlf + " AND TAB_Zones.zDESCR ='Πειραιάς'" + crlf;
    QTest::newRow("year with SQL refused") << QStringList{"1 OR 1=1", "", "", ""} << "!";
    QTest::newRow("year as words refused") << QStringList{"δύο", "", "", ""} << "!";
    // Once "*" makes the year a pattern, its quotes are doubled like any text, so it is accepted
    // rather than refused.
    QTest::newRow("year pattern with a quote stays quoted") << QStringList{"1' OR '1'='1*", "", "", ""}
                                                            << " AND PR.yID LIKE '1'' OR ''1''=''1%'" + crlf;
}

void TestSelectionDialogs::conditions()
{
    QFETCH(QStringList, filters);
    QFETCH(QString, expected);
    QString error;
    // The result is empty on refusal, and error then names the rejected year text.
    const auto sql = TFormSelectProject::conditions({filters[0], filters[1], filters[2], filters[3]}, &error);
    if (expected == QLatin1String("!")) {
        QVERIFY(!sql);
        QVERIFY(error.contains(filters[0]));
    } else {
        QVERIFY(sql);
        QCOMPARE(*sql, expected);
    }
}

void TestSelectionDialogs::projectDialogListsAndFilters()
{
    ProjectsFixture f;
    TFormSelectProject dialog(f.datasets(), f.main.get());
    // prepare(0) lists every project, including one whose customer row is missing.
    QVERIFY(dialog.prepare(0));
    Dataset *projects = f.datasets().dataset(QStringLiteral("SelectProject"));
    // The project whose customer is gone is listed, with no customer name.
    QCOMPARE(column(projects, QStringLiteral("prjCODE")), (QStringList{"03-001", "03-002", "99-001"}));
    const int orphan = projects->locate(QStringLiteral("prjID"), 3);
    QVERIFY(!projects->value(orphan, QStringLiteral("CustomerName")).isValid());
    QCOMPARE(dialog.ForProjectYear->count(), 3);
    QVERIFY(dialog.ForProjectYear->currentText().isEmpty());
    QCOMPARE(dialog.ForZone->itemText(2), QStringLiteral("Άγιος Ο'Νίκος"));
    // The grid groups its rows by project status.
    QCOMPARE(dialog.view()->groupedFields(), QStringList{"pstatDESCR"});

    // The status filter is never set here, so it stays empty. A failed search returns a marker
    // list so that the QCOMPARE fails visibly.
    auto search = [&](const QString &year, const QString &type, const QString &zone) {
        dialog.ForProjectYear->setEditText(year);
        dialog.ForProjectType->setEditText(type);
        dialog.ForZone->setEditText(zone);
        if (!dialog.BitBtnSeekClick())
            return QStringList{QStringLiteral("search failed")};
        return column(projects, QStringLiteral("prjCODE"));
    };
    QCOMPARE(search("2003", "", ""), (QStringList{"03-001", "03-002"}));
    // "19*" becomes LIKE '19%', which matches only the 1999 project.
    QCOMPARE(search("19*", "", ""), QStringList{"99-001"});
    QCOMPARE(search("", "20*", ""), QStringList{"03-001"});
    // The "_" in the middle matches any single letter, so this finds the repair type through a
    // pattern.
    QCOMPARE(search("", "Επι_σκευή", ""), QStringList{"99-001"});
    QCOMPARE(search("", "", "Άγιος Ο'Νίκος"), QStringList{"99-001"});
    QCOMPARE(search("", "", ""), (QStringList{"03-001", "03-002", "99-001"}));
    QVERIFY(f.prompter->messages.isEmpty());

    // Enter in a filter runs the search too.
    dialog.ForProjectYear->setEditText(QStringLiteral("1999"));
    // Return in the year box's line edit runs BitBtnSeekClick without accepting the dialog.
    QTest::keyClick(dialog.ForProjectYear->lineEdit(), Qt::Key_Return);
    QCOMPARE(column(projects, QStringLiteral("prjCODE")), QStringList{"99-001"});
    QVERIFY(dialog.isHidden() || !dialog.result());   // Enter did not close the dialog
}

void TestSelectionDialogs::refusedYearKeepsTheList()
{
    ProjectsFixture f;
    TFormSelectProject dialog(f.datasets(), f.main.get());
    QVERIFY(dialog.prepare(0));
    Dataset *projects = f.datasets().dataset(QStringLiteral("SelectProject"));
    // The statement text is saved so that the check below can show no new query was issued after
    // the refusal.
    const QString before = projects->statement();
    dialog.ForProjectYear->setEditText(QStringLiteral("1 OR 1=1"));
    QVERIFY(!dialog.BitBtnSeekClick());
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Warning);
    QCOMPARE(projects->statement(), before);   // no query ran
    QCOMPARE(projects->rowCount(), 3);
}

void TestSelectionDialogs::projectDialogFocusesAndConfirms()
{
    ProjectsFixture f;
    Dataset *projects = f.datasets().dataset(QStringLiteral("SelectProject"));

    // A double click on a project confirms it; the project asked for is focused.
    whenShown([](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectProject *>(d);
        QVERIFY(dialog);
        GridTableView *view = dialog->view();
        QCOMPARE(view->currentSourceRow() >= 0, true);
        Q_EMIT view->treeView()->doubleClicked(view->treeView()->currentIndex());
    });
    QVERIFY(PickProject(f.datasets(), 2, f.main.get()));
    // After confirming, the shared SelectProject dataset is left on the chosen row.
    QCOMPARE(projects->value(QStringLiteral("prjID")).toInt(), 2);
    QCOMPARE(projects->value(QStringLiteral("pstatDESCR")).toString(), QStringLiteral("Ολοκληρώθηκε"));

    // Closing without a double click: false.
    whenShown([](QDialog *d) { d->close(); });
    QVERIFY(!PickProject(f.datasets(), 1, f.main.get()));

    // A statement that fails: the message, no dialog, false.
    f.sql(QStringLiteral("DROP TABLE TAB_Zones"));
    QVERIFY(!PickProject(f.datasets(), 1, f.main.get()));
    QCOMPARE(f.prompter->messages.last().icon, Prompter::Icon::Critical);
}

void TestSelectionDialogs::templateDialog()
{
    ProjectsFixture f;
    Dataset *nodes = f.datasets().dataset(QStringLiteral("SelectCtg"));
    {
        TFormSelectCtg dialog(f.datasets(), f.main.get());
        // prepare(0, 0) lists only the two top-level template nodes, under the template title.
        QVERIFY(dialog.prepare(0, 0));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Επιλογή αρχικής δομής"));
        QCOMPARE(column(nodes, QStringLiteral("CTGDESCR")), (QStringList{"Ηλεκτρολογικές", "Υδραυλικές"}));
        QVERIFY(dialog.tree()->model()->rowCount() == 2);
    }
    {
        TFormSelectCtg dialog(f.datasets(), f.main.get());
        // prepare(10, 13) lists the four nodes 11 to 14 under a different title. Because 14's
        // parent, 13, is in the list, the tree has 3 top-level rows instead of 4.
        QVERIFY(dialog.prepare(10, 13));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Επέλεξε το τμήμα της δομής "));
        QCOMPARE(column(nodes, QStringLiteral("CTGID")), (QStringList{"11", "12", "13", "14"}));
        // 14's parent 13 is in the list: one tree, read only.
        QCOMPARE(dialog.tree()->model()->rowCount(), 3);
        QVERIFY(!dialog.tree()->model()->flags(dialog.tree()->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    }
    // "Επιλογή" confirms the focused node.
    whenShown([](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectCtg *>(d);
        // The tree sorts nodes by description, so row 1 is Υδραυλικές, whose key is 10.
        const QModelIndex second = dialog->tree()->model()->index(1, 0);   // Υδραυλικές
        dialog->tree()->setCurrentIndex(second);
        dialog->selectButton()->click();
    });
    QVERIFY(PickTemplateNode(f.datasets(), 0, 0, f.main.get()));
    QCOMPARE(nodes->value(QStringLiteral("CTGID")).toInt(), 10);
    // The cancel button makes PickTemplateNode return false.
    whenShown([](QDialog *d) { qobject_cast<TFormSelectCtg *>(d)->cancelButton()->click(); });
    QVERIFY(!PickTemplateNode(f.datasets(), 0, 0, f.main.get()));
}

void TestSelectionDialogs::roomDialog()
{
    ProjectsFixture f;
    Dataset *rooms = f.datasets().dataset(QStringLiteral("Rooms"));
    whenShown([](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectRoom *>(d);
        GridTableView *view = dialog->grid()->level(0);
        // The footer of the description column shows the row count, 3.
        QCOMPARE(view->footerText(view->columnIndex(QStringLiteral("DESCRIPTION"))), QStringLiteral("3"));
        view->setCurrentSourceRow(1);
        Q_EMIT view->treeView()->doubleClicked(view->treeView()->currentIndex());
    });
    QVERIFY(PickRoom(f.datasets(), f.main.get()));
    QCOMPARE(rooms->value(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Παιδικό του O'Brien"));

    // Unsaved edits of the rooms table (the lookup tables window) survive the dialog.
    auto *cached = f.datasets().cached(QStringLiteral("Rooms"));
    cached->moveTo(0);
    cached->edit();
    cached->setValue(QStringLiteral("DESCRIPTION"), QStringLiteral("Σαλόνι μεγάλο"));
    cached->post();
    // Opening the dialog over pending edits asks one question. Cancel keeps the edits, and the
    // dialog lists the edited text.
    f.prompter->answers = {QMessageBox::Cancel};   // keep them
    whenShown([](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectRoom *>(d);
        QCOMPARE(dialog->grid()->level(0)->treeView()->model()->index(0, 1).data().toString(),
                 QStringLiteral("Σαλόνι μεγάλο"));
        d->reject();
    });
    QVERIFY(!PickRoom(f.datasets(), f.main.get()));
    QCOMPARE(f.prompter->messages.size(), 1);
    // The pending edit is neither saved nor discarded by the dialog.
    QCOMPARE(cached->pendingChangeCount(), 1);
}

void TestSelectionDialogs::branchDialog()
{
    ProjectsFixture f;
    Dataset *branches = f.datasets().dataset(QStringLiteral("SelProjectCtg"));
    {
        // Closed: the project's own branches with their own descriptions.
        TFormSelectProjectCtg dialog(f.datasets(), f.main.get());
        // prepare(2) loads only project 2's three branches. Κουζίνα holds the other two, so the
        // tree has one top-level row.
        QVERIFY(dialog.prepare(2));
        QCOMPARE(column(branches, QStringLiteral("CTGDESCR")), (QStringList{"Κουζίνα", "Ντουλάπια", "Πάγκος"}));
        QCOMPARE(dialog.tree()->model()->rowCount(), 1);
    }
    // Open (the workspace's list): used as it is, its current row focused.
    branches->moveTo(branches->locate(QStringLiteral("CTGID"), 7));
    whenShown([](QDialog *d) {
        auto *dialog = qobject_cast<TFormSelectProjectCtg *>(d);
        QCOMPARE(dialog->tree()->currentIndex().data().toString(), QStringLiteral("Ντουλάπια"));
        dialog->selectButton()->click();
    });
    // The list is already open, so the project id 99 does not reload it. The open list's current
    // row, CTGID 7, is focused and confirmed.
    QVERIFY(PickProjectBranch(f.datasets(), 99, f.main.get()));
    QCOMPARE(branches->value(QStringLiteral("CTGID")).toInt(), 7);
}

QTEST_MAIN(TestSelectionDialogs)
#include "tst_selectiondialogs.moc"
