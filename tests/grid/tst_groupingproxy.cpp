// The grouping proxy under QAbstractItemModelTester: grouping, sorting on raw
// values, filtering, group footers and summaries, through changes of rows and
// values in the source.

#include "platform/grid/groupingproxymodel.h"
#include "common/tablemodel.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QSignalSpy>
#include <QTest>

namespace {

// Three sections for positive, negative and zero values under the Greek locale: 1200.5 shows as
// "1.200,50", -50 as "(-50,00)", and a zero sum or a null amount shows as an empty string.
const QString MoneyFormat = QStringLiteral("0,.00;(-0,.00);#,.##");

// Five records of four fields, whose row order the edits in changes() rely on. Row 1 is Βήτα with
// qty 10, row 2 is Γάμμα, and row 4 is Δέλτα, the only Βόλος record. Row 2's region "αθήνα"
// differs from "Αθήνα" only in case, yet the expected tree counts it in the Αθήνα group. Its
// amount is a null QVariant, so it shows blank, sorts last and is left out of the average.
TableModel *makeWorks(QObject *parent)
{
    return new TableModel(
        { { QStringLiteral("region"), QStringLiteral("Περιοχή") },
          { QStringLiteral("client"), QStringLiteral("Πελάτης") },
          { QStringLiteral("amount"), QStringLiteral("Ποσό"), MoneyFormat },
          { QStringLiteral("qty"), QStringLiteral("Ποσότητα") } },
        { { QStringLiteral("Αθήνα"), QStringLiteral("Άλφα"), 1200.5, 3 },
          { QStringLiteral("Πάτρα"), QStringLiteral("Βήτα"), -50.0, 10 },
          { QStringLiteral("αθήνα"), QStringLiteral("Γάμμα"), QVariant(), 2 },  // same group, other case
          { QStringLiteral("Πάτρα"), QStringLiteral("Άλφα"), 9.0, 1 },
          { QStringLiteral("Βόλος"), QStringLiteral("Δέλτα"), 100.0, 100 } },
        parent);
}

// The tree as short strings: "G<level> text", "R client amount", "F sums".
QStringList dump(const GroupingProxyModel &m, const QModelIndex &parent = {}, QStringList out = {})
{
    // Depth-first walk. The list is passed by value and handed back from each recursive call, so
    // lines come out in display order. Records print columns 1 and 2, and footers print only
    // column 2, the summed amount.
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        switch (GridRowKind(i.data(GridRole::RowKind).toInt())) {
        case GridRowKind::Group:
            // The group text is the header title, the group value and the record count, e.g.
            // "Περιοχή : Αθήνα (2)". The level comes from GroupLevel, with 0 for the outermost
            // grouping.
            out.append(QStringLiteral("G%1 %2").arg(i.data(GridRole::GroupLevel).toInt()).arg(i.data().toString()));
            out = dump(m, i, out);
            break;
        case GridRowKind::Record:
            out.append(QStringLiteral("R %1 %2").arg(m.index(r, 1, parent).data().toString(),
                                                     m.index(r, 2, parent).data().toString()));
            break;
        case GridRowKind::GroupFooter:
            out.append(QStringLiteral("F %1").arg(m.index(r, 2, parent).data().toString()));
            break;
        }
    }
    return out;
}

// Each value selects one edit that changes() applies after the proxy is fully configured. It is
// used as a data column, hence the metatype declaration below.
enum class Change { None, InsertIntoGroup, InsertNewGroup, RemoveLastOfGroup, ChangeAmount,
                    ChangeGroupValue, RegroupByClient, Ungroup, Filter, ResetSource, AddColumn };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestGroupingProxy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected strings depend on the Greek separators: '.' for thousands and ',' for decimals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void changes_data();
    void changes();
    void summaries_data();
    void summaries();
    void valueChangeKeepsTree();
    void groupPathRoundTrip();
    void lookupColumnGroupsByText();
};

