// Layout of templates into pages, compared as text dumps against small
// expected files in data/ (set DOMORA_UPDATE_EXPECTED=1 to rewrite them).
#include "reportfixtures.h"

#include "platform/report/reportengine.h"

#include <QFile>
#include <QLocale>
#include <QTest>

#include <functional>
#include <memory>

using namespace Fixture;

namespace {

// Pairs a template with the data sources it reads. The engine gets only raw pointers to the
// sources, so a Case must stay alive until the build is done.
struct Case
{
    ReportTemplate tmpl;
    // Each shared_ptr owns its source. layout() keeps the Case in scope across build() so that the
    // raw pointers handed to ReportDataSources stay valid.
    QList<std::shared_ptr<ReportDataSource>> sources;
};

// The PageNo text needs both the current page and the final page count. Every case that uses this
// header therefore checks that [TotalPages] is filled in once all pages are laid out.
ReportBand pageHeader()
{
    return band(BandKind::PageHeader, QStringLiteral("PageHeader1"), 10,
                {text(QStringLiteral("Title"), 0, 0, 100, 6, QStringLiteral("Κατάσταση εργασιών")),
                 text(QStringLiteral("PageNo"), 140, 0, 50, 6, QStringLiteral("Σελίδα [Page] από [TotalPages]"),
                      Qt::AlignRight)});
}

ReportBand pageFooter()
{
    return band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 10,
                {text(QStringLiteral("PageCount"), 0, 2, 60, 6, QStringLiteral("[COUNT()] γραμμές")),
                 text(QStringLiteral("PageSum"), 60, 2, 130, 6, QStringLiteral("Σύνολο σελίδας: [SUM(Items.Amount)]"),
                      Qt::AlignRight, QStringLiteral("#,0.00"))});
}

// The condition Items.Group groups the rows by that field. headerHeight lets a case move where
// later rows fall on the page, as group_ends_at_page_end does with 7.
ReportBand groupHeader(double height = 10)
{
    ReportBand b = band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), height,
                        {text(QStringLiteral("GroupName"), 0, 0, 100, 6, QStringLiteral("Ομάδα [Items.Group]"))});
    b.condition = QStringLiteral("Items.Group");
    return b;
}

// One band per Items row. The page breaks recorded in the expected dumps depend on this height and
// on the 10 of the other bands.
ReportBand master(double height = 10)
{
    return band(BandKind::MasterData, QStringLiteral("MasterData1"), height,
                {text(QStringLiteral("Descr"), 5, 0, 120, 6, QStringLiteral("[Line]. [Items.Descr]")),
                 text(QStringLiteral("Amount"), 150, 0, 40, 6, QStringLiteral("[Items.Amount]"), Qt::AlignRight,
                      QStringLiteral("#,0.00"))},
                QStringLiteral("Items"));
}

// Closes each group with its sum and average, both under #,0.00. It needs groupHeader() before it,
// since a group footer without a header does not build.
ReportBand groupFooter()
{
    return band(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 10,
                {text(QStringLiteral("GroupSum"), 0, 0, 190, 6,
                      QStringLiteral("Σύνολο [Items.Group]: [SUM(Items.Amount)], μέσος όρος [AVG(Items.Amount)]"),
                      Qt::AlignRight, QStringLiteral("#,0.00"))});
}

// Printed after all data, so COUNT, SUM, MIN and MAX here cover every Items row rather than one
// group or page.
ReportBand summary()
{
    return band(BandKind::ReportSummary, QStringLiteral("Summary1"), 10,
                {text(QStringLiteral("Count"), 0, 0, 60, 6, QStringLiteral("[COUNT(Items.Amount)] εγγραφές")),
                 text(QStringLiteral("Total"), 60, 0, 130, 6,
                      QStringLiteral("Γενικό σύνολο [SUM(Items.Amount)], από [MIN(Items.Amount)] έως [MAX(Items.Amount)]"),
                      Qt::AlignRight, QStringLiteral("#,0.00"))});
}

