// The totals window over the demo firm, with a few rows the demo lacks: a
// labour entry with travel hours, one by a staff member without speciality,
// one on a project without phase and no charge, a cheque whose bank and
// state are missing, and one of a project that does not exist. Every total
// is checked against a sum the database computes on its own.

#include "../data/testdatabase.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "platform/dataset/dataset.h"
#include "platform/format/numberpattern.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/ini/profilefile.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/widgets/scriptedprompter.h"
#include "reports/uformtotalreports.h"
#include "reports/ufrmrpt.h"
#include "tools/domora-dbinit/demodata.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Staff 900 has no speciality, and project 900 has no phase and no charge. The three labour
// entries use wcardID -1: staff 900 with 1.5 travel hours on project 900, staff 1 with 2 overtime
// hours on project 1, and staff 2 with empty pays, overtime and travel on project 900. Both
// payments are cheques (paywID 2): the first has bankID 99 and no chpID, date or state, and the
// second belongs to project 999, which does not exist.
const char *const ExtraRows = R"SQL(
INSERT INTO dataSTUFF (stufID, stufNAME, STUFspecID, stufHCOST, stufHCOSTov, stufDayCost, stufDailyPay,
  stufHourlyPay, stufOverHourPay, stufSTATUS) VALUES (900, 'Χωρίς ειδικότητα', NULL, 10, 12.5, 80, 60, 7.5, 9, 1);
INSERT INTO dataPROJECTS (prjID, yID, mID, prjCODE, prjDESCR1, clientID, pstaID)
  VALUES (900, 2010, 1, '10-01-900', 'Έργο χωρίς φάση', 2, NULL);
INSERT INTO wstuffDETAIL (wcardID, stufID, stfLaborPays, stfwHOURS, stfwHOURSov, stfwTRANSP, PRJID, wDATE) VALUES
  (-1, 900, 1, 4, NULL, 1.5, 900, '2010-01-05'),
  (-1, 1, 0, 8, 2, 0.5, 1, '2010-01-06'),
  (-1, 2, NULL, 6, NULL, NULL, 900, '2010-01-07');
INSERT INTO projPAYS (prjID, payDATE, payDESCR, payAMMOUNT, paywID, bankID, chpID, payChkDATE, payChkNO) VALUES
  (1, '2010-02-01', 'Επιταγή χωρίς τράπεζα', 333.33, 2, 99, NULL, NULL, '111'),
  (999, '2010-02-02', 'Επιταγή άγνωστου έργου', 44.5, 2, 1, 2, '2010-05-01', '222');
)SQL";

// Every labour entry's cost, as the staff tab must count it: travel and
// normal hours at the hourly cost, day wages at the day cost, overtime at
// the overtime cost; whatever is empty counts as 0.
const char *const LabourCost =
    "SELECT Sum((ifnull(W.stfwTRANSP, 0) + ifnull(W.stfwHOURS, 0)) * ifnull(S.stufHCOST, 0)"
    " + ifnull(W.stfLaborPays, 0) * ifnull(S.stufDayCost, 0) + ifnull(W.stfwHOURSov, 0) * ifnull(S.stufHCOSTov, 0))"
    " FROM wstuffDETAIL AS W LEFT JOIN dataSTUFF AS S ON S.stufID = W.stufID";

// The grand total of a pivot with one data field.
QVariant grandTotal(const PivotGrid *pivot)
{
    pivot->table()->refresh();
    const PivotResult &r = pivot->table()->result();
    int row = -1, column = -1;
    for (int i = 0; i < int(r.rows.lines.size()); ++i)
        if (r.rows.lines.at(i).kind == PivotResult::LineKind::GrandTotal)
            row = i;
    for (int i = 0; i < int(r.columns.lines.size()); ++i)
        if (r.columns.lines.at(i).kind == PivotResult::LineKind::GrandTotal)
            column = i;
    return row < 0 || column < 0 ? QVariant() : r.value(row, column);
}

// Closes the modal print preview as soon as it shows, keeping its title.
class PreviewCloser : public QObject {
public:
    // Polls every 20 ms for any modal QDialog, records its title and rejects it, so the blocking
    // preview call returns to the test.
    PreviewCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                titles << dialog->windowTitle();
                dialog->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList titles;

private:
    QTimer m_timer;
};

} // namespace