void TestGroupingProxy::changes_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");

    // Grouped by region, then sorted by amount descending; group footers sum the amount.
    const QStringList base = {
        QStringLiteral("G0 Περιοχή : Αθήνα (2)"), QStringLiteral("R Άλφα 1.200,50"), QStringLiteral("R Γάμμα "),
        QStringLiteral("F 1.200,50"),
        QStringLiteral("G0 Περιοχή : Βόλος (1)"), QStringLiteral("R Δέλτα 100,00"), QStringLiteral("F 100,00"),
        QStringLiteral("G0 Περιοχή : Πάτρα (2)"), QStringLiteral("R Άλφα 9,00"), QStringLiteral("R Βήτα (-50,00)"),
        QStringLiteral("F (-41,00)") };
    // In base, indexes 0–3 are the Αθήνα group, 4–6 are Βόλος and 7–10 are Πάτρα. Groups sort
    // ascending by value, and records within a group sort by amount descending with the null last.
    // The Πάτρα footer is 9 + (-50) = -41, which prints as "(-41,00)".
    QTest::newRow("as built") << Change::None << base;

    QStringList inserted = base;
    inserted[1] = QStringLiteral("G0 Περιοχή : Βόλος (2)");
    // The new 500 record sorts ahead of Δέλτα's 100, and the Βόλος footer becomes 600.
    inserted = { base[0], base[1], base[2], base[3],
                 QStringLiteral("G0 Περιοχή : Βόλος (2)"), QStringLiteral("R Έψιλον 500,00"), base[5],
                 QStringLiteral("F 600,00"), base[7], base[8], base[9], base[10] };
    QTest::newRow("insert into a group") << Change::InsertIntoGroup << inserted;

    QStringList newGroup = base;
    // Χανιά sorts after Πάτρα. Its single amount of 0 and the zero sum both fall into the blank
    // zero section.
    newGroup.append({ QStringLiteral("G0 Περιοχή : Χανιά (1)"), QStringLiteral("R Ζήτα "), QStringLiteral("F ") }); // the zero section of the pattern is blank
    QTest::newRow("insert a new group") << Change::InsertNewGroup << newGroup;

    QStringList removed = base;
    // Source row 4 is the only Βόλος record, so the whole group disappears: its header, its record
    // and its footer (indexes 4–6).
    removed.erase(removed.begin() + 4, removed.begin() + 7);
    QTest::newRow("remove the last of a group") << Change::RemoveLastOfGroup << removed;

    QStringList changed = base;
    changed[8] = QStringLiteral("R Άλφα 9,00");
    changed[10] = QStringLiteral("F (-41,00)");
    // At 0.25, Γάμμα still sorts below 1200.5, so the order is unchanged and the footer becomes
    // 1200.50 + 0.25 = 1200.75.
    changed[2] = QStringLiteral("R Γάμμα 0,25");
    changed[3] = QStringLiteral("F 1.200,75");
    QTest::newRow("change an amount") << Change::ChangeAmount << changed;

    // Γάμμα moves to Βόλος and sorts after Δέλτa because of its null amount. The Βόλος footer
    // stays 100 and the Αθήνα count drops to 1.
    QTest::newRow("change a grouped value") << Change::ChangeGroupValue << QStringList{
        QStringLiteral("G0 Περιοχή : Αθήνα (1)"), QStringLiteral("R Άλφα 1.200,50"), QStringLiteral("F 1.200,50"),
        QStringLiteral("G0 Περιοχή : Βόλος (2)"), QStringLiteral("R Δέλτα 100,00"), QStringLiteral("R Γάμμα "),
        QStringLiteral("F 100,00"),
        base[7], base[8], base[9], base[10] };

    // Άλφα now gathers 1200.5 + 9 = 1209.5. The Γάμμα group holds only a null amount, so its
    // footer is blank.
    QTest::newRow("regroup by client") << Change::RegroupByClient << QStringList{
        QStringLiteral("G0 Πελάτης : Άλφα (2)"), QStringLiteral("R Άλφα 1.200,50"), QStringLiteral("R Άλφα 9,00"),
        QStringLiteral("F 1.209,50"),
        QStringLiteral("G0 Πελάτης : Βήτα (1)"), QStringLiteral("R Βήτα (-50,00)"), QStringLiteral("F (-50,00)"),
        QStringLiteral("G0 Πελάτης : Γάμμα (1)"), QStringLiteral("R Γάμμα "), QStringLiteral("F "),
        QStringLiteral("G0 Πελάτης : Δέλτα (1)"), QStringLiteral("R Δέλτα 100,00"), QStringLiteral("F 100,00") };

    // With no group columns, every record sorts flat by amount descending: 1200.5, 100, 9, -50,
    // then the null.
    QTest::newRow("ungroup: sorted records, no footers") << Change::Ungroup << QStringList{
        QStringLiteral("R Άλφα 1.200,50"), QStringLiteral("R Δέλτα 100,00"), QStringLiteral("R Άλφα 9,00"),
        QStringLiteral("R Βήτα (-50,00)"), QStringLiteral("R Γάμμα ") };

    // The field name "AMOUNT" is given in upper case yet filters the "amount" field. The -50 and
    // the null amount drop out, so each group keeps one record and each footer sums only the rows
    // that remain.
    QTest::newRow("filter amount >= 9") << Change::Filter << QStringList{
        QStringLiteral("G0 Περιοχή : Αθήνα (1)"), QStringLiteral("R Άλφα 1.200,50"), QStringLiteral("F 1.200,50"),
        QStringLiteral("G0 Περιοχή : Βόλος (1)"), QStringLiteral("R Δέλτα 100,00"), QStringLiteral("F 100,00"),
        QStringLiteral("G0 Περιοχή : Πάτρα (1)"), QStringLiteral("R Άλφα 9,00"), QStringLiteral("F 9,00") };

    // The reset replaces every row, and the tree is rebuilt with the single new group.
    QTest::newRow("source reset") << Change::ResetSource << QStringList{
        QStringLiteral("G0 Περιοχή : Ρόδος (1)"), QStringLiteral("R Ωμέγα 1,00"), QStringLiteral("F 1,00") };

    // An added source column leaves the tree as it was.
    QTest::newRow("column added") << Change::AddColumn << base;
}

