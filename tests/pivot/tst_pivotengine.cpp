// The aggregation engine against SQLite's own GROUP BY on the same rows.

#include "sqlreference.h"

#include "platform/format/calendarlabels.h"
#include "platform/pivot/engine/pivotengine.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/engine/pivotvalue.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Describes a layout by field names: row and column fields outermost first, data fields with their
// summaries, at most one filter and one collapse.
struct LayoutCase {
    // A constructor rather than an aggregate, so that cases may leave out the
    // members they do not use.
    LayoutCase(QStringList rowFields = {}, QStringList columnFields = {},
               QList<QPair<QString, PivotSummary>> dataFields = {}, QString filterOn = {},
               PivotValueFilter valueFilter = {}, QString collapsed = {}, QStringList collapsedKeys = {})
        : rows(std::move(rowFields)), columns(std::move(columnFields)), data(std::move(dataFields)),
          filterField(std::move(filterOn)), filter(std::move(valueFilter)), collapsedField(std::move(collapsed)),
          collapsedValues(std::move(collapsedKeys))
    {
    }

    QStringList rows, columns;
    QList<QPair<QString, PivotSummary>> data;
    QString filterField;
    PivotValueFilter filter;
    QString collapsedField;       // every group of this field collapsed
    QStringList collapsedValues;  // or only these (keys)
};
// Declaring the metatype lets QTest::addColumn<LayoutCase> and QFETCH carry whole cases.
Q_DECLARE_METATYPE(LayoutCase)

namespace {

// An invalid QVariant, which SqlReference::bind stores as SQL NULL.
const QVariant Null;

// A small ledger: project, kind, month label (no year), amounts with nulls and zeros.
TestTable ledger()
{
    // Covers the edge cases: a null project in two rows, a null kind, null amounts and vat, zero
    // and negative amounts, a row without month or week, and 1e6 beside 2.5 to test precision.
    TestTable t;
    t.names = {u"project"_s, u"kind"_s, u"month"_s, u"amount"_s, u"vat"_s, u"week"_s};
    auto row = [&](QVariant p, QVariant k, QVariant m, QVariant a, QVariant v, QVariant w) {
        t.rows.append({p, k, m, a, v, w});
    };
    row(u"Οικία Παπαδόπουλου"_s, u"Υλικά"_s, u"(03) Μαρ"_s, 120.5, 28.92, 10);
    row(u"Οικία Παπαδόπουλου"_s, u"Εργασία"_s, u"(03) Μαρ"_s, 300.0, Null, 11);
    row(u"Οικία Παπαδόπουλου"_s, u"Υλικά"_s, u"(04) Απρ"_s, -40.25, -9.66, 14);
    row(u"κατάστημα Λεωφόρου"_s, u"Εργασία"_s, u"(03) Μαρ"_s, 0.0, 0.0, 10);
    row(u"κατάστημα Λεωφόρου"_s, Null, u"(05) Μαΐ"_s, Null, Null, 19);
    row(u"κατάστημα Λεωφόρου"_s, u"Υλικά"_s, u"(05) Μαΐ"_s, 1999.99, 480.0, 20);
    row(Null, u"Υλικά"_s, u"(03) Μαρ"_s, 15.0, 3.6, 9);
    row(Null, u"Εργασία"_s, Null, 7.0, Null, Null);
    row(u"Άλσος"_s, u"Υλικά"_s, u"(04) Απρ"_s, 1e6, 0.1, 15);
    row(u"Άλσος"_s, u"Υλικά"_s, u"(04) Απρ"_s, 2.5, 0.2, 15);
    return t;
}

// Starts from every source field and moves the listed fields in order. The filter field goes to
// the Filter area only while hidden, so a filter on a row field keeps it in Row. An empty
// collapsedValues collapses every group of collapsedField; otherwise only the given keys are
// collapsed.
PivotLayout layoutFor(const PivotSource &source, const LayoutCase &shape)
{
    PivotLayout layout;
    layout.syncWithSource(source);
    for (const QString &f : shape.rows) layout.moveField(f, PivotArea::Row);
    for (const QString &f : shape.columns) layout.moveField(f, PivotArea::Column);
    for (const auto &[f, s] : shape.data) {
        layout.moveField(f, PivotArea::Data);
        layout.field(f)->summary = s;
    }
    if (!shape.filterField.isEmpty()) {
        if (layout.field(shape.filterField)->area == PivotArea::Hidden)
            layout.moveField(shape.filterField, PivotArea::Filter);
        layout.field(shape.filterField)->filter = shape.filter;
    }
    if (!shape.collapsedField.isEmpty()) {
        if (shape.collapsedValues.isEmpty())
            layout.collapseAll(shape.collapsedField);
        for (const QString &k : shape.collapsedValues)
            layout.setValueExpanded(shape.collapsedField, k, false);
    }
    return layout;
}

// Values are stored as PivotValue keys, the same form verify turns back into bound values with
// fromKey.
PivotValueFilter filterOf(PivotValueFilter::Mode mode, const QVariantList &values)
{
    PivotValueFilter f;
    f.mode = mode;
    for (const QVariant &v : values) f.keys.insert(PivotValue::key(v));
    return f;
}

// Sorting by line and then level puts the captions of one line outer to inner. Each caption
// appears as "text@line".
QStringList rowCaptions(const PivotResult &r)
{
    QList<PivotResult::HeaderCell> cells(r.rows.cells.begin(), r.rows.cells.end());
    std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
        return std::pair(a.line, a.level) < std::pair(b.line, b.level);
    });
    QStringList list;
    for (const PivotResult::HeaderCell &c : cells)
        list.append(u"%1@%2"_s.arg(c.text).arg(c.line));
    return list;
}

} // namespace

class TestPivotEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void matchesGroupBy_data();
    void matchesGroupBy();
    void filterRuleForValuesThatAppearLater_data();
    void filterRuleForValuesThatAppearLater();
    void collapsedGroupShowsItsTotalOnOneLine();
    void monthLabelsOfDifferentYearsFallTogether();
    void emptyValuesStayApartFromZero();
    void ordersByRawValueWithGreekCollation();
    void headerCaptionsAndTotalTexts();
    void formatsValuesWithDisplayFormats_data();
    void formatsValuesWithDisplayFormats();
    void randomTablesMatchSql();

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // Each reference gets a new file name, so no two tables share a database.
    QString nextDb() { return m_dir.filePath(u"ref%1.db"_s.arg(++m_files)); }
};

void TestPivotEngine::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY(m_dir.isValid());
}

void TestPivotEngine::matchesGroupBy_data()
{
    QTest::addColumn<LayoutCase>("shape");
    using S = PivotSummary;
    using F = PivotValueFilter;
    QTest::newRow("rows only, sum") << LayoutCase{{u"project"_s}, {}, {{u"amount"_s, S::Sum}}};
    QTest::newRow("nulls in groups and values")
        << LayoutCase{{u"kind"_s}, {u"month"_s}, {{u"vat"_s, S::Sum}}};
    QTest::newRow("average, min, max of totals")
        << LayoutCase{{u"project"_s, u"kind"_s}, {u"month"_s},
                      {{u"amount"_s, S::Average}, {u"amount"_s, S::Min}}};
    QTest::newRow("max and count")
        << LayoutCase{{u"kind"_s}, {u"project"_s}, {{u"amount"_s, S::Max}, {u"vat"_s, S::Count}}};
    QTest::newRow("several data fields")
        << LayoutCase{{u"month"_s, u"project"_s}, {u"kind"_s},
                      {{u"amount"_s, S::Sum}, {u"vat"_s, S::Sum}, {u"week"_s, S::Average}}};
    QTest::newRow("no row or column fields") << LayoutCase{{}, {}, {{u"amount"_s, S::Sum}}};
    QTest::newRow("include filter")
        << LayoutCase{{u"project"_s}, {u"kind"_s}, {{u"amount"_s, S::Sum}}, u"month"_s,
                      filterOf(F::Include, {u"(03) Μαρ"_s, Null})};
    QTest::newRow("exclude filter on a row field")
        << LayoutCase{{u"project"_s}, {}, {{u"amount"_s, S::Sum}}, u"project"_s,
                      filterOf(F::Exclude, {Null, u"Άλσος"_s})};
    // An empty Include list passes no row. The SQL side gets "(0)" and drops the lone empty
    // aggregate row.
    QTest::newRow("filter leaves nothing")
        << LayoutCase{{u"project"_s}, {u"month"_s}, {{u"amount"_s, S::Sum}}, u"kind"_s,
                      filterOf(F::Include, {})};
    QTest::newRow("collapsed outer groups")
        << LayoutCase{{u"project"_s, u"kind"_s}, {u"month"_s}, {{u"amount"_s, S::Sum}}, {}, {},
                      u"project"_s};
    QTest::newRow("one group collapsed")
        << LayoutCase{{u"project"_s, u"kind"_s}, {}, {{u"amount"_s, S::Average}}, {}, {},
                      u"project"_s, {PivotValue::key(u"Άλσος"_s)}};
}