// sizes gives the row count of each group, so {3, 2, 1} is three groups of 3, 2 and 1 rows. An
// empty list is the empty_dataset case.
Case groupsCase(const QList<int> &sizes, double headerHeight = 10)
{
    Case c;
    c.tmpl = blank();
    // repeatHeadersCase and keepTogetherCase address these bands by index (1 is the group header),
    // so changing this order changes what they modify.
    c.tmpl.bands = {pageHeader(), groupHeader(headerHeight), master(), groupFooter(), summary(), pageFooter()};
    // items() returns a raw pointer; wrapping it here hands ownership to the Case.
    c.sources.append(std::shared_ptr<ReportDataSource>(items(sizes)));
    return c;
}

// Joins n numbered lines with '\n' and no trailing newline. lines(3) gives three lines; lines(0)
// gives an empty string.
QString lines(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l.append(QStringLiteral("Γραμμή %1").arg(i));
    return l.join(QLatin1Char('\n'));
}

Case tallBandCase()
{
    // A 20-line note after 20 rows does not fit in the space left and moves
    // on; a 100-line note is taller than a page and goes on over three.
    Case c;
    c.tmpl = blank();
    ReportBand notes = band(BandKind::MasterData, QStringLiteral("Notes"), 6,
                            {text(QStringLiteral("Note"), 0, 0, 190, 6, QStringLiteral("[Notes.Text]"))},
                            QStringLiteral("Notes"));
    // canGrow lets the note stretch past its band height of 6 to fit its text. With wordWrap off,
    // each '\n'-separated line of lines() takes exactly one printed line.
    notes.objects[0].canGrow = true;
    notes.objects[0].wordWrap = false;
    c.tmpl.bands = {pageHeader(), master(), notes, pageFooter()};
    // The master band lists these 20 Items rows before the Notes band, which is what leaves too
    // little room for the 20-line note.
    c.sources.append(std::shared_ptr<ReportDataSource>(items({20})));
    // Three notes in order: 20 lines, 100 lines, then a single word that shows where printing goes
    // on after the long note.
    c.sources.append(std::make_shared<MemoryDataSource>(
        QStringLiteral("Notes"), QStringList{QStringLiteral("Text")},
        QList<QVariantList>{{lines(20)}, {lines(100)}, {QStringLiteral("Τέλος")}}));
    return c;
}

Case framedMemoCase()
{
    // A framed note longer than a page: its frame is cut at each page end, its lines go on.
    Case c = tallBandCase();
    // Index 2 is the Notes band in tallBandCase's list (pageHeader, master, notes, pageFooter).
    // Reordering that list would put the frame on another object.
    c.tmpl.bands[2].objects[0].frame = true;
    return c;
}

// The Company source has two rows for a title band that prints once. The third project has a null
// prjSTART, showing how an empty date comes out under dd/mm/yyyy.
Case currentRowCase()
{
    Case c;
    c.tmpl = blank();
    c.tmpl.bands = {
        band(BandKind::ReportTitle, QStringLiteral("Title"), 12,
             {text(QStringLiteral("Company"), 0, 0, 190, 6, QStringLiteral("[Company.Name] - [Company.City]"))}),
        band(BandKind::MasterData, QStringLiteral("Project"), 8,
             {text(QStringLiteral("Code"), 0, 0, 30, 6, QStringLiteral("[vProject.prjCODE]")),
              text(QStringLiteral("Descr"), 30, 0, 100, 6, QStringLiteral("[vProject.prjDESCR1]")),
              text(QStringLiteral("Start"), 140, 0, 50, 6, QStringLiteral("Έναρξη [vProject.prjSTART]"),
                   Qt::AlignRight, QStringLiteral("dd/mm/yyyy"))},
             QStringLiteral("vProject")),
        band(BandKind::ReportSummary, QStringLiteral("Summary"), 8,
             {text(QStringLiteral("Count"), 0, 0, 190, 6, QStringLiteral("Έργα: [COUNT(vProject.prjCODE)]"))}),
    };
    c.sources.append(std::make_shared<MemoryDataSource>(
        QStringLiteral("vProject"), QStringList{QStringLiteral("prjCODE"), QStringLiteral("prjDESCR1"), QStringLiteral("prjSTART")},
        QList<QVariantList>{{QStringLiteral("Ε-01"), QStringLiteral("Ανακαίνιση κουζίνας"), QDate(2024, 3, 1)},
                            {QStringLiteral("Ε-02"), QStringLiteral("Μπάνιο οδού Σόλωνος"), QDate(2024, 5, 15)},
                            {QStringLiteral("Ε-03"), QStringLiteral("Στέγη"), QVariant()}},
        true, 1));
    c.sources.append(std::make_shared<MemoryDataSource>(
        QStringLiteral("Company"), QStringList{QStringLiteral("Name"), QStringLiteral("City")},
        QList<QVariantList>{{QStringLiteral("Δομή Α.Ε."), QStringLiteral("Αθήνα")},
                            {QStringLiteral("Άλλη εταιρεία"), QStringLiteral("Πάτρα")}},
        true, 0));
    return c;
}