void TestGroupingProxy::changes()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expected);

    QObject owner;
    TableModel *source = makeWorks(&owner);
    GroupingProxyModel proxy;
    // The tester is attached before the source is set, so it checks every signal and structure
    // from the first build on, and any inconsistency fails the test.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source);
    proxy.setGroupColumns({ 0 });
    proxy.setSortKeys({ { 2, Qt::DescendingOrder } });
    // The empty format makes the sum use the amount column's own format, as the "sum, column
    // format" summary row shows.
    proxy.setGroupSummary(2, { SummaryKind::Sum, QString() });
    proxy.setGroupFootersVisible(true);

    switch (change) {
    case Change::None: break;
    case Change::InsertIntoGroup:
        source->appendRow({ QStringLiteral("Βόλος"), QStringLiteral("Έψιλον"), 500.0, 1 });
        break;
    case Change::InsertNewGroup:
        source->appendRow({ QStringLiteral("Χανιά"), QStringLiteral("Ζήτα"), 0.0, 1 });
        break;
    case Change::RemoveLastOfGroup: source->removeRowAt(4); break;
    // Source row 2 is Γάμμα and column 2 is its amount.
    case Change::ChangeAmount: source->setData(source->index(2, 2), 0.25, Qt::EditRole); break;
    case Change::ChangeGroupValue: source->setData(source->index(2, 0), QStringLiteral("Βόλος"), Qt::EditRole); break;
    case Change::RegroupByClient: proxy.setGroupColumns({ 1 }); break;
    case Change::Ungroup: proxy.setGroupColumns({}); break;
    case Change::Filter:
        proxy.setFilter({ { QStringLiteral("AMOUNT"), FilterCondition::GreaterOrEqual, QStringLiteral("9") } });
        break;
    case Change::ResetSource:
        source->resetRows({ { QStringLiteral("Ρόδος"), QStringLiteral("Ωμέγα"), 1.0, 1 } });
        break;
    case Change::AddColumn:
        source->appendField({ QStringLiteral("extra"), QStringLiteral("Νέο") });
        // The proxy's column count follows the source's, which now has five fields.
        QCOMPARE(proxy.columnCount(), 5);
        break;
    }
    QCOMPARE(dump(proxy), expected);
}

void TestGroupingProxy::summaries_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    // Over all five records the amounts are 1200.5, -50, null, 9 and 100, giving a sum of 1259.5.
    QTest::addColumn<QString>("all");       // over every record
    // The Πάτρα group holds -50 and 9 in the amount column, and qty values of 10 and 1.
    QTest::addColumn<QString>("patras");    // over the group "Πάτρα"

    QTest::newRow("sum, column format") << 2 << int(SummaryKind::Sum) << QString() << "1.259,50" << "(-41,00)";
    // A rule format replaces the column format, so "#,.##" drops trailing zeros: 1259.5 shows as
    // "1.259,5".
    QTest::newRow("sum, own format") << 2 << int(SummaryKind::Sum) << "#,.##" << "1.259,5" << "-41";
    // The null amount of Γάμμα is still counted, so the total is 5, not 4.
    QTest::newRow("count counts records, nulls too") << 2 << int(SummaryKind::Count) << QString() << "5" << "2";
    // 1259.5 / 4 = 314.875, shown as "314,9". For Πάτρα, -41 / 2 = -20.5.
    QTest::newRow("average skips nulls") << 2 << int(SummaryKind::Average) << "0,.0" << "314,9" << "-20,5";
    QTest::newRow("min") << 2 << int(SummaryKind::Min) << QString() << "(-50,00)" << "(-50,00)";
    // The qty column has no format. Its maximum is 100 overall and 10 in Πάτρα.
    QTest::newRow("max") << 3 << int(SummaryKind::Max) << QString() << "100" << "10";
    // Text is compared as text. Δέλτα is the largest client overall, and Βήτα beats Άλφα within
    // Πάτρα.
    QTest::newRow("max of text") << 1 << int(SummaryKind::Max) << QString() << "Δέλτα" << "Βήτα";
    QTest::newRow("none") << 2 << int(SummaryKind::None) << QString() << "" << "";
}