void TestPivotEngine::matchesGroupBy()
{
    QFETCH(LayoutCase, shape);
    const TestTable table = ledger();
    SqlReference sql(nextDb(), table);
    QVERIFY2(sql.ok(), qPrintable(sql.error()));
    const PivotSource source = table.source();
    // The layout is built from the same source that verify computes over.
    const QString diff = sql.verify(source, layoutFor(source, shape));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestPivotEngine::filterRuleForValuesThatAppearLater_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("laterValueShown");
    QTest::newRow("exclude list shows a new value") << int(PivotValueFilter::Exclude) << true;
    QTest::newRow("include list hides a new value") << int(PivotValueFilter::Include) << false;
}

// The layout is made before a row with the new kind "Μεταφορικά" is added. An exclude list of
// "Εργασία" still lets the new kind through, while an include list of "Υλικά" and null leaves it
// out.
void TestPivotEngine::filterRuleForValuesThatAppearLater()
{
    QFETCH(int, mode);
    QFETCH(bool, laterValueShown);
    TestTable table = ledger();
    const PivotValueFilter filter = filterOf(PivotValueFilter::Mode(mode),
        mode == PivotValueFilter::Exclude ? QVariantList{u"Εργασία"_s} : QVariantList{u"Υλικά"_s, Null});
    const LayoutCase shape{{u"kind"_s}, {}, {{u"amount"_s, PivotSummary::Sum}}, u"kind"_s, filter};
    const PivotLayout layout = layoutFor(table.source(), shape);

    table.rows.append({u"Δ"_s, u"Μεταφορικά"_s, u"(06) Ιουν"_s, 55.0, 0.0, 22});
    const PivotSource later = table.source();
    SqlReference sql(nextDb(), table);
    const QString diff = sql.verify(later, layout);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    const PivotResult result = PivotEngine::compute(later, layout);
    bool shown = false;
    for (const PivotResult::HeaderCell &c : result.rows.cells)
        shown = shown || c.text == u"Μεταφορικά"_s;
    QCOMPARE(shown, laterValueShown);
}

void TestPivotEngine::collapsedGroupShowsItsTotalOnOneLine()
{
    const TestTable table = ledger();
    const PivotSource source = table.source();
    const LayoutCase shape{{u"project"_s, u"kind"_s}, {}, {{u"amount"_s, PivotSummary::Sum}}, {}, {},
                          u"project"_s, {PivotValue::key(u"Άλσος"_s)}};
    const PivotResult r = PivotEngine::compute(source, layoutFor(source, shape));
    // Nulls first, then the projects in Greek order; only Άλσος is one line.
    QCOMPARE(rowCaptions(r), (QStringList{
        u"@0"_s, u"Εργασία@0"_s, u"Υλικά@1"_s, u" Total@2"_s,
        u"Άλσος@3"_s,
        u"κατάστημα Λεωφόρου@4"_s, u"@4"_s, u"Εργασία@5"_s, u"Υλικά@6"_s, u"κατάστημα Λεωφόρου Total@7"_s,
        u"Οικία Παπαδόπουλου@8"_s, u"Εργασία@8"_s, u"Υλικά@9"_s, u"Οικία Παπαδόπουλου Total@10"_s,
        u"Grand Total@11"_s}));
    QCOMPARE(r.value(3, 0).toDouble(), 1e6 + 2.5);
}