class TestTotalReports : public QObject {
    Q_OBJECT

    QTemporaryDir m_fixtureDir;
    // Path of the demo database, ExtraRows included, built once; each Program copies it.
    QString m_fixture;

    // A program folder with the demo firm, the main window, both data modules.
    struct Program {
        // Lays out the folder the main window expects (Set/Default, Data, Help) and copies the
        // fixture in as the program's database. It then builds the main window, the data module
        // from the main window's context, and the report module over the data module's datasets.
        explicit Program(const QString &fixture)
        {
            QDir root(dir.path());
            root.mkpath(QStringLiteral("Set/Default"));
            root.mkpath(QStringLiteral("Data"));
            root.mkpath(QStringLiteral("Help"));
            database = root.filePath(QStringLiteral("Data/DomoraData.mdb"));
            QFile::copy(fixture, database);
            ProfileFile::writeValue(root.filePath(QStringLiteral("Connect.ini")), QStringLiteral("OLEDB"),
                                    QStringLiteral("TimeOut_Text"), QStringLiteral("1"));
            main = std::make_unique<TFormMain>(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
            xdm = std::make_unique<TXDM>(main->context().SettingsPath, main->context().DefaultDataSource);
            rpt = std::make_unique<TRPT>(xdm->datasets(), main->context().ReportFolder);
            main->setDataModule(xdm.get());
            main->setReportModule(rpt.get());
            main->resize(1100, 700);
            main->show();
        }
        // The main window goes first, then the modules. The remaining members are destroyed in
        // reverse declaration order, so the folder is removed after everything is closed, and the
        // prompter, declared first, outlives the window.
        ~Program()
        {
            main.reset();
            rpt.reset();
            xdm.reset();
        }

        // Opens through the command, as the menu would, and returns the registry's window for that
        // command, or null if it is not a TFormTotalReports.
        TFormTotalReports *open()
        {
            main->openDocumentWindow(QStringLiteral("ActionTotalsReports"));
            return qobject_cast<TFormTotalReports *>(
                main->registry().windowOfCommand(QStringLiteral("ActionTotalsReports")));
        }
        static void close(QWidget *window)
        {
            // The window's parent is its MDI sub-window. Deferred deletes are flushed so the
            // window is really gone before the next check, for example that its datasets are
            // closed.
            qobject_cast<QMdiSubWindow *>(window->parentWidget())->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        // A second connection to the same file. Sums computed here do not go through the program's
        // datasets; it also makes writes behind the window's back and holds a lock.
        std::unique_ptr<SqliteEngine> other()
        {
            auto db = std::make_unique<SqliteEngine>();
            db->open(TestDatabase::values(database, 1));
            return db;
        }
        // First column of the first row. With no rows, value(0) yields an empty row and hence an
        // invalid QVariant.
        QVariant scalar(const QString &sql) { return other()->query(sql).rows.value(0).value(0); }
        Dataset *dataset(const char *name) const { return xdm->datasets().dataset(QLatin1String(name)); }

        ScriptedPrompter prompter;
        QTemporaryDir dir;
        QString database;
        std::unique_ptr<TFormMain> main;
        std::unique_ptr<TXDM> xdm;
        std::unique_ptr<TRPT> rpt;
    };

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        // The class is registered under its name, so the command can create the window.
        registerDocumentWindowClass<TFormTotalReports>(QStringLiteral("TFormTotalReports"));
        QVERIFY(m_fixtureDir.isValid());
        m_fixture = m_fixtureDir.filePath(QStringLiteral("Demo.mdb"));
        auto db = TestDatabase::create(m_fixture);
        db->beginTransaction();
        DemoData::fillDemoFirm(*db);
        db->commit();
        // Run after the demo firm is committed, as one native multi-statement script.
        db->executeNative(QString::fromUtf8(ExtraRows));
    }