void TestGroupingProxy::summaries()
{
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QString, all);
    QFETCH(QString, patras);

    QObject owner;
    GroupingProxyModel proxy;
    proxy.setSourceModel(makeWorks(&owner));
    proxy.setGroupColumns({ 0 });
    const SummaryRule rule{ SummaryKind(kind), format };
    // An invalid parent index summarises every record shown at the top level.
    QCOMPARE(proxy.summaryText(QModelIndex(), column, rule), all);
    // findGroup takes the group values from the outermost level inward.
    const QModelIndex patrasGroup = proxy.findGroup({ QStringLiteral("Πάτρα") });
    QVERIFY(patrasGroup.isValid());
    QCOMPARE(proxy.summaryText(patrasGroup, column, rule), patras);

    // The footer sums the rows shown, not every row of the source.
    proxy.setFilter({ { QStringLiteral("region"), FilterCondition::Equal, QStringLiteral("ΠΆΤΡΑ") } });
    // "ΠΆΤΡΑ" matches "Πάτρα" in spite of case, leaving only the Πάτρα records. The all-records
    // summary then equals the group's summary.
    QCOMPARE(proxy.summaryText(QModelIndex(), column, rule), patras);
}

void TestGroupingProxy::valueChangeKeepsTree()
{
    QObject owner;
    TableModel *source = makeWorks(&owner);
    GroupingProxyModel proxy;
    proxy.setSourceModel(source);
    proxy.setGroupColumns({ 0 });
    proxy.setGroupFootersVisible(true);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy summed(&proxy, &GroupingProxyModel::summariesChanged);
    // The qty of Βήτα changes from 10 to 11. qty is neither grouped nor sorted on here, so the
    // tree is expected to update in place.
    source->setData(source->index(1, 3), 11, Qt::EditRole);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changed.count(), 2);   // the record and its group's footer
    QCOMPARE(summed.count(), 1);
    // 3 + 11 + 2 + 1 + 100 = 117, so the new value is already included.
    QCOMPARE(proxy.summary(QModelIndex(), 3, SummaryKind::Sum).toDouble(), 3 + 11 + 2 + 1 + 100.0);
}

void TestGroupingProxy::groupPathRoundTrip()
{
    QObject owner;
    GroupingProxyModel proxy;
    proxy.setSourceModel(makeWorks(&owner));
    // Two levels, region then client, so Βήτα is a level-1 group inside Πάτρα.
    proxy.setGroupColumns({ 0, 1 });
    const QModelIndex inner = proxy.findGroup({ QStringLiteral("Πάτρα"), QStringLiteral("Βήτα") });
    QVERIFY(inner.isValid());
    QCOMPARE(inner.data(GridRole::GroupLevel).toInt(), 1);
    QCOMPARE(proxy.groupPath(inner), QStringList({ QStringLiteral("Πάτρα"), QStringLiteral("Βήτα") }));
    // The inner group maps back to source row 1, the single Βήτα record.
    QCOMPARE(proxy.sourceRows(inner), QList<int>{ 1 });
    // A path whose inner value does not exist gives an invalid index.
    QVERIFY(!proxy.findGroup({ QStringLiteral("Πάτρα"), QStringLiteral("Ωμέγα") }).isValid());
}

void TestGroupingProxy::lookupColumnGroupsByText()
{
    QObject owner;
    // qty stands for a key; two keys show the same text and share a group.
    TableModel *source = makeWorks(&owner);
    GroupingProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source);
    // The resolver maps quantities of 10 or more to "Πολλά" and the rest to "Λίγα". Quantities 3,
    // 2 and 1 become Λίγα (3), and 10 and 100 become Πολλά (2).
    proxy.setTextResolver(3, [](const QVariant &key) {
        return key.toInt() >= 10 ? QStringLiteral("Πολλά") : QStringLiteral("Λίγα");
    });
    proxy.setGroupColumns({ 3 });
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("Ποσότητα : Λίγα (3)"));
    QCOMPARE(proxy.index(1, 0).data().toString(), QStringLiteral("Ποσότητα : Πολλά (2)"));
    // The first record under the second group, "Πολλά". Column 3 displays the resolved text, while
    // the RawValue role still returns the original key.
    const QModelIndex record = proxy.index(0, 3, proxy.index(1, 0));
    QCOMPARE(record.data().toString(), QStringLiteral("Πολλά"));
    QCOMPARE(record.data(DatasetRole::RawValue).toInt() >= 10, true);
}

// Only models are used here, so no widget application object is needed.
QTEST_GUILESS_MAIN(TestGroupingProxy)
#include "tst_groupingproxy.moc"