void TestPivotEngine::monthLabelsOfDifferentYearsFallTogether()
{
    // The labels carry no year: March 2010 and March 2011 are one group.
    TestTable t;
    t.names = {u"date"_s, u"month"_s, u"amount"_s};
    const QList<QDate> dates{QDate(2010, 3, 5), QDate(2011, 3, 20), QDate(2010, 4, 1), QDate(2011, 12, 31)};
    double amount = 10;
    for (const QDate &d : dates) {
        const QString label = CalendarLabels::monthLabel(d, QLocale());
        t.rows.append({d.toString(Qt::ISODate), label, amount});
        amount *= 2;
    }
    SqlReference sql(nextDb(), t);
    const PivotSource source = t.source();
    const LayoutCase shape{{u"month"_s}, {}, {{u"amount"_s, PivotSummary::Sum}}};
    const QString diff = sql.verify(source, layoutFor(source, shape));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    const PivotResult r = PivotEngine::compute(source, layoutFor(source, shape));
    QCOMPARE(int(r.rows.lines.size()), 4);   // March, April, December, grand total
    QVERIFY(r.rows.cells.first().text.startsWith(u"(03) "_s));
    QCOMPARE(r.value(0, 0).toDouble(), 30.0);
}

void TestPivotEngine::emptyValuesStayApartFromZero()
{
    TestTable t;
    t.names = {u"group"_s, u"amount"_s};
    // 0 and 0.0 share a key, while null and "" stay apart, giving three values. The zero group
    // sums 0.0 and a null to a real 0, and the "" group gives 5.
    t.rows = {{0, 0.0}, {Null, Null}, {u""_s, 5.0}, {0.0, Null}};
    const PivotSource source = t.source();
    QCOMPARE(source.column(0).values.size(), 3);   // 0 and 0.0 together, null and "" apart
    const PivotResult r = PivotEngine::compute(source, layoutFor(source, {{u"group"_s}, {}, {{u"amount"_s, PivotSummary::Sum}}}));
    QCOMPARE(int(r.rows.lines.size()), 4);
    QVERIFY(!r.value(0, 0).isValid());             // the null group: nothing to sum
    QCOMPARE(r.value(1, 0), QVariant(0.0));        // the zero group sums to a real 0
    QCOMPARE(r.value(2, 0).toDouble(), 5.0);
}

void TestPivotEngine::ordersByRawValueWithGreekCollation()
{
    TestTable t;
    t.names = {u"name"_s, u"number"_s, u"amount"_s};
    const QStringList names{u"γάμμα"_s, u"Άλφα"_s, u"βήτα"_s, u"αλφάβητο"_s, u"Ωμέγα"_s, u"ζήτα"_s};
    const QVariantList numbers{10, 2, 100, -1, 2.5, Null};
    for (int i = 0; i < names.size(); ++i)
        t.rows.append({names.at(i), numbers.at(i), 1.0});
    const PivotSource source = t.source();

    // Grand totals are off, so only the value captions of the field are listed.
    auto order = [&](const QString &field, bool descending) {
        LayoutCase shape{{field}, {}, {{u"amount"_s, PivotSummary::Sum}}};
        PivotLayout layout = layoutFor(source, shape);
        layout.field(field)->descending = descending;
        layout.showRowGrandTotals = false;
        QStringList list;
        for (const PivotResult::HeaderCell &c : PivotEngine::compute(source, layout).rows.cells)
            list.append(c.text);
        return list;
    };
    QCOMPARE(order(u"name"_s, false),
             (QStringList{u"Άλφα"_s, u"αλφάβητο"_s, u"βήτα"_s, u"γάμμα"_s, u"ζήτα"_s, u"Ωμέγα"_s}));
    // Numbers sort by raw value with null first, so 10 comes after 2,5 rather than before 2 as
    // text would sort. Names follow Greek collation, not code points, which puts Άλφα first and
    // Ωμέγα last.
    QCOMPARE(order(u"number"_s, false),
             (QStringList{QString(), u"-1"_s, u"2"_s, u"2,5"_s, u"10"_s, u"100"_s}));
    QCOMPARE(order(u"number"_s, true).first(), u"100"_s);
}

