// The charging reports of a project over the demo firm: each overview report
// loads its template with the datasets of the open project, the printed
// totals (read back from the PDF) equal the on-screen lists, a long charge
// carries its page totals, the shipped templates keep every text inside its
// box, the work card is prepared for the project, and domora-report prints
// the same reports from the command line.

#include "../data/testdatabase.h"
#include "../report/scriptedui.h"

#include "data/xdmdatasets.h"
#include "platform/format/displayformat.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "reports/chargereports.h"
#include "tools/domora-dbinit/demodata.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The display format that both the expected totals and the printed totals are compared in;
// amount() applies it.
const QString AmountFormat = QStringLiteral("0,.00;(-0,.00);#,.##");

// Formats with the default locale, which initTestCase sets to Greek. Totals are therefore compared
// as the text a reader sees, and two values that give the same text count as equal.
QString amount(double v) { return formatValue(v, AmountFormat, QLocale()); }

// Runs a poppler tool; a missing tool fails the test rather than skipping it.
QString poppler(const QString &tool, const QStringList &args, int *exitCode = nullptr)
{
    // A missing tool returns a placeholder text instead of output, and *exitCode is left as the
    // caller set it. The later contains() checks then fail, and so does the exit-code compare in
    // commandLineReports, whose code stays -1.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return QStringLiteral("<%1 is not installed>").arg(tool);
    QProcess p;
    p.start(tool, args);
    // The wait result is not checked; whatever the tool wrote to stdout by then is returned.
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    // "-layout" keeps the columns of a row on one line, and "-" sends the text to stdout.
    // simplified() collapses every run of whitespace to one space, which is why
    // printedTotalsMatchTheLists can look for label, one space, then amount.
    return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 pdf, QStringLiteral("-")})
        .simplified();
}

// The text that follows a label on a page (the label's value sits right after it).
QString valueAfter(const ReportPage &page, const QString &label)
{
    // Stops at size - 1 because the value is the item after the label. The first matching label
    // wins. An absent label, or a label that is the last item, gives an empty string, which
    // longChargeCarriesPageTotals treats as a zero total on the last page only.
    for (int i = 0; i + 1 < page.items.size(); ++i)
        if (page.items.at(i).kind == PageItem::Kind::Text && page.items.at(i).text == label)
            return page.items.at(i + 1).text;
    return QString();
}

bool pageHas(const ReportPage &page, const QString &text)
{
    for (const PageItem &i : page.items)
        if (i.kind == PageItem::Kind::Text && i.text == text)
            return true;
    return false;
}

// Parses with the same default locale that amount() formats with, so a printed "1.234,50" reads
// back as 1234.5.
double parsed(const QString &text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text, &ok);
    // NaN on failure, and every comparison with NaN is false, so the "pageTotal >= 0" check fails
    // on an unparseable page total instead of passing it as 0.
    return ok ? v : qQNaN();
}

// Closes every preview window a run opens (they are modal), counting them.
class PreviewWatcher : public QObject {
public:
    // Polls every 20 ms, because the preview blocks in its own modal loop. The timer still fires
    // inside that loop, so it can close the window from outside.
    PreviewWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Only preview windows are counted and rejected; any other modal widget is left alone.
            if (auto *window = qobject_cast<ReportPreviewWindow *>(QApplication::activeModalWidget())) {
                ++shown;
                window->reject();
            }
        });
        m_timer.start(20);
    }
    // The number of preview windows closed so far; tests use it to tell a real preview from one
    // that was never opened.
    int shown = 0;

private:
    // Owned by the watcher, so polling stops when the watcher goes out of scope at the end of a
    // test.
    QTimer m_timer;
};

} // namespace

// The fixture builds the demo firm once into fixtureDir. Each test then gets a fresh copy of that
// database, its own template folder and new objects, so rows a test inserts never reach another
// test.
class TestChargeReports : public QObject {
    Q_OBJECT

    QTemporaryDir fixtureDir;
    // Per-test directory holding the database copy, the Rpt folder and any PDFs; it is removed in
    // cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SqliteEngine> db;
    std::unique_ptr<XdmDatasets> xdm;
    std::unique_ptr<TRPT> rpt;
    std::unique_ptr<ChargeReports> reports;
    QString dbPath;
    QString reportFolder;
    // Counts calls to the designer hook installed in init; the hook opens no window.
    int designerCalls = 0;

