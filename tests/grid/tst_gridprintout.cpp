// The printout of a grid as shown: pages down the rows and across the
// columns, the captions and the title on every page, group rows and footers
// printed, nothing lost or repeated.

#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/report/tableprintout.h"
#include "testtablemodel.h"

#include <QtTest>

namespace {
// Number of generated records. The IDs run from R0000 to R1999, so every ID is exactly five
// characters long, and the page scan below relies on that length.
constexpr int Records = 2000;

// Texts of a page at one height, left to right.
QStringList textsAt(const ReportPage &page, double y)
{
    // Keeps text items whose top lies within 0.01 of y, which picks out one printed line despite
    // rounding. Sorting by left edge makes the list read in the order the line does, and a height
    // with no text gives an empty list.
    QList<const PageItem *> items;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && qAbs(item.rect.top() - y) < 0.01)
            items.append(&item);
    std::sort(items.begin(), items.end(), [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
    QStringList texts;
    for (const PageItem *item : items)
        texts << item->text;
    return texts;
}

// Returns the smallest top of a non-bold text below 12.7 on the page, skipping bold texts such as
// the group rows counted below. It returns 1e9 when nothing qualifies.
double firstTableRowTop(const ReportPage &page)
{
    double top = 1e9;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && !item.font.bold && item.rect.top() > 12.7)
            top = std::min(top, item.rect.top());
    return top;
}
} // namespace

class TestGridPrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void wideLongGridGoesOnManyPages()
    {
        // Two text columns plus ten numeric ones formatted "0.00" make the twelve columns the
        // width comment below counts.
        QList<TestTableModel::Field> fields = {{QStringLiteral("ID"), QStringLiteral("Κωδικός")},
                                               {QStringLiteral("GRP"), QStringLiteral("Ομάδα")}};
        for (int c = 0; c < 10; ++c)
            fields.append({QStringLiteral("F%1").arg(c), QStringLiteral("Στήλη %1").arg(c), QStringLiteral("0.00")});
        QList<QList<QVariant>> rows;
        for (int r = 0; r < Records; ++r) {
            // Zero-padding gives IDs such as R0007. The group text cycles through three values by
            // r % 3, so the grid has exactly three groups.
            QList<QVariant> row = {QStringLiteral("R%1").arg(r, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Ομάδα %1").arg(r % 3)};
            for (int c = 0; c < 10; ++c)
                row.append(double(r * 10 + c));
            rows.append(row);
        }
        TestTableModel model(fields, rows);
        DataGrid grid;
        GridTableView *view = grid.addLevel(QStringLiteral("Wide"), QString(), &model);
        for (int c = 0; c < view->columnCount(); ++c)
            view->setColumnWidth(c, 160);   // 12 × 42 mm: two pages across
        view->setFooterVisible(true);
        view->setFooterSummary(2, {SummaryKind::Sum, QString()});
        view->groupBy(1);
        view->setGroupFootersVisible(true);
        view->setGroupSummary(2, {SummaryKind::Count, QString()});
        view->expandAll();

        const ExportTable table = grid.exportTable();
        // The title holds two lines, and the check at 6.35 below looks only for its first.
        const PreparedReport report =
            TablePrintout::layout(table, QStringLiteral("Γενικά έξοδα έργων\n Ολες οι εγγραφές."));
        QCOMPARE(report.pageSettings.orientation, QPageLayout::Landscape);
        QCOMPARE(report.pages.first().size.toSize(), QSize(297, 210));
        // Assumes at most 40 records per page: 2000 / 40 = 50 stretches of rows, each printed on
        // two pages across, gives at least 100 pages.
        QVERIFY(report.pages.size() >= 2 * (Records / 40));

        // Pages run down the rows first: the first half holds the first columns.
        const int half = int(report.pages.size()) / 2;
        // An even count confirms that each stretch of rows has exactly two column pages.
        QCOMPARE(report.pages.size(), 2 * half);
        const double captionTop = [&] {
            double top = 1e9;
            for (const PageItem &item : report.pages.first().items)
                if (item.text == QStringLiteral("Κωδικός"))
                    top = item.rect.top();
            return top;
        }();
        QStringList seen;
        int groupRows = 0;
        for (int p = 0; p < report.pages.size(); ++p) {
            const ReportPage &page = report.pages.at(p);
            const QStringList captions = textsAt(page, captionTop);
            // Pages before the half must show the left columns, starting with Κωδικός, and pages
            // after it the right ones, ending with Στήλη 9. Neither caption may appear on the
            // other half.
            QVERIFY2(captions.contains(p < half ? QStringLiteral("Κωδικός") : QStringLiteral("Στήλη 9")),
                     qPrintable(captions.join('|')));
            QVERIFY(!captions.contains(p < half ? QStringLiteral("Στήλη 9") : QStringLiteral("Κωδικός")));
            QVERIFY(!textsAt(page, 6.35).isEmpty());   // the title's first line, on every page
            bool footerNumber = false;
            for (const PageItem &item : page.items) {
                footerNumber |= item.text == QStringLiteral("%1 / %2").arg(p + 1).arg(report.pages.size());
                // Records are counted only on the left half, where the ID column prints. Five
                // characters starting with R match the IDs and no caption or group text.
                if (p < half && item.text.startsWith(QLatin1Char('R')) && item.text.size() == 5)
                    seen << item.text;
                // Counting bold group rows on the left half only and expecting 3 means each group
                // row prints once, never again on a continuation page.
                if (p < half && item.text.trimmed().startsWith(QStringLiteral("Ομάδα ")) && item.font.bold)
                    ++groupRows;
                // Nothing may cross 6.35 mm from the bottom or 12.7 mm from the right, with 0.01
                // of slack for rounding.
                QVERIFY(item.rect.bottom() <= 210 - 6.35 + 0.01);
                QVERIFY(item.rect.right() <= 297 - 12.7 + 0.01);
            }
            QVERIFY(footerNumber);
            QVERIFY(firstTableRowTop(page) > captionTop);
        }
        // The count catches lost records and the set size catches repeats; both must equal 2000.
        QCOMPARE(seen.size(), Records);   // every record once
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), Records);
        QCOMPARE(groupRows, 3);
    }

    void emptyGridPrintsItsCaptions()
    {
        TestTableModel model({{QStringLiteral("A"), QStringLiteral("Πρώτη")}}, {});
        DataGrid grid;
        grid.addLevel(QStringLiteral("Empty"), QString(), &model);
        const PreparedReport report = TablePrintout::layout(grid.exportTable(), QStringLiteral("Τίτλος"));
        // Even with no records the layout yields one page, and the dump shows the caption Πρώτη on
        // it.
        QCOMPARE(report.pages.size(), 1);
        QVERIFY(report.dump().contains(QStringLiteral("Πρώτη")));
    }
};

QTEST_MAIN(TestGridPrintout)
#include "tst_gridprintout.moc"