void TestPivotEngine::headerCaptionsAndTotalTexts()
{
    const TestTable table = ledger();
    const PivotSource source = table.source();
    const LayoutCase shape{{u"kind"_s, u"project"_s}, {u"month"_s},
                          {{u"amount"_s, PivotSummary::Sum}, {u"vat"_s, PivotSummary::Sum}}};
    PivotLayout layout = layoutFor(source, shape);

    // PivotTexts is global, so the test sets the standard texts first and restores them at the end
    // for the tests that follow.
    PivotTexts::resetToStandard();
    PivotResult r = PivotEngine::compute(source, layout);
    QCOMPARE(r.columns.headerLevels, 2);               // months, then the data fields
    QCOMPARE(r.rows.cells.last().text, u"Grand Total"_s);

    PivotTexts::installGreek();
    r = PivotEngine::compute(source, layout);
    QCOMPARE(r.rows.cells.last().text, u"Γενικό σύνολο"_s);
    QStringList totals;
    for (const PivotResult::HeaderCell &c : r.rows.cells)
        if (c.kind == PivotResult::LineKind::GroupTotal)
            totals.append(c.text);
    // The null kind's total caption is its empty value followed by " Σύνολο".
    QCOMPARE(totals, (QStringList{u" Σύνολο"_s, u"Εργασία Σύνολο"_s, u"Υλικά Σύνολο"_s}));
    QCOMPARE(PivotTexts::text(u"scxExpand"_s).at(0), QChar(u'E'));   // a Latin E, as the firm's texts have it

    // Two data fields: each column value spans both data captions.
    int dataCaptions = 0;
    // With two data fields under each month, every month caption spans an even number of lines.
    // Each column line carries exactly one data caption.
    for (const PivotResult::HeaderCell &c : r.columns.cells) {
        if (c.dataField >= 0)
            ++dataCaptions;
        else
            QCOMPARE(c.lineSpan % 2, 0);
    }
    QCOMPARE(dataCaptions, int(r.columns.lines.size()));
    PivotTexts::resetToStandard();
}

void TestPivotEngine::formatsValuesWithDisplayFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");
    // The three sections are positive;negative;zero. In a pattern, ',' marks grouping and '.'
    // marks the decimal point, and both are shown with Greek separators.
    const QString money = u"0,.00;(-0,.00);#,.##"_s;
    QTest::newRow("grouping and decimals") << QVariant(1234567.891) << money << u"1.234.567,89"_s;
    QTest::newRow("negative in brackets") << QVariant(-1234.5) << money << u"(-1.234,50)"_s;
    QTest::newRow("zero section empty") << QVariant(0.0) << money << QString();
    QTest::newRow("null is empty") << QVariant() << money << QString();
    QTest::newRow("integer format") << QVariant(1500) << u"0,.##;(-0,.##);#,.##"_s << u"1.500"_s;
    QTest::newRow("percent literal") << QVariant(23) << u"#,.##%"_s << u"23%"_s;
    QTest::newRow("one decimal") << QVariant(98765.46) << u"0,.0"_s << u"98.765,5"_s;
    QTest::newRow("date") << QVariant(QDate(2010, 3, 5)) << u"dd/mm/yyyy"_s << u"05/03/2010"_s;
    QTest::newRow("plain real") << QVariant(2.5) << QString() << u"2,5"_s;
}

void TestPivotEngine::formatsValuesWithDisplayFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    QCOMPARE(PivotValue::display(value, pattern), shown);
}