    QString demoPath() const { return fixtureDir.filePath(QStringLiteral("Demo.mdb")); }

    // Copies every shipped .fr3 template into this test's empty report folder. Tests that skip it,
    // such as missingTemplate, run against a folder with no templates.
    void shipTemplates()
    {
        const QDir shipped(QStringLiteral(DOMORA_SOURCE_DIR "/resources/Rpt"));
        for (const QString &file : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(file), reportFolder + file));
    }

    // Returns the first column of the first row, or 0 when the query returns no rows.
    double scalar(const QString &sql)
    {
        const ResultSet rs = db->query(sql);
        return rs.rows.isEmpty() ? 0 : rs.rows.first().value(0).toDouble();
    }

    // The on-screen list of a project, loaded as the workspace loads it, summed over a calculated field.
    double listTotal(const QString &dataset, const QString &statement, const QString &field)
    {
        // The dataset is closed before its statement is swapped so the new statement is the one
        // opened, and closed again afterwards so no dataset is left open on a test-only statement.
        Dataset *d = xdm->dataset(dataset);
        d->close();
        d->setStatement(statement);
        d->open();
        double sum = 0;
        // The summed field is calculated by the dataset, not by the SQL, so this total is what the
        // list shows rather than a column sum the database could give.
        for (int r = 0; r < d->rowCount(); ++r)
            sum += d->value(r, field).toDouble();
        d->close();
        return sum;
    }

    double worksOnScreen(int p)
    {
        // Only works whose price times pieces is nonzero, the same filter the list uses.
        return listTotal(QStringLiteral("DebitDetail"),
                         QStringLiteral("select  * from worksDETAIL  WHERE prjID = %1  AND ((([wPRICE]*[wPCS])<>0)) ORDER BY wID").arg(p),
                         QStringLiteral("MyDebit"));
    }

    double materialsOnScreen(int p)
    {
        // The statement is assembled line by line with CRLF separators. It unions material
        // invoices with per-work materials; the second half multiplies cost and price by pieces,
        // so 4 pieces at 25.5 give a price of 102.
        const QString crlf = QStringLiteral("\r\n");
        const QString statement =
            QStringLiteral("SELECT MatInvoices.minvID AS TBLID,  MatInvoices.prjID AS PRJID ") + crlf
            + QStringLiteral(",  MatInvoices.minvDATE AS MYDATE,  MatInvoices.minvDESCR AS MYDESCR ") + crlf
            + QStringLiteral(", MatInvoices.minvCOST AS MYCOST ") + crlf
            + QStringLiteral(" , MatInvoices.minvPRICE AS MYPRICE , MatInvoices.minvDISCp AS MYDISCPCNT ") + crlf
            + QStringLiteral("FROM MatInvoices ") + crlf
            + QStringLiteral(" WHERE ((MatInvoices.minvPRICE <> 0)) AND  prjID = %1").arg(p) + crlf
            + QStringLiteral("UNION ALL ") + crlf
            + QStringLiteral("SELECT wmatDETAIL.wmatID AS TBLID , wmatDETAIL.PRJID AS PRJID ") + crlf
            + QStringLiteral(" , wmatDETAIL.wDATE AS MYDATE, wmatDETAIL.wmatDESCR AS MYDESCR ") + crlf
            + QStringLiteral(", (wmatDETAIL.wmatCOST * wmatDETAIL.wmatPCS) AS MYCOST ") + crlf
            + QStringLiteral(", ([wmatPRICE]*[wmatPCS]) AS MYPRICE, wmatDETAIL.wmatDISCp AS MYDISCPCNT ") + crlf
            + QStringLiteral("FROM wmatDETAIL ") + crlf
            + QStringLiteral(" WHERE ((([wmatPRICE]*[wmatPCS])<>0)) AND  prjID = %1").arg(p);
        return listTotal(QStringLiteral("DebitMaterials"), statement, QStringLiteral("MyNetValue"));
    }

    // Entries whose lookups point nowhere: a unit, a branch and a catalogue material that do not exist.
    void addOrphans(int p)
    {
        // The first work has unit 99 and the second has branch 999. Their price times pieces (200
        // and 150) are nonzero, so both pass the list filter and must still appear in the lists
        // and totals.
        db->execute(QStringLiteral("INSERT INTO worksDETAIL (wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, "
                                   "PRJID, DEBITTO_ID) VALUES ('Εργασία χωρίς μονάδα', '2025-07-01', 1, 100, 2, 10, 99, 101, %1, 1), "
                                   "('Εργασία χωρίς θέση', '2025-07-02', 1, 50, 3, 0, 1, 999, %1, 1)").arg(p));
        // Catalogue material 9999 with price 25.5 over 4 pieces, 102 before discount, which passes
        // the nonzero filter of the materials list.
        db->execute(QStringLiteral("INSERT INTO wmatDETAIL (matID, wmatDESCR, wmatCOST, wmatPCS, wmatPRICE, wmatDISCp, CTGID, "
                                   "PRJID, wDATE, DEBITTO_ID) VALUES (9999, 'Ειδικό υλικό', 10, 4, 25.5, 5, 101, %1, "
                                   "'2025-07-03', 1)").arg(p));
    }

    // Every text of a built report lies on one line inside its box, and no two texts cover each other.
    void checkNothingCutOrOverlapping(const PreparedReport &pages, const QString &what)
    {
        for (int p = 0; p < pages.pages.size(); ++p) {
            // Texts already checked on this page, so each pair of texts is compared once.
            QList<const PageItem *> texts;
            for (const PageItem &i : pages.pages.at(p).items) {
                if (i.kind != PageItem::Kind::Text)
                    continue;
                // Breaks the text at the width of its own box; more than one line means it would
                // wrap or be cut.
                const TextMeasure::Lines fit = TextMeasure::breakLines(i.text, i.font, i.rect.width(), true);
                QVERIFY2(fit.lines.size() <= 1,
                         qPrintable(QStringLiteral("%1, σελίδα %2: «%3» δεν χωρά").arg(what).arg(p + 1).arg(i.text)));
                // Each edge is checked against the printable area, with 0.01 of slack for
                // rounding.
                QVERIFY2(i.rect.right() <= 200.01 && i.rect.left() >= 9.99 && i.rect.bottom() <= 287.01,
                         qPrintable(QStringLiteral("%1: «%2» έξω από τη σελίδα").arg(what, i.text)));
                for (const PageItem *other : texts)
                    QVERIFY2(!other->rect.adjusted(0.1, 0.1, -0.1, -0.1).intersects(i.rect.adjusted(0.1, 0.1, -0.1, -0.1)),
                             qPrintable(QStringLiteral("%1, σελίδα %2: «%3» πάνω στο «%4»")
                                            .arg(what).arg(p + 1).arg(i.text, other->text)));
                // The pointer stays valid because pages is const and its items are not changed
                // during the loop.
                texts << &i;
            }
        }
    }