Case detailCase()
{
    // Each project with its own entries; a closed (empty) dataset prints nothing.
    Case c;
    c.tmpl = blank();
    ReportBand detail = band(BandKind::DetailData, QStringLiteral("Entries"), 6,
                             {text(QStringLiteral("What"), 10, 0, 100, 6, QStringLiteral("- [Entries.What]"))},
                             QStringLiteral("Entries"));
    // masterField and detailField link the bands: each Entries row prints under the Projects row
    // whose ID equals its PrjID.
    detail.masterField = QStringLiteral("ID");
    detail.detailField = QStringLiteral("PrjID");
    ReportBand header = band(BandKind::ColumnHeader, QStringLiteral("Columns"), 8,
                             {text(QStringLiteral("Head"), 0, 0, 100, 6, QStringLiteral("Έργο"))});
    c.tmpl.bands = {
        header,
        band(BandKind::MasterData, QStringLiteral("Projects"), 7,
             {text(QStringLiteral("Name"), 0, 0, 100, 6, QStringLiteral("[Projects.Name]"))}, QStringLiteral("Projects")),
        detail,
        band(BandKind::MasterData, QStringLiteral("Closed"), 7,
             {text(QStringLiteral("X"), 0, 0, 100, 6, QStringLiteral("[Closed.X]"))}, QStringLiteral("Closed")),
        band(BandKind::ReportSummary, QStringLiteral("Summary"), 8,
             {text(QStringLiteral("N"), 0, 0, 190, 6, QStringLiteral("Εγγραφές [COUNT(Entries.What)], κλειστό [COUNT(Closed.X)], άθροισμα [SUM(Closed.X)]"))}),
    };
    c.sources.append(std::make_shared<MemoryDataSource>(
        QStringLiteral("Projects"), QStringList{QStringLiteral("ID"), QStringLiteral("Name")},
        QList<QVariantList>{{1, QStringLiteral("Κουζίνα")}, {2, QStringLiteral("Μπάνιο")}, {3, QStringLiteral("Αυλή")}}));
    // Entries are not ordered by project. Κουζίνα (ID 1) gets Ντουλάπια, Μπάνιο (ID 2) gets
    // Πλακάκια and Νιπτήρας, and Αυλή (ID 3) gets none.
    c.sources.append(std::make_shared<MemoryDataSource>(
        QStringLiteral("Entries"), QStringList{QStringLiteral("PrjID"), QStringLiteral("What")},
        QList<QVariantList>{{2, QStringLiteral("Πλακάκια")}, {1, QStringLiteral("Ντουλάπια")}, {2, QStringLiteral("Νιπτήρας")}}));
    // Closed has the field X and no rows. Its band prints nothing, and the summary's COUNT and SUM
    // over it run on an empty set.
    c.sources.append(std::make_shared<MemoryDataSource>(QStringLiteral("Closed"), QStringList{QStringLiteral("X")}));
    return c;
}

Case repeatHeadersCase()
{
    // Column and group headers marked to repeat come back on the next page.
    Case c = groupsCase({30, 2});
    // The first group's 30 rows of height 10 cannot fit on one page, so the repeated headers show
    // on the pages after it.
    ReportBand columns = band(BandKind::ColumnHeader, QStringLiteral("Columns"), 8,
                              {text(QStringLiteral("C1"), 5, 0, 60, 6, QStringLiteral("Περιγραφή")),
                               text(QStringLiteral("C2"), 150, 0, 40, 6, QStringLiteral("Ποσό"), Qt::AlignRight)});
    columns.printOnEveryPage = true;
    // Inserting at index 1 shifts the group header from 1 to 2, which is why the next line marks
    // bands[2] to repeat.
    c.tmpl.bands.insert(1, columns);
    c.tmpl.bands[2].printOnEveryPage = true;
    return c;
}