    void windowShowsSevenTabsAndOnlyThePreview()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Συγκεντρωτικές Καταστάσεις"));
        QStringList captions;
        for (int i = 0; i < w->pages()->count(); ++i)
            captions << w->pages()->tabText(i);
        QCOMPARE(captions, (QStringList{"Σχετικά", "Επιταγές", "Απασχόληση Προσωπικού", "Κόστος Υλικών",
                                        "Κόστος Προσωπικού", "Αποτέλεσμα Έργων", "Οικονομικά Εργων"}));
        // The window opens on the help tab, and only the print preview is offered; the edit
        // buttons stay hidden.
        QCOMPARE(w->pages()->currentIndex(), int(TFormTotalReports::AboutTab));
        QVERIFY(w->BarButtonPrintPreview->isVisible());
        QVERIFY(!w->Post->isVisible() && !w->Cancel->isVisible() && !w->BtnInsertNew->isVisible());

        // The pop-up menus act on the shown tab's grid or pivot, none on the help text.
        for (int tab = 0; tab < w->pages()->count(); ++tab) {
            w->pages()->setCurrentIndex(tab);
            // Only the cheques and staff tabs carry a pivot. A grid exists from the materials tab
            // onward, which relies on the order of the Tab values. On every tab GetMainGrid() is
            // the tab's own grid, so grid() is null on the help, cheques and staff tabs.
            const bool pivotTab = tab == TFormTotalReports::ChequesTab || tab == TFormTotalReports::StaffTab;
            QCOMPARE(w->GetMainPivot() != nullptr, pivotTab);
            QCOMPARE(w->GetMainGrid(), w->grid(TFormTotalReports::Tab(tab)));
            QCOMPARE(w->GetMainGrid() != nullptr, tab >= TFormTotalReports::MaterialsTab);
        }
        QVERIFY(p.prompter.messages.isEmpty());
    }

    // A tab reads its data when first shown and not again while the window
    // is open; the three project total tabs share one reading; closing
    // closes them, and the next window reads anew.
    void eachTabLoadsOnce()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        Dataset *cheques = w->dataset(TFormTotalReports::ChequesTab);
        Dataset *totals = w->dataset(TFormTotalReports::MaterialsTab);
        QVERIFY(cheques && totals);
        QVERIFY(!cheques->isOpen());
        QVERIFY(!totals->isOpen());

        // Nothing is read before a tab is shown. Showing the cheques tab opens its dataset.
        w->pages()->setCurrentIndex(TFormTotalReports::ChequesTab);
        QVERIFY(cheques->isOpen());
        const int chequeRows = cheques->rowCount();
        w->pages()->setCurrentIndex(TFormTotalReports::MaterialsTab);
        const int projectRows = totals->rowCount();
        // The materials tab holds one row for each row of the saved query P5_ProjectTOTAL.
        QCOMPARE(projectRows, p.scalar(QStringLiteral("SELECT Count(*) FROM P5_ProjectTOTAL")).toInt());

        // A new cheque and a new project are written from the other connection while the window is
        // open.
        p.other()->executeNative(QStringLiteral(
            "INSERT INTO projPAYS (prjID, payDATE, payAMMOUNT, paywID, bankID, chpID) VALUES (1, '2010-02-03', 5, 2, 1, 1);"
            "INSERT INTO dataPROJECTS (prjID, yID, mID, prjCODE, prjDESCR1, clientID) VALUES (901, 2010, 1, 'N', 'Νέο', 2);"));
        // The staff cost and result tabs use the same dataset as the materials tab, so unchanged
        // counts after visiting them show that neither tab read the data again.
        for (int tab : {TFormTotalReports::ChequesTab, TFormTotalReports::StaffCostTab, TFormTotalReports::ResultTab,
                        TFormTotalReports::AboutTab, TFormTotalReports::ChequesTab})
            w->pages()->setCurrentIndex(tab);
        QCOMPARE(cheques->rowCount(), chequeRows);
        QCOMPARE(totals->rowCount(), projectRows);
        QVERIFY(p.prompter.messages.isEmpty());