private Q_SLOTS:
    // Setting the Greek locale first makes formatting and parsing in every test use Greek
    // separators. The demo firm is filled inside one transaction and built once per run.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(fixtureDir.isValid());
        auto demo = TestDatabase::create(demoPath());
        demo->beginTransaction();
        DemoData::fillDemoFirm(*demo);
        demo->commit();
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        dbPath = dir->filePath(QStringLiteral("DomoraData.mdb"));
        // Every test works on a copy, so inserts made by addOrphans or the 300-work test start
        // from the untouched demo data each time.
        QVERIFY(QFile::copy(demoPath(), dbPath));
        db = std::make_unique<SqliteEngine>();
        db->open(TestDatabase::values(dbPath));
        xdm = std::make_unique<XdmDatasets>(db.get(), XdmSettings(), XdmDatasets::Services{});
        QDir(dir->path()).mkpath(QStringLiteral("Rpt"));
        reportFolder = dir->filePath(QStringLiteral("Rpt")) + QLatin1Char('/');
        rpt = std::make_unique<TRPT>(*xdm, reportFolder);
        designerCalls = 0;
        // The designer hook only counts its calls and returns false, so Design mode can be checked
        // without opening a designer.
        rpt->setDesigner([this](Report &, QWidget *) {
            ++designerCalls;
            return false;
        });
        reports = std::make_unique<ChargeReports>(*xdm, *rpt);
    }

    // Tears down in reverse order of use: reports holds xdm and rpt, rpt holds xdm, and xdm holds
    // db. The directory goes last, once the database file is closed.
    void cleanup()
    {
        reports.reset();
        rpt.reset();
        xdm.reset();
        db.reset();
        dir.reset();
    }

    // Each menu item loads its own template into the pane, named after it,
    // with every report dataset filled for the open project; "Ανά
    // διαμέρισμα" sees only what charge party 1 is charged.
    void overviewTags_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("templateFile");
        // One row per menu tag, named after the template that tag loads.
        for (int tag = 0; tag < ChargeReports::TagCount; ++tag)
            QTest::newRow(qPrintable(ChargeReports::templateOf(tag))) << tag << ChargeReports::templateOf(tag);
    }

    void overviewTags()
    {
        QFETCH(int, tag);
        QFETCH(QString, templateFile);
        shipTemplates();
        // Project 4 is used because its works are charged to more than one party, so the party-1
        // filter has rows to drop.
        const int project = 4;   // charged to three parties
        ScriptedUi ui;
        ReportPreview pane;
        QVERIFY(reports->showOverview(tag, project, 1, &pane));
        // ScriptedUi collects every message the code would show; any message here means the
        // overview complained.
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.join(QLatin1Char('\n'))));
        QVERIFY(pane.isEnabled());
        QVERIFY(pane.pageCount() > 0);
        QCOMPARE(reports->overviewReport().name(), templateFile);
        QCOMPARE(reports->currentOverviewTemplate(), templateFile);

        const QStringList names = {"LABOR_TOTALS", "MY_COSTS", "MY_DEBIT", "Z_DEBIT_ALL", "Z_PAYS", "Z_DEBIT_ADDON",
                                   "Company", "Prn_MaterialInvoices", "PrnDebitMaterials", "PrnDebitWorks", "Z_DEBIT_ANALYSIS"};
        // Every report dataset must be open with rows. All but Company, which is not per project,
        // must hold only project 4. The key field is spelled prjID in some datasets and PRJID in
        // others, hence the fieldIndex check.
        for (const QString &name : names) {
            const Dataset *d = xdm->dataset(name);
            QVERIFY2(d && d->isOpen() && d->rowCount() > 0, qPrintable(name));
            if (name == QLatin1String("Company"))
                continue;
            for (int r = 0; r < d->rowCount(); ++r)
                QCOMPARE(d->value(r, d->fieldIndex(QStringLiteral("prjID")) >= 0 ? QStringLiteral("prjID")
                                                                                  : QStringLiteral("PRJID")).toInt(),
                         project);
        }
        const Dataset *analysis = xdm->dataset(QStringLiteral("Z_DEBIT_ANALYSIS"));
        // Counts taken straight from the table. party1 < all proves the filter matters; only the
        // ChargeAnalysisParty1 tag narrows the analysis to charge party 1, and every other tag
        // gets all priced works.
        const int all = int(scalar(QStringLiteral("SELECT Count(*) FROM worksDETAIL WHERE PRJID = 4 AND wPRICE <> 0")));
        const int party1 = int(scalar(QStringLiteral("SELECT Count(*) FROM worksDETAIL WHERE PRJID = 4 AND wPRICE <> 0 "
                                                     "AND DEBITTO_ID = 1")));
        QVERIFY(party1 < all);
        QCOMPARE(analysis->rowCount(), tag == ChargeReports::ChargeAnalysisParty1 ? party1 : all);
        for (int r = 0; tag == ChargeReports::ChargeAnalysisParty1 && r < analysis->rowCount(); ++r)
            QCOMPARE(analysis->value(r, QStringLiteral("DEBITTO_ID")).toInt(), 1);
        QCOMPARE(rpt->vProject().value(QStringLiteral("prjID")).toInt(), project);
    }

    // The totals a customer reads on paper are the totals of the lists on
    // screen, also when a work's unit or branch, or an entry's catalogue
    // material, no longer exists.
    void printedTotalsMatchTheLists_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("orphans");
        // Six rows: each of the three reports, with and without the orphan entries.
        for (bool orphans : {false, true}) {
            const char *suffix = orphans ? " with missing lookups" : "";
            QTest::addRow("works%s", suffix) << "DebitWorks" << "Σύνολο χρέωσης εργασιών:" << orphans;
            QTest::addRow("materials%s", suffix) << "DebitMaterials" << "Σύνολο χρέωσης υλικών:" << orphans;
            QTest::addRow("analysis%s", suffix) << "DebitAnalysis" << "Σύνολο χρέωσης:" << orphans;
        }
    }

    void printedTotalsMatchTheLists()
    {
        QFETCH(QString, report);
        QFETCH(QString, label);
        QFETCH(bool, orphans);
        shipTemplates();
        const int project = 1;   // one of its works has no unit
        if (orphans)
            addOrphans(project);
        double expected = 0;
        // For works, the list total is also checked against the sum of Z_DEBIT_ANALYSIS for
        // project 1, so the works list and the analysis agree before the PDF is read.
        if (report == QLatin1String("DebitWorks")) {
            expected = worksOnScreen(project);
            QCOMPARE(amount(expected), amount(scalar(QStringLiteral("SELECT Sum(DEBIT) FROM Z_DEBIT_ANALYSIS WHERE prjID = 1"))));
        } else if (report == QLatin1String("DebitMaterials")) {
            expected = materialsOnScreen(project);
        } else {
            expected = scalar(QStringLiteral("SELECT Sum(DEBIT) FROM Z_DEBIT_ANALYSIS WHERE prjID = 1"));
        }
        // Guards against a vacuous match: a zero expected total could match an empty printed
        // total.
        QVERIFY(expected > 0);

        PreparedReport pages;
        QString error;
        QVERIFY2(reports->build(report, project, 1, &pages, &error), qPrintable(error));
        const QString pdf = dir->filePath(report + QStringLiteral(".pdf"));
        QVERIFY2(ReportExport::toPdf(pages, pdf, &error), qPrintable(error));
        const QString text = pdfText(pdf);
        // Label and amount are joined by one space because pdfText() collapsed the layout
        // whitespace.
        QVERIFY2(text.contains(label + QLatin1Char(' ') + amount(expected)),
                 qPrintable(QStringLiteral("%1 %2 not in:\n%3").arg(label, amount(expected), text)));
        // The orphan rows must also print as lines. The analysis report is skipped because only
        // its total is checked.
        if (orphans && report != QLatin1String("DebitAnalysis")) {
            QVERIFY(text.contains(report == QLatin1String("DebitWorks") ? QStringLiteral("Εργασία χωρίς μονάδα")
                                                                          : QStringLiteral("Ειδικό υλικό")));
        }
    }

    // A charge of 300 works runs over several pages: every page says which
    // of how many it is, each page's total is printed, what is carried at
    // the foot of a page is brought to the head of the next, and the last
    // page ends on the whole total.
    void longChargeCarriesPageTotals()
    {
        shipTemplates();
        const int project = 6;
        db->beginTransaction();
        // Prices cycle through 10..46, pieces through 1..5, and every third work gets a discount
        // of 10; for i = 3 that is price 13, 4 pieces, discount 10. Each row goes to the lowest
        // branch of project 6 and to charge party 1, all in one transaction.
        for (int i = 1; i <= 300; ++i)
            db->execute(QStringLiteral("INSERT INTO worksDETAIL (wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, "
                                       "PRJID, DEBITTO_ID) VALUES ('Εργασία σειράς %1', '2026-01-10', 1, %2, %3, %4, 1, "
                                       "(SELECT Min(CTGID) FROM prjCTG WHERE PRJID = 6), 6, 1)")
                            .arg(i).arg(10 + i % 37).arg(1 + i % 5).arg(i % 3 == 0 ? 10 : 0));
        db->commit();
        PreparedReport pages;
        QString error;
        QVERIFY2(reports->build(QStringLiteral("DebitWorks"), project, 1, &pages, &error), qPrintable(error));
        const int count = int(pages.pages.size());
        // Five pages at least, so brought-forward and carried-forward are exercised on more than
        // one page boundary.
        QVERIFY(count >= 5);

        const double total = worksOnScreen(project);
        double carried = 0;
        for (int p = 0; p < count; ++p) {
            const ReportPage &page = pages.pages.at(p);
            QVERIFY2(pageHas(page, QStringLiteral("Σελίδα %1 από %2").arg(p + 1).arg(count)), qPrintable(QString::number(p + 1)));
            // A page that holds only the closing totals has a page total of 0, shown empty.
            const QString pageText = valueAfter(page, QStringLiteral("Σύνολο σελίδας:"));
            // Only the last page may lack a page total. Elsewhere an empty text parses to NaN and
            // fails the next check.
            const double pageTotal = pageText.isEmpty() && p + 1 == count ? 0 : parsed(pageText);
            QVERIFY2(pageTotal >= 0, qPrintable(QString::number(p + 1)));
            if (p == 0) {
                QVERIFY(!pageHas(page, QStringLiteral("Από μεταφορά:")));
            } else {
                // What a page brings forward equals the sum of all earlier page totals. With page
                // totals 100 and 250, page 2 brings 100 and page 3 brings 350.
                QCOMPARE(valueAfter(page, QStringLiteral("Από μεταφορά:")), amount(carried));
            }
            carried += pageTotal;
            if (p + 1 < count) {
                // The carried-forward at the foot of a page already includes that page's own
                // total.
                QCOMPARE(valueAfter(page, QStringLiteral("Σε μεταφορά:")), amount(carried));
            } else {
                QVERIFY(!pageHas(page, QStringLiteral("Σε μεταφορά:")));
                QCOMPARE(valueAfter(page, QStringLiteral("Σύνολο χρέωσης εργασιών:")), amount(total));
            }
        }
        // The page totals must add up to the whole total, so no line is counted on two pages or on
        // none.
        QCOMPARE(amount(carried), amount(total));
        checkNothingCutOrOverlapping(pages, QStringLiteral("DebitWorks"));
    }

    // Every shipped report, over every demo project: each text on one line
    // inside its box, none over another.
    void shippedTemplatesKeepTextInside_data()
    {
        QTest::addColumn<QString>("report");
        for (const QString &name : ChargeReports::reportNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void shippedTemplatesKeepTextInside()
    {
        QFETCH(QString, report);
        shipTemplates();
        ScriptedUi ui;
        // Every demo project, 1 to 6, is built.
        for (int project = 1; project <= 6; ++project) {
            PreparedReport pages;
            QString error;
            QVERIFY2(reports->build(report, project, 1, &pages, &error), qPrintable(error));
            QVERIFY(!pages.pages.isEmpty());
            checkNothingCutOrOverlapping(pages, QStringLiteral("%1, έργο %2").arg(report).arg(project));
            // Stops at the first project that fails, so one bad template reports once instead of
            // six times.
            if (QTest::currentTestFailed())
                return;
        }
        // Checked once all projects are built: none of them may have raised a message.
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.join(QLatin1Char('\n'))));
    }

    // A missing template: the program's not-found message with the full
    // path, nothing prepared, the pane left disabled.
    void missingTemplate_data()
    {
        QTest::addColumn<bool>("workCard");
        QTest::addColumn<QString>("file");
        QTest::newRow("overview report") << false << "DebitWorks.fr3";
        QTest::newRow("work card") << true << "Deltio.fr3";
    }

    void missingTemplate()
    {
        QFETCH(bool, workCard);
        QFETCH(QString, file);
        ScriptedUi ui;
        PreviewWatcher previews;
        ReportPreview pane;
        // Templates are deliberately not shipped, so the folder is empty. The work card is run
        // directly; the overview goes through the pane.
        const bool ran = workCard ? reports->runWorkCard(ReportMode::Preview, 1, 1)
                                  : reports->showOverview(ChargeReports::WorksCharge, 1, 1, &pane);
        QVERIFY(!ran);
        // Compared exactly, including the leading space, the full path of the template in the
        // report folder and the CRLF.
        QCOMPARE(ui.messages, QStringList{QStringLiteral(" H φόρμα εκτύπωσης :") + reportFolder + file
                                         + QStringLiteral("\r\nΔΕΝ ΒΡΕΘΗΚΕ - Η ΔΙΑΔΙΚΑΣΙΑ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΟΛΟΚΛΗΡΩΘΕΙ !!!")});
        // The data must not have been loaded: the template is found missing before any dataset
        // opens.
        QVERIFY(!xdm->dataset(QStringLiteral("PrnDebitWorks"))->isOpen());
        // Only the overview has a pane, so the pane check applies to it alone.
        QVERIFY(workCard || !pane.isEnabled());
        QCOMPARE(previews.shown, 0);
    }

    // Opening another project empties the pane; printing from the pane's
    // menu then prints the new project, never the old one's figures.
    void anotherProjectClearsThePane()
    {
        shipTemplates();
        ScriptedUi ui;
        ReportPreview pane;
        QVERIFY(reports->showOverview(ChargeReports::WorksCharge, 1, 1, &pane));
        QVERIFY(pane.pageCount() > 0);

        // Forgetting the project must empty and disable the pane, so nothing of project 1 can
        // still be printed from it.
        reports->forgetProject(&pane);
        QCOMPARE(pane.pageCount(), 0);
        QVERIFY(!pane.isEnabled());

        PreviewWatcher previews;
        // The preview is modal, so the watcher closes it; QTRY_COMPARE waits until that has
        // happened.
        QVERIFY(reports->runOverviewAgain(ReportMode::Preview, 2, 1));
        QTRY_COMPARE(previews.shown, 1);
        const Dataset *works = xdm->dataset(QStringLiteral("PrnDebitWorks"));
        QVERIFY(works->rowCount() > 0);
        // Every printed work row belongs to project 2, the project passed to runOverviewAgain, not
        // the one last shown in the pane.
        for (int r = 0; r < works->rowCount(); ++r)
            QCOMPARE(works->value(r, QStringLiteral("PRJID")).toInt(), 2);
        QCOMPARE(rpt->vProject().value(QStringLiteral("prjID")).toInt(), 2);
        QCOMPARE(reports->overviewReport().name(), QStringLiteral("DebitWorks.fr3"));

        // Design opens on the same template, without building it first.
        QVERIFY(reports->runOverviewAgain(ReportMode::Design, 2, 1));
        QCOMPARE(designerCalls, 1);
        QCOMPARE(previews.shown, 1);
    }

    // The work card is prepared for the project whatever the workspace's
    // lists hold: all its works by branch, its materials and staff hours.
    void workCardIsPreparedForTheProject()
    {
        shipTemplates();
        ScriptedUi ui;
        PreviewWatcher previews;
        // The card's dataset is closed beforehand, so whatever the card shows must come from its
        // own preparation.
        QVERIFY(!xdm->dataset(QStringLiteral("WcardMaterial"))->isOpen());
        QVERIFY(reports->runWorkCard(ReportMode::Preview, 1, 1));
        QTRY_COMPARE(previews.shown, 1);
        QCOMPARE(reports->workCardReport().name(), QStringLiteral("Εργασίες προς εκτέλεση"));

        const ReportDataSources &names = reports->workCardReport().dataSources();
        // Each data source of the card must hold exactly what the tables hold for project 1.
        // Delayed works are only those with status 1.
        const struct { const char *name; const char *sql; } lists[] = {
            {"WcardDetail", "SELECT Count(*) FROM worksDETAIL WHERE PRJID = 1"},
            {"DelayWorks", "SELECT Count(*) FROM worksDETAIL WHERE PRJID = 1 AND wstatID = 1"},
            {"WcardMaterial", "SELECT Count(*) FROM wmatDETAIL WHERE PRJID = 1"},
            {"WcardStuff", "SELECT Count(*) FROM wstuffDETAIL WHERE PRJID = 1"},
        };
        for (const auto &l : lists) {
            const ReportDataSource *source = names.find(QString::fromLatin1(l.name));
            QVERIFY2(source, l.name);
            QCOMPARE(source->rowCount(), int(scalar(QString::fromLatin1(l.sql))));
        }
        // A nonzero material count makes the next check meaningful: there is a material to look
        // for on the pages.
        QVERIFY(names.find(QStringLiteral("WcardMaterial"))->rowCount() > 0);
        // The first material description of project 1 must appear as a text item on some page of
        // the prepared card.
        const QString material = db->query(QStringLiteral("SELECT wmatDESCR FROM wmatDETAIL WHERE PRJID = 1")).rows.first().value(0).toString();
        bool printed = false;
        for (const ReportPage &page : reports->workCardReport().prepared().pages)
            printed = printed || pageHas(page, material);
        QVERIFY2(printed, qPrintable(material));

        // Designing the card is open to every user; the designer opens once the card builds.
        QVERIFY(reports->runWorkCard(ReportMode::Design, 1, 1));
        QCOMPARE(designerCalls, 1);
        QCOMPARE(reports->workCardReport().name(), QStringLiteral("Deltio.fr3"));
    }

    // domora-report prints every report of a demo project to a PDF that
    // poppler reads, with its fonts embedded and its Greek text extractable.
    void commandLineReports_data()
    {
        QTest::addColumn<QString>("report");
        for (const QString &name : ChargeReports::reportNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void commandLineReports()
    {
        QFETCH(QString, report);
        const QString out = dir->filePath(report + QStringLiteral(".pdf"));
        QProcess tool;
        // The tool gets the test's database copy, the report name, project and company 1, the
        // shipped template folder and the output path.
        tool.start(QStringLiteral(DOMORA_PROGRAM_DIR "/domora-report"),
                   {dbPath, report, QStringLiteral("--project"), QStringLiteral("1"), QStringLiteral("--company"),
                    QStringLiteral("1"), QStringLiteral("--rpt"), QStringLiteral(DOMORA_SOURCE_DIR "/resources/Rpt"),
                    QStringLiteral("-o"), out});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

        int code = -1;
        // Exit code 0 and a "Pages:" line mean poppler could open the PDF.
        const QString info = poppler(QStringLiteral("pdfinfo"), {out}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(info.contains(QStringLiteral("Pages:")), qPrintable(info));
        // The first two lines of pdffonts output are the header and the dashed rule; each later
        // line is one font.
        const QStringList fonts = poppler(QStringLiteral("pdffonts"), {out}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(QLatin1Char('\n'))));
        for (const QString &line : fonts.mid(2)) {
            // name type encoding emb sub uni object ID
            const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Columns are counted from the end because the font name and type can contain spaces.
            // The object ID takes two tokens, so the "emb" column is the fifth from the end and
            // must read "yes".
            QVERIFY2(cols.size() >= 7 && cols.at(cols.size() - 5) == QLatin1String("yes"), qPrintable(line));
        }
        const QString text = pdfText(out);
        // Company and project names from the demo data; finding them proves the Greek text is
        // extractable.
        QVERIFY2(text.contains(QStringLiteral("Αρμός Κατασκευαστική Ο.Ε.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Ανακαίνιση διαμερίσματος Μαρουσίου")), qPrintable(text));
    }

    // A missing project, template or database: a clear message, exit code
    // 1, and no file written (nor a database created).
    void commandLineFailures_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString shipped = QStringLiteral(DOMORA_SOURCE_DIR "/resources/Rpt");
        // An empty database entry means the test's own copy. The folder "empty" is replaced below
        // by a fresh directory with no templates.
        QTest::newRow("missing project") << "" << "DebitWorks" << "999" << shipped << "Το έργο με αριθμό 999 δεν υπάρχει";
        QTest::newRow("missing template") << "" << "DebitWorks" << "1" << "empty" << "ΔΕΝ ΒΡΕΘΗΚΕ";
        QTest::newRow("unknown report") << "" << "Nothing" << "1" << shipped << "Άγνωστη αναφορά";
        QTest::newRow("missing database") << "missing.mdb" << "DebitWorks" << "1" << shipped << "δεν ανοίγει";
    }

    void commandLineFailures()
    {
        QFETCH(QString, database);
        QFETCH(QString, report);
        QFETCH(QString, project);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // A named database is a path in the test directory that does not exist.
        const QString dbFile = database.isEmpty() ? dbPath : dir->filePath(database);
        if (folder == QLatin1String("empty")) {
            QDir(dir->path()).mkpath(QStringLiteral("empty"));
            folder = dir->filePath(QStringLiteral("empty"));
        }
        const QString out = dir->filePath(QStringLiteral("out.pdf"));
        QProcess tool;
        tool.start(QStringLiteral(DOMORA_PROGRAM_DIR "/domora-report"),
                   {dbFile, report, QStringLiteral("--project"), project, QStringLiteral("--rpt"), folder,
                    QStringLiteral("-o"), out});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
        // A failed run must not leave an output file, even a partial one.
        QVERIFY(!QFileInfo::exists(out));
        // The copied database must still exist, and a missing one must not be created by the tool.
        QCOMPARE(QFileInfo::exists(dbFile), database.isEmpty());
    }
};

QTEST_MAIN(TestChargeReports)
#include "tst_chargereports.moc"