Case keepTogetherCase()
{
    // The second group (5 rows) would start near the foot of page 1: kept together it moves whole.
    Case c = groupsCase({20, 5});
    // bands[1] is the group header in groupsCase's list. keepTogether on it is what moves the
    // 5-row group whole to the next page.
    c.tmpl.bands[1].keepTogether = true;
    return c;
}

// Built afresh on each call, so every test row gets new data sources. Each key is both a test row
// name and the base name of its expected file in data/.
QMap<QString, std::function<Case()>> cases()
{
    return {
        {QStringLiteral("groups_footers"), [] { return groupsCase({3, 2, 1}); }},
        {QStringLiteral("group_ends_at_page_end"), [] { return groupsCase({24, 2}, 7); }},
        {QStringLiteral("page_and_report_totals"), [] { return groupsCase({45, 20}); }},
        {QStringLiteral("tall_band"), tallBandCase},
        {QStringLiteral("framed_memo_split"), framedMemoCase},
        {QStringLiteral("current_row_only"), currentRowCase},
        {QStringLiteral("detail_and_closed_dataset"), detailCase},
        {QStringLiteral("repeat_headers"), repeatHeadersCase},
        {QStringLiteral("keep_group_together"), keepTogetherCase},
        {QStringLiteral("empty_dataset"), [] { return groupsCase({}); }},
    };
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected dumps hold numbers formatted for the Greek locale, such as a decimal comma, so
    // the locale is set before any case runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        // QMap keys come back sorted, which fixes the order in which the cases run.
        for (const QString &name : cases().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    void layout()
    {
        QFETCH(QString, name);
        // value(name) returns the factory, called here for a fresh Case. c must outlive build(),
        // since sources only holds raw pointers into c.sources.
        Case c = cases().value(name)();
        ReportDataSources sources;
        for (const auto &s : c.sources)
            sources.add(s.get());
        PreparedReport pages;
        QString error;
        // build() fills pages, or returns false with a message that the failure then shows.
        QVERIFY2(ReportEngine(c.tmpl, sources).build(&pages, &error), qPrintable(error));

        // No band may run over the page footer's space or off the page.
        for (const ReportPage &p : pages.pages)
            for (const PageItem &i : p.items)
                QVERIFY2(i.rect.bottom() <= 287.001, qPrintable(QStringLiteral("%1 at %2").arg(i.text).arg(i.rect.bottom())));

        // DOMORA_SOURCE_DIR is joined with tests/report/data, so expected files are read from and
        // written to the source tree, not the build directory.
        const QString path = QStringLiteral(DOMORA_SOURCE_DIR "/tests/report/data/%1.txt").arg(name);
        // When the variable is set, the dump is written first and read back below, so the
        // comparison that follows passes by construction.
        if (qEnvironmentVariableIsSet("DOMORA_UPDATE_EXPECTED")) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(pages.dump().toUtf8());
        }
        QFile expected(path);
        // Without the variable, a missing expected file fails here and names its path.
        QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(path));
        const QString want = QString::fromUtf8(expected.readAll());
        const QString got = pages.dump();
        // Only the first differing line is reported, because QFAIL ends the test.
        // QStringList::value() gives an empty string past the end, so a dump one line longer or
        // shorter also shows as a difference.
        if (got != want) {
            const QStringList g = got.split(QLatin1Char('\n')), w = want.split(QLatin1Char('\n'));
            for (int i = 0; i < qMax(g.size(), w.size()); ++i)
                if (g.value(i) != w.value(i))
                    QFAIL(qPrintable(QStringLiteral("line %1\n   got: %2\n  want: %3").arg(i + 1).arg(g.value(i), w.value(i))));
        }
    }

    // The same template and data always give the same pages, and the page
    // count printed on each page is the real one.
    void totalPagesIsTheFinalCount()
    {
        // Two groups of 45 and 20 rows; the layout is expected to take exactly three pages.
        Case c = groupsCase({45, 20});
        ReportDataSources sources;
        sources.add(c.sources.first().get());
        PreparedReport pages;
        QString error;
        QVERIFY(ReportEngine(c.tmpl, sources).build(&pages, &error));
        QCOMPARE(pages.pages.size(), 3);
        // Each page must carry its own number with the final count, e.g. page 1 shows "Σελίδα 1
        // από 3", although that count is known only after the last page is laid out.
        for (int p = 0; p < pages.pages.size(); ++p) {
            bool found = false;
            for (const PageItem &i : pages.pages.at(p).items)
                found = found || i.text == QStringLiteral("Σελίδα %1 από 3").arg(p + 1);
            QVERIFY2(found, qPrintable(QString::number(p + 1)));
        }
    }

    // A long list carries its total from page to page: each footer shows the
    // page's sum and the running total carried on (not on the last page),
    // each following header brings the same running total back (not on the
    // first page), and what is carried always adds up to the rows printed.
    void carriedTotals()
    {
        ReportTemplate t = Fixture::blank();
        // Builds the running-total texts. Format "0" prints the numbers without separators so
        // value() can parse them, and printWhen hides them on some pages.
        auto runningText = [](const QString &name, double x, const QString &content, const QString &when) {
            ReportObject o = Fixture::text(name, x, 0, 40, 6, content, Qt::AlignRight | Qt::AlignTop, QStringLiteral("0"));
            o.printWhen = when;
            return o;
        };
        // "Page - 1" is zero on page 1 and "TotalPages - Page" is zero on the last page. The
        // checks below expect no B: text on the first page and no C: text on the last, so a zero
        // printWhen suppresses the object.
        t.bands << Fixture::band(BandKind::PageHeader, QStringLiteral("Header"), 7,
                                 {runningText(QStringLiteral("Brought"), 150, QStringLiteral("B:[RUNSUM(Items.Amount)]"),
                                              QStringLiteral("Page - 1"))})
                << Fixture::band(BandKind::MasterData, QStringLiteral("Rows"), 6,
                                 {Fixture::text(QStringLiteral("Amount"), 0, 0, 40, 6, QStringLiteral("R:[Items.Amount]"),
                                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"))},
                                 QStringLiteral("Items"))
                << Fixture::band(BandKind::PageFooter, QStringLiteral("Footer"), 7,
                                 {runningText(QStringLiteral("PageSum"), 60, QStringLiteral("P:[SUM(Items.Amount)]"), {}),
                                  runningText(QStringLiteral("Carried"), 150, QStringLiteral("C:[RUNSUM(Items.Amount)]"),
                                              QStringLiteral("TotalPages - Page"))});
        // 100 rows in a single group. The 5050 checked at the end is the expected sum of their
        // amounts.
        std::unique_ptr<MemoryDataSource> items(Fixture::items({100}));
        ReportDataSources sources;
        sources.add(items.get());
        PreparedReport pages;
        QString error;
        QVERIFY2(ReportEngine(t, sources).build(&pages, &error), qPrintable(error));
        // At least three pages are needed so that some page has both a brought and a carried
        // total.
        QVERIFY(pages.pages.size() >= 3);

        // Drops the two-character prefix and parses the rest, so "P:123" gives 123.
        auto value = [](const QString &text) { return text.mid(2).toLongLong(); };
        // Sum of the R: amounts on all earlier pages.
        qlonglong before = 0;
        for (int p = 0; p < pages.pages.size(); ++p) {
            // -1 marks a text not found on this page; rows starts at 0 because it accumulates.
            qlonglong rows = 0, pageSum = -1, carried = -1, brought = -1;
            for (const PageItem &i : pages.pages.at(p).items) {
                if (i.text.startsWith(QLatin1String("R:"))) rows += value(i.text);
                else if (i.text.startsWith(QLatin1String("P:"))) pageSum = value(i.text);
                else if (i.text.startsWith(QLatin1String("C:"))) carried = value(i.text);
                else if (i.text.startsWith(QLatin1String("B:"))) brought = value(i.text);
            }
            const bool last = p == pages.pages.size() - 1;
            // Example: if page 1's rows total 1000 and page 2's total 900, page 2 must show B:1000
            // in its header and P:900 and C:1900 in its footer.
            QCOMPARE(pageSum, rows);
            QCOMPARE(brought, p == 0 ? -1 : before);
            before += rows;
            QCOMPARE(carried, last ? -1 : before);
        }
        // The carried sum after the last page must equal the sum of all rows, so every row was
        // printed exactly once across the pages.
        QCOMPARE(before, 5050);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