        Program::close(w);
        // Closing the window closes these datasets, among them two that no test tab exposes
        // directly.
        for (Dataset *d : {cheques, totals, p.dataset("rStuffPP"), static_cast<Dataset *>(&p.rpt->ProjectAccount_())})
            QVERIFY2(!d->isOpen(), qPrintable(d->name()));
        w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::ChequesTab);
        // The reopened window reads anew and sees the cheque and the project written earlier. The
        // result tab, which shares the totals, picks up project 901.
        QCOMPARE(cheques->rowCount(), chequeRows + 1);
        w->pages()->setCurrentIndex(TFormTotalReports::ResultTab);
        QCOMPARE(totals->rowCount(), projectRows + 1);
    }

    // The payments ledger's analysis keeps its own period: the cheques tab
    // neither reads it nor closes it.
    void chequesLeaveThePaymentsAnalysisAlone()
    {
        Program p(m_fixture);
        Dataset *ledger = p.dataset("qryProjectPays");
        // The ledger is narrowed by a date literal to a single cheque, so any re-read or reuse by
        // the tab would change its count.
        ledger->setStatement(TFormTotalReports::ChequesStatement
                             + QStringLiteral(" AND projPAYS.payDATE = #02/01/2010#"));
        ledger->open();
        QCOMPARE(ledger->rowCount(), 1);

        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::ChequesTab);
        // The tab reads a dataset of its own rather than the ledger. After the window closes, the
        // ledger is still open with its one row.
        QVERIFY(w->dataset(TFormTotalReports::ChequesTab) != ledger);
        QVERIFY(w->dataset(TFormTotalReports::ChequesTab)->rowCount() > 1);
        Program::close(w);
        QVERIFY(ledger->isOpen());
        QCOMPARE(ledger->rowCount(), 1);
    }

    void footersEqualTheDatabaseSums_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sum");      // over the saved query, by the database
        QTest::addColumn<QString>("format");

        // grouped is the footer pattern expected on most rows. integer is the one row where the
        // footer keeps its column's own format.
        const QString grouped = QStringLiteral("0,.0");
        const QString integer = QStringLiteral("0,.##;(-0,.##);#,.##");   // the column's own
        // Cost is rebuilt in SQL from its three parts, with missing parts counted as 0.
        const QString cost = QStringLiteral("ifnull(MatCost, 0) + ifnull(stuffCOST, 0) + ifnull(expCOST, 0)");
        const QString totals = QStringLiteral(" FROM P5_ProjectTOTAL");
        const QString accounts = QStringLiteral(" FROM PP5_prjACCOUNT");
        using T = TFormTotalReports;
        QTest::newRow("materials: material cost") << int(T::MaterialsTab) << "MatCost" << "Sum(MatCost)" + totals << grouped;
        QTest::newRow("materials: charge") << int(T::MaterialsTab) << "prjCHARGE" << "Sum(prjCHARGE)" + totals << grouped;
        QTest::newRow("materials: cost, its column's format")
            << int(T::MaterialsTab) << "ProjectCost" << "Sum(" + cost + ")" + totals << integer;
        QTest::newRow("staff: labour") << int(T::StaffCostTab) << "stuffCOST" << "Sum(stuffCOST)" + totals << grouped;
        QTest::newRow("staff: cost") << int(T::StaffCostTab) << "ProjectCost" << "Sum(" + cost + ")" + totals << grouped;
        QTest::newRow("result: expenses") << int(T::ResultTab) << "expCOST" << "Sum(expCOST)" + totals << grouped;
        QTest::newRow("result: budget") << int(T::ResultTab) << "BUJETCHARGE" << "Sum(BUJETCHARGE)" + totals << grouped;
        QTest::newRow("result: gross profit")
            << int(T::ResultTab) << "GrossProfit" << "Sum(prjCHARGE - (" + cost + "))" + totals << grouped;
        // The description column's footer is a count, compared as plain text.
        QTest::newRow("accounts: projects counted") << int(T::AccountsTab) << "prjDESCR1" << "Count(*)" + accounts << grouped;
        QTest::newRow("accounts: invoiced") << int(T::AccountsTab) << "TOTALammount" << "Sum(TOTALammount)" + accounts << grouped;
        QTest::newRow("accounts: open cheques") << int(T::AccountsTab) << "CHKoTOT" << "Sum(CHKoTOT)" + accounts << grouped;
        QTest::newRow("accounts: rest") << int(T::AccountsTab) << "REST" << "Sum(REST)" + accounts << grouped;
    }

    void footersEqualTheDatabaseSums()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, sum);
        QFETCH(QString, format);
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(tab);
        // Level 0 is the top view of the grid.
        GridTableView *view = w->grid(TFormTotalReports::Tab(tab))->level(0);
        const int column = view->columnIndex(field);
        QVERIFY(view->isColumnVisible(column));
        const QVariant expected = p.scalar(QStringLiteral("SELECT ") + sum);
        // The database's sum is formatted with the expected pattern under the Greek default
        // locale. The count row is compared as plain text.
        const QString text = field == QLatin1String("prjDESCR1") ? expected.toString()
                                                                  : NumberPattern(format).format(expected.toDouble(), QLocale());
        QVERIFY(!text.isEmpty());
        QCOMPARE(view->footerText(column), text);
    }

    void gridsShowTheirColumnsOnly()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::AccountsTab);
        GridTableView *view = w->grid(TFormTotalReports::AccountsTab)->level(0);
        QStringList shown;
        for (int c : view->columnOrder())
            if (view->isColumnVisible(c))
                shown << view->column(c).name;
        // The visible columns in display order; every other column of the query stays hidden.
        QCOMPARE(shown, (QStringList{"prjDESCR1", "CLIENTNAME", "TOTALammount", "TOTALvat", "TOTALtax", "TOTALredc",
                                     "TOTALinvADD", "TOTALprjCHARGE", "TOTtoPAY", "cashTOT", "CHKpTOT", "CHKoTOT",
                                     "PAYED", "REST"}));
        QVERIFY(view->isReadOnly());
        QVERIFY(view->isGroupByBoxVisible());
        // Only the accounts grid shows the group-by box; the materials grid does not.
        QVERIFY(!w->grid(TFormTotalReports::MaterialsTab)->level(0)->isGroupByBoxVisible());
    }

    // A project without charge shows 0 in every charge percentage; its cost
    // percentages still divide by its cost.
    void projectWithoutChargeShowsZeroPercentages()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::ResultTab);
        Dataset *totals = w->dataset(TFormTotalReports::ResultTab);
        // Project 900 from ExtraRows has no charge. Its charge percentages read 0, while its
        // labour makes up all of its cost, so stuffCostPcnt reads 100.
        const int row = totals->locate(QStringLiteral("prjID"), 900);
        QVERIFY(row >= 0);
        QCOMPARE(totals->value(row, QStringLiteral("prjCHARGE")).toDouble(), 0.0);
        for (const char *field : {"GrossProfitPcnt", "MatChargePcnt", "stuffChargePcnt"})
            QCOMPARE(totals->value(row, QLatin1String(field)), QVariant(0.0));
        QCOMPARE(totals->value(row, QStringLiteral("stuffCostPcnt")).toDouble(), 100.0);
    }

    // Every labour entry counts: also without travel hours, without a
    // speciality, on a project without phase.
    void staffPivotCountsEveryLabourEntry()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::StaffTab);
        // One pivot row per labour entry, ExtraRows included: an entry with no speciality and
        // entries on a project without phase still count.
        QCOMPARE(w->dataset(TFormTotalReports::StaffTab)->rowCount(),
                 p.scalar(QStringLiteral("SELECT Count(*) FROM wstuffDETAIL")).toInt());
        // For example, staff 900's entry adds (1.5 + 4) * 10 + 1 * 80 + 0 * 12.5 = 135.
        const double expected = p.scalar(QLatin1String(LabourCost)).toDouble();
        QVERIFY(expected > 0);
        // QCOMPARE on doubles compares fuzzily, so summing in a different order does not matter.
        QCOMPARE(grandTotal(w->TotalPivot_StuffPP()).toDouble(), expected);

        const PivotLayout &layout = w->TotalPivot_StuffPP()->table()->layout();
        // LBcost is the data field, the speciality is across the columns, the hourly cost is
        // hidden, and the total pay sits in the filter area.
        QCOMPARE(layout.field(QStringLiteral("LBcost"))->area, PivotArea::Data);
        QCOMPARE(layout.field(QStringLiteral("STUFspecDESCR"))->area, PivotArea::Column);
        QCOMPARE(layout.field(QStringLiteral("stufHCOST"))->area, PivotArea::Hidden);
        QCOMPARE(layout.field(QStringLiteral("TotalStuffPay"))->area, PivotArea::Filter);
    }

    // Every cheque counts, also one whose bank, state or project is
    // missing; cash does not.
    void chequesPivotCountsEveryCheque()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        w->pages()->setCurrentIndex(TFormTotalReports::ChequesTab);
        Dataset *cheques = w->dataset(TFormTotalReports::ChequesTab);
        // Cheques are the payments with paywID 2; cash payments are left out of both the rows and
        // the total.
        QCOMPARE(cheques->rowCount(), p.scalar(QStringLiteral("SELECT Count(*) FROM projPAYS WHERE paywID = 2")).toInt());
        QCOMPARE(grandTotal(w->TotalPivot_Checks()).toDouble(),
                 p.scalar(QStringLiteral("SELECT Sum(payAMMOUNT) FROM projPAYS WHERE paywID = 2")).toDouble());
        // The cheque with bankID 99 shows no bank description. With no cheque date, its month
        // reads "00-Μετρητά".
        const int unbanked = cheques->locate(QStringLiteral("payChkNO"), QStringLiteral("111"));
        QVERIFY(unbanked >= 0);
        QVERIFY(!cheques->value(unbanked, QStringLiteral("bankDESCR")).isValid());
        QCOMPARE(cheques->value(unbanked, QStringLiteral("MyMonth")).toString(), QStringLiteral("00-Μετρητά"));
        // The pivot uses the classic style's font.
        QCOMPARE(w->TotalPivot_Checks()->pivotStyle().font, PivotStyle::classic().font);
    }

    void helpText_data()
    {
        QTest::addColumn<QString>("setting");    // PivotAboutFile; empty: not set
        QTest::addColumn<QString>("file");       // written into Help; empty: none
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");

        // An RTF body written with escaped code-page bytes. The rows that use it expect the shown
        // text given beside it.
        const QByteArray note("{\\rtf1\\ansi\\ansicpg1253 \\'d3\\'e7\\'ec\\'e5\\'df\\'f9\\'f3\\'e7\\par}");
        QTest::newRow("default name") << QString() << "AboutTotals.rtf" << note << "Σημείωση";
        QTest::newRow("name from the settings") << "Other.rtf" << "Other.rtf" << note << "Σημείωση";
        // A missing, damaged or non-RTF file leaves the help text empty and raises no message.
        QTest::newRow("missing file") << QString() << QString() << QByteArray() << QString();
        QTest::newRow("damaged file") << QString() << "AboutTotals.rtf" << QByteArray("{\\rtf1 cut") << QString();
        QTest::newRow("not rich text") << QString() << "AboutTotals.rtf" << QByteArray("plain words") << QString();
    }

    // The help tab shows the file, or stays empty without a word.
    void helpText()
    {
        QFETCH(QString, setting);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        Program p(m_fixture);
        // Written before the window opens, since the file name is read at opening.
        if (!setting.isEmpty())
            ProfileFile::writeValue(p.main->context().SettingsPath, TFormTotalReports::HelpFileSection,
                                    TFormTotalReports::HelpFileKey, setting);
        if (!file.isEmpty()) {
            // The file goes into the program's Help folder.
            QFile f(QDir(p.dir.path()).filePath(QStringLiteral("Help/") + file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        TFormTotalReports *w = p.open();
        QCOMPARE(w->aboutText()->toPlainText(), shown);
        QVERIFY(p.prompter.messages.isEmpty());
    }

    // The shipped help text reads whole and speaks of every tab.
    void shippedHelpTextReads()
    {
        Program p(m_fixture);
        QVERIFY(QFile::copy(QStringLiteral(DOMORA_SOURCE_DIR "/resources/Help/AboutTotals.rtf"),
                            QDir(p.dir.path()).filePath(QStringLiteral("Help/AboutTotals.rtf"))));
        TFormTotalReports *w = p.open();
        const QString text = w->aboutText()->toPlainText();
        // Every tab from the cheques tab onward must be named in the help text, ignoring case. No
        // replacement characters means the whole text decoded.
        for (int tab = TFormTotalReports::ChequesTab; tab < TFormTotalReports::TabCount; ++tab)
            QVERIFY2(text.contains(w->pages()->tabText(tab), Qt::CaseInsensitive), qPrintable(w->pages()->tabText(tab)));
        QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
    }

    // The preview's title names the shown tab; from the help tab the grid
    // or pivot printed last is printed again, the accounts grid at first.
    void printPreviewFollowsTheTab()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        using T = TFormTotalReports;
        // On the help tab, before anything has printed, the choice falls to the accounts grid,
        // though the title still names the help tab.
        T::PrintChoice c = w->printChoice();
        QCOMPARE(c.title, QStringLiteral("Συγκεντρωτική : Σχετικά"));
        QCOMPARE(c.grid, w->grid(T::AccountsTab));

        w->pages()->setCurrentIndex(T::StaffTab);
        c = w->printChoice();
        QCOMPARE(c.pivot, w->TotalPivot_StuffPP());
        QCOMPARE(c.documentName, QStringLiteral("Απασχόληση προσωπικού"));
        w->pages()->setCurrentIndex(T::ChequesTab);
        {
            PreviewCloser closer;
            // The click opens the modal preview, which the closer rejects after recording its
            // title.
            w->BarButtonPrintPreviewClick();
            QCOMPARE(closer.titles, QStringList{QStringLiteral("Συγκεντρωτική : Επιταγές")});
        }
        w->pages()->setCurrentIndex(T::AboutTab);
        // Back on the help tab, the choice keeps the cheques pivot just printed, with its document
        // name, under the help tab's title.
        c = w->printChoice();
        QCOMPARE(c.pivot, w->TotalPivot_Checks());
        QCOMPARE(c.documentName, QStringLiteral("Επιταγές"));
        QCOMPARE(c.title, QStringLiteral("Συγκεντρωτική : Σχετικά"));

        // A grid prints as it is shown, in the report preview window.
        w->pages()->setCurrentIndex(T::MaterialsTab);
        {
            PreviewCloser closer;
            w->BarButtonPrintPreviewClick();
            QCOMPARE(closer.titles, QStringList{QStringLiteral("Συγκεντρωτική : Κόστος Υλικών")});
        }
        w->pages()->setCurrentIndex(T::AboutTab);
        // After a grid prints, the help tab offers that grid, and the pivot choice is cleared.
        c = w->printChoice();
        QCOMPARE(c.grid, w->grid(T::MaterialsTab));
        QVERIFY(!c.pivot);
    }

    // A tab whose statement fails shows the database's message and stays
    // empty; the next visit tries again.
    void failedLoadIsTriedAgain()
    {
        Program p(m_fixture);
        TFormTotalReports *w = p.open();
        // The other connection takes an exclusive transaction, so the window's reading fails while
        // it is held.
        auto locker = p.other();
        locker->executeNative(QStringLiteral("BEGIN EXCLUSIVE"));
        w->pages()->setCurrentIndex(TFormTotalReports::AccountsTab);
        // One critical message, and the dataset is left closed.
        QCOMPARE(p.prompter.messages.size(), 1);
        QCOMPARE(p.prompter.messages.at(0).icon, Prompter::Icon::Critical);
        QVERIFY(!w->dataset(TFormTotalReports::AccountsTab)->isOpen());

        // Once the lock is released, leaving the tab and coming back tries again. There is no new
        // message, the rows arrive, and the grid's columns are set up even though the load came
        // late.
        locker->executeNative(QStringLiteral("COMMIT"));
        w->pages()->setCurrentIndex(TFormTotalReports::AboutTab);
        w->pages()->setCurrentIndex(TFormTotalReports::AccountsTab);
        QCOMPARE(p.prompter.messages.size(), 1);
        QVERIFY(w->dataset(TFormTotalReports::AccountsTab)->rowCount() > 0);
        QVERIFY(w->grid(TFormTotalReports::AccountsTab)->level(0)->isColumnVisible(
            w->grid(TFormTotalReports::AccountsTab)->level(0)->columnIndex(QStringLiteral("REST"))));
    }
};

QTEST_MAIN(TestTotalReports)
#include "tst_totalreports.moc"