void TestPivotEngine::randomTablesMatchSql()
{
    // Random tables of 10 000 rows and random layouts: every cell and every
    // total equals the aggregate SQLite computes.
    QRandomGenerator rng(20100305);
    const QStringList groupFields{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    const QStringList dataFields{u"x"_s, u"y"_s};
    const QList<PivotSummary> summaries{PivotSummary::Sum, PivotSummary::Count, PivotSummary::Average,
                                        PivotSummary::Min, PivotSummary::Max};
    for (int tableNo = 0; tableNo < 2; ++tableNo) {
        TestTable t;
        t.names = groupFields + dataFields;
        const QStringList words{u"Αθήνα"_s, u"άλφα"_s, u"Βόλος"_s, u"beta"_s, u"Ζάκυνθος"_s, u"ωμέγα"_s};
        for (int i = 0; i < 10000; ++i) {
            const int n = int(rng.bounded(100));
            // Column a holds words (null when n < 5), b is 0..11, c is k0..k39 and never null, d
            // is 0, 0.5 or 1. Data column x holds doubles in -5000..5000 and y holds ints in
            // -500..499. Each column gets nulls at its own rate.
            t.rows.append({n < 5 ? Null : QVariant(words.at(rng.bounded(int(words.size())))),
                           n % 7 == 0 ? Null : QVariant(int(rng.bounded(12))),
                           QVariant(u"k%1"_s.arg(rng.bounded(40))),
                           n % 11 == 0 ? Null : QVariant(rng.bounded(3) * 0.5),
                           n % 9 == 0 ? Null : QVariant(rng.bounded(10000.0) - 5000.0),
                           n % 13 == 0 ? Null : QVariant(int(rng.bounded(1000)) - 500)});
        }
        SqlReference sql(nextDb(), t);
        QVERIFY2(sql.ok(), qPrintable(sql.error()));
        const PivotSource source = t.source();
        for (int layoutNo = 0; layoutNo < 12; ++layoutNo) {
            // Fields are taken from a pool without replacement, so none is both row and column.
            // Each layout has 0 to 2 row fields, 0 to 2 column fields and 1 to 2 data fields.
            QStringList pool = groupFields;
            LayoutCase shape;
            for (int i = int(rng.bounded(3)); i > 0; --i)
                shape.rows.append(pool.takeAt(rng.bounded(int(pool.size()))));
            for (int i = int(rng.bounded(3)); i > 0; --i)
                shape.columns.append(pool.takeAt(rng.bounded(int(pool.size()))));
            for (int i = 1 + int(rng.bounded(2)); i > 0; --i)
                shape.data.append({dataFields.at(rng.bounded(2)), summaries.at(rng.bounded(int(summaries.size())))});
            if (rng.bounded(2)) {
                shape.filterField = groupFields.at(rng.bounded(int(groupFields.size())));
                const PivotColumn &col = source.column(source.indexOf(shape.filterField));
                shape.filter.mode = rng.bounded(2) ? PivotValueFilter::Include : PivotValueFilter::Exclude;
                // Each distinct value joins the filter with a chance of one in three, so the key
                // list may end up empty.
                for (const QVariant &v : col.values)
                    if (rng.bounded(3) == 0)
                        shape.filter.keys.insert(PivotValue::key(v));
            }
            if (!shape.rows.isEmpty() && rng.bounded(2))
                shape.collapsedField = shape.rows.first();
            PivotLayout layout = layoutFor(source, shape);
            // Row totals and column grand totals are each switched off about one time in four.
            layout.showRowTotals = rng.bounded(4) != 0;
            layout.showColumnGrandTotals = rng.bounded(4) != 0;
            const QString diff = sql.verify(source, layout);
            QVERIFY2(diff.isEmpty(), qPrintable(u"table %1 layout %2: "_s.arg(tableNo).arg(layoutNo) + diff));
        }
    }
}

QTEST_GUILESS_MAIN(TestPivotEngine)
#include "tst_pivotengine.moc"
