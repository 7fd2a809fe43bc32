/*
 * Checks the static dataset catalogue that XdmCatalogue exposes through datasets(),
 * reportTotals(), find() and tableColumns() for consistency: unique names, known column types,
 * saved datasets that read their own table, lookups that resolve, and calculated fields that match
 * the formulas in CalculatedFields. Further tests pin field order, labels, the fields used to find
 * a row, and which saved datasets skip their save notification. The display tests ask
 * DisplayFormatRules for a pattern from a field's type, its name and the dataset's format rules.
 * They then render a value with formatValue in the Greek locale, where grouping uses a dot and
 * decimals a comma.
 */
#include "data/calculatedfields.h"
#include "data/displayformats.h"
#include "data/xdmcatalogue.h"
#include "platform/format/displayformat.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace XdmCatalogue;

namespace {

// Joins field names with single spaces in catalogue order, so a comparison catches both a missing
// field and a moved one.
QString fieldNames(const DatasetDefinition &d)
{
    QStringList names;
    for (const CatalogueField &f : d.fields)
        names << f.name;
    return names.join(QLatin1Char(' '));
}

// The table a "select * from <table>" statement reads, or an empty string.
QString tableRead(const QString &statement)
{
    // Matches only a leading select *, case-insensitively; the lazy name stops before an optional
    // semicolon followed by whitespace or the end, so "select  *  from wmatDETAIL where 0=1"
    // yields wmatDETAIL and "select * from Years;" yields Years. A statement that lists columns or
    // starts any other way yields an empty string.
    static const QRegularExpression selectAll(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\S+?);?(\\s|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = selectAll.match(statement);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

class TestXdmCatalogue : public QObject {
    Q_OBJECT

    const QLocale greek{QLocale::Greek, QLocale::Greece};

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(greek); }

    void namesAreUniqueAndFound()
    {
        QSet<QString> seen;
        // Names must be unique across both lists together, not only within each one.
        for (const QList<DatasetDefinition> *list : {&datasets(), &reportTotals()}) {
            for (const DatasetDefinition &d : *list) {
                QVERIFY2(!seen.contains(d.name), qPrintable(d.name));
                seen.insert(d.name);
                // Compared by address, so find must return the stored definition itself, for
                // entries of either list.
                QCOMPARE(find(d.name), &d);
                QSet<QString> fields;
                for (const CatalogueField &f : d.fields) {
                    // Field names are compared case-folded, so two names differing only in case
                    // count as a duplicate, even though the column check below matches names
                    // exactly.
                    QVERIFY2(!fields.contains(f.name.toCaseFolded()), qPrintable(d.name + "." + f.name));
                    fields.insert(f.name.toCaseFolded());
                    QVERIFY2(f.type != ColumnType::Unknown, qPrintable(d.name + "." + f.name));
                }
            }
        }
        // An unknown name yields nullptr, while FooDataSet is a catalogue entry that exists with
        // no fields.
        QCOMPARE(find("Nothing"), nullptr);
        QVERIFY(find("FooDataSet") && find("FooDataSet")->fields.isEmpty());
    }

    // A saved dataset writes to the table its statement reads, and each of its
    // data fields is a column of that table of the same type.
    void savedDatasetsReadTheirTable()
    {
        for (const DatasetDefinition &d : datasets()) {
            // Datasets that are not saved may use any statement, so only saved ones are checked.
            if (!d.isSaved())
                continue;
            // Table names are compared case-folded; a statement that tableRead cannot parse gives
            // an empty string and fails here or at the column check below.
            QCOMPARE(tableRead(d.statement).toCaseFolded(), d.table.toCaseFolded());
            QVERIFY2(!tableColumns(d.table).isEmpty(), qPrintable(d.table));
            for (const CatalogueField &f : d.fields) {
                // Fields of any other kind are not table columns, so only Data fields must appear
                // in tableColumns, matched by exact name and with the same type.
                if (f.kind != FieldKind::Data)
                    continue;
                const auto &columns = tableColumns(d.table);
                const auto column = std::find_if(columns.cbegin(), columns.cend(),
                                                 [&](const CatalogueField &c) { return c.name == f.name; });
                QVERIFY2(column != columns.cend(), qPrintable(d.name + "." + f.name));
                QCOMPARE(column->type, f.type);
            }
        }
    }

    // The statement of material entries must not filter on a column its
    // table lacks: it would fail as the workspace opens it.
    void materialEntriesFilterOnTheirOwnColumns()
    {
        const DatasetDefinition *d = find("WcardMaterial");
        QVERIFY(d);
        // Requiring known columns keeps the loop below from passing on an empty list.
        QVERIFY(!tableColumns("wmatDETAIL").isEmpty());
        for (const CatalogueField &c : tableColumns("wmatDETAIL"))
            QVERIFY(c.name != QLatin1String("wcardID"));
        QVERIFY(!d->statement.contains("wcardID", Qt::CaseInsensitive));
        // 0=1 is false for every row, so the statement yields the table's columns with no rows,
        // and the filter names no wcardID.
        QCOMPARE(d->statement, QStringLiteral("select  *  from wmatDETAIL where 0=1"));
    }

    // Every lookup reads a dataset of the catalogue through fields it has.
    void lookupsResolve()
    {
        for (const DatasetDefinition &d : datasets()) {
            for (const CatalogueField &f : d.fields) {
                if (f.kind != FieldKind::Lookup)
                    continue;
                const QString where = d.name + "." + f.name;
                // The key must be a field of the dataset that holds the lookup, while the match
                // and result fields must exist in the dataset it reads.
                QVERIFY2(d.field(f.lookup.keyField), qPrintable(where));
                const DatasetDefinition *source = find(f.lookupDataset);
                QVERIFY2(source, qPrintable(where));
                QVERIFY2(source->field(f.lookup.matchField), qPrintable(where));
                QVERIFY2(source->field(f.lookup.resultField), qPrintable(where));
            }
        }
    }

    // The formulas set exactly the calculated fields a dataset declares.
    void calculatedFieldsMatchTheFormulas()
    {
        for (const QList<DatasetDefinition> *list : {&datasets(), &reportTotals()}) {
            for (const DatasetDefinition &d : *list) {
                QSet<QString> declared;
                for (const CatalogueField &f : d.fields) {
                    if (f.kind == FieldKind::Calculated)
                        declared.insert(f.name);
                }
                const CalculatedFields::Handler handler = CalculatedFields::forDataset(d.name);
                // A formula handler exists exactly when the dataset declares at least one
                // calculated field, so a handler for a dataset with none, or a calculated field
                // with no handler, fails here.
                QCOMPARE(bool(handler), !declared.isEmpty());
                if (!handler)
                    continue;
                // Every data field holds a value, so every formula writes one.
                MapRow row;
                // Date-time fields get 2010-09-25 and every other data field gets 2.0, so each
                // formula receives an input of a fitting type.
                for (const CatalogueField &f : d.fields) {
                    if (f.kind == FieldKind::Data)
                        row.setValue(f.name, f.type == ColumnType::DateTime ? QVariant(QDate(2010, 9, 25))
                                                                             : QVariant(2.0));
                }
                handler(row, greek);
                QSet<QString> written;
                // Any key that is not a Data field counts as written, including names the
                // catalogue does not declare, so a formula that writes an extra field makes the
                // sets differ.
                for (auto it = row.values().cbegin(); it != row.values().cend(); ++it) {
                    if (!d.field(it.key()) || d.field(it.key())->kind != FieldKind::Data)
                        written.insert(it.key());
                }
                QCOMPARE(written, declared);
                // Equal sets are not enough: a formula that writes an invalid QVariant into its
                // field fails here.
                for (const QString &name : declared)
                    QVERIFY2(row.value(name).isValid(), qPrintable(d.name + "." + name));
            }
        }
    }

    // Orders are pinned per dataset, even for near-twins: DelayWorks swaps unitID with wDISCp and
    // CtgDescr with CTGID compared with WcardDetail, and SelProjectCtg puts PRJID before
    // CTGIDROOT, unlike MyPrjStructure.
    void fieldOrder_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("fields");
        QTest::newRow("WcardDetail")
            << "WcardDetail"
            << "wID wcardID wPLACE wDESCR wDATE wstatID wPRICE wPCS wDISCp unitID MyAmount MyDebit MyDiscount CTGID "
               "CtgDescr PRJID DEBITTO_ID";
        QTest::newRow("DelayWorks")
            << "DelayWorks"
            << "wID wcardID wPLACE wDESCR wDATE wstatID wPRICE wPCS unitID wDISCp MyAmount MyDebit MyDiscount "
               "CtgDescr CTGID PRJID DEBITTO_ID";
        QTest::newRow("WcardStuff") << "WcardStuff"
                                    << "stfwID wcardID stufID stfLaborPays stfwHOURS stfwHOURSov StuffName PRJID "
                                       "wDATE stfMemo";
        QTest::newRow("MatInvoices")
            << "MatInvoices"
            << "minvID prjID supID minvDATE minvNO minvDESCR minvCOST minvPRICE minvVATp FinalDebitValue MyVatValue "
               "CostVatValue TotalCostValue TotalDebitValue minvDISCp";
        QTest::newRow("ProjectINVOICES")
            << "ProjectINVOICES"
            << "PinvID prjID PinvDATE PinvNO PinvDESCR PinvAMMOUNT PinvREDUCp MyVatValue MyRetValue MyTaxValue "
               "MyWeekNumber MyMonth NetPay PinvVATp PinvTAXp";
        QTest::newRow("MyPrjStructure") << "MyPrjStructure" << "CTGID CTGDESCR CTGIDROOT PRJID";
        QTest::newRow("SelProjectCtg") << "SelProjectCtg" << "CTGID CTGDESCR PRJID CTGIDROOT";
        QTest::newRow("ProjectExpens") << "ProjectExpens"
                                       << "PexpID prjID PexpDATE TexpID PexpDESCR PexpAMMOUNT PexpVAT NetValue";
        QTest::newRow("Years") << "Years" << "yID yDESCR PRGCOUNT CUSCOUNT";
        QTest::newRow("ProjectTotal_")
            << "ProjectTotal_"
            << "yID prjID prjCODE prjDESCR1 clientID clientNAME MatCost stuffCOST expCOST ProjectCost MatCharge "
               "worksCHARGE BUJETCHARGE prjCHARGE GrossProfit GrossProfitPcnt MatCostPcnt stuffCostPcnt "
               "MatChargePcnt stuffChargePcnt";
    }

    void fieldOrder()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, fields);
        const DatasetDefinition *d = find(dataset);
        QVERIFY(d);
        QCOMPARE(fieldNames(*d), fields);
    }

    void staffLists()
    {
        const DatasetDefinition *staff = find("DStuff");
        const DatasetDefinition *active = find("LookUpStuff");
        QVERIFY(staff && active);
        // LookUpStuff must hold DStuff's fields in the same order without the final
        // stufCustomerChargePerHour, and must not be saved.
        const QString all = fieldNames(*staff);
        QVERIFY(all.contains("stufSTATUS StufStatusDescription stufHourlyPay"));
        QVERIFY(all.endsWith("stufCustomerChargePerHour"));
        QCOMPARE(fieldNames(*active) + " stufCustomerChargePerHour", all);
        QVERIFY(!active->isSaved());
    }

    // An empty expected label means the field has no label of its own. The same field name, such
    // as wcardID or MyAmount, carries different labels in different datasets, so a label belongs
    // to the dataset's field. The exact comparison also keeps the Latin T that begins the project
    // type label.
    void labels_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("table label") << "DClients" << "clinetNAME" << "Επωνυμία";
        QTest::newRow("Latin T of project type") << "DProjects" << "prjTypeID" << "Tύπος έργου";
        QTest::newRow("no label of its own") << "DStuff" << "stufSTATUS" << "";
        QTest::newRow("lookup") << "DProjects" << "ClientName" << "Επωνυμία πελάτη";
        QTest::newRow("relabelled branch") << "MyPrjStructure" << "CTGDESCR" << "Περιγραφή";
        QTest::newRow("table label kept") << "SelProjectCtg" << "CTGDESCR" << "Δομή έργου";
        QTest::newRow("delayed works show the card") << "DelayWorks" << "wcardID" << "Από το δελτίο";
        QTest::newRow("works card hides it") << "WcardDetail" << "wcardID" << "";
        QTest::newRow("debit amount") << "DebitDetail" << "MyAmount" << "Αξία";
        QTest::newRow("card amount") << "WcardDetail" << "MyAmount" << "Συν. Αξία";
        QTest::newRow("cheque month") << "qryProjectPays" << "MyMonth" << "Μήνας Λήξης";
        QTest::newRow("project selection id") << "SelectProject" << "prjID" << "ProjectID";
        QTest::newRow("project selection phase key") << "SelectProject" << "pstaID" << "";
        QTest::newRow("invoice ledger VAT") << "qryMatInvoices" << "MyVatValue" << "Αξία ΦΠΑ";
    }

    void labels()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        QFETCH(QString, label);
        const DatasetDefinition *d = find(dataset);
        QVERIFY(d && d->field(field));
        QCOMPARE(d->field(field)->label, label);
    }

    // excluded lists, in field order, the fields whose usedToFindRow is false; an empty string
    // means every field is used.
    void rowFinding_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("excluded");
        QTest::newRow("WcardDetail") << "WcardDetail" << "wDATE wstatID";
        QTest::newRow("DebitDetail") << "DebitDetail" << "wDATE wPCS";
        QTest::newRow("DelayWorks") << "DelayWorks" << "wDATE wPCS DEBITTO_ID";
        QTest::newRow("WcardMaterial") << "WcardMaterial" << "";
        QTest::newRow("DClients") << "DClients" << "";
    }

    void rowFinding()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, excluded);
        QStringList names;
        // find's result is used without a null check, so each row must name a dataset the
        // catalogue holds.
        for (const CatalogueField &f : find(dataset)->fields) {
            if (!f.usedToFindRow)
                names << f.name;
        }
        QCOMPARE(names.join(' '), excluded);
    }

    void saveNotification()
    {
        QStringList silent;
        for (const DatasetDefinition &d : datasets()) {
            // Exactly two saved datasets skip the notification, and the comparison also fixes
            // their order in datasets().
            if (d.isSaved() && !d.notifiesAfterSave)
                silent << d.name;
        }
        QCOMPARE(silent, (QStringList{"StufStatus", "MyPrjStructure"}));
    }

    // Values are shown in the Greek locale: 1234.5 as 1.234,50, a negative amount in parentheses
    // that keep its minus sign, and rates such as 10 as 10%. Keys, text, the Years lookup table
    // and printed works stay unformatted, so 1500 shows without grouping.
    void displayFormats_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("discount percentage") << "WcardDetail" << "wDISCp" << QVariant(10.0) << "10%";
        // MYDISCPCNT ends in PCNT in capitals, so the case-sensitive ending check leaves it a
        // float: 10,00.
        QTest::newRow("MYDISCPCNT keeps the float format") << "DebitMaterials" << "MYDISCPCNT" << QVariant(10.0)
                                                           << "10,00";
        QTest::newRow("amount with grouping") << "WcardDetail" << "MyDebit" << QVariant(1234.5) << "1.234,50";
        QTest::newRow("negative amount") << "MatInvoices" << "TotalDebitValue" << QVariant(-7.25) << "(-7,25)";
        QTest::newRow("VAT rate") << "ProjectINVOICES" << "PinvVATp" << QVariant(23.0) << "23%";
        QTest::newRow("retention rate") << "ProjectINVOICES" << "PinvREDUCp" << QVariant(3.0) << "3%";
        QTest::newRow("integer") << "WcardStuff" << "stfLaborPays" << QVariant(1500) << "1.500";
        QTest::newRow("date") << "ProjectPays" << "payDATE" << QVariant(QDate(2010, 9, 5)) << "05/09/2010";
        QTest::newRow("key shows plain") << "ProjectPays" << "payID" << QVariant(1500) << "1500";
        QTest::newRow("text shows plain") << "DClients" << "clinetNAME" << QVariant("Α.Ε.") << "Α.Ε.";
        QTest::newRow("lookup tables unformatted") << "Years" << "PRGCOUNT" << QVariant(1500) << "1500";
        QTest::newRow("printed works unformatted") << "PrnDebitWorks" << "wPRICE" << QVariant(2.5) << "2,5";
        // Report totals use the integer pattern for money, yet 1234.56 keeps its fraction while
        // 1234.0 drops it.
        QTest::newRow("report totals: money as integer") << "ProjectTotal_" << "MatCost" << QVariant(1234.56)
                                                         << "1.234,56";
        QTest::newRow("report totals: whole money") << "ProjectTotal_" << "MatCost" << QVariant(1234.0) << "1.234";
        QTest::newRow("report totals: percentage") << "ProjectTotal_" << "GrossProfitPcnt" << QVariant(50.0)
                                                   << "50%";
        // TOTALvat under report rules shows as a plain 10, with no percent sign.
        QTest::newRow("report totals: VATp is not special") << "ProjectAccount_" << "TOTALvat" << QVariant(10.0)
                                                            << "10";
    }

    void displayFormats()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        const DatasetDefinition *d = find(dataset);
        QVERIFY(d && d->field(field));
        // The pattern depends on the column type, the field name and the dataset's rules, and
        // default DisplayFormatSettings supplies the concrete patterns compared below.
        const QString pattern =
            DisplayFormatRules::patternFor(d->field(field)->type, field, d->formats, DisplayFormatSettings());
        QCOMPARE(formatValue(value, pattern, greek), shown);
    }

    // Percent endings are matched with their case: a field whose name only
    // ends in "pcnt" in other letters is an amount.
    void percentEndingsAreCaseSensitive()
    {
        const DisplayFormatSettings formats;
        using Rules = DisplayFormats;
        // MyPcnt ends in Pcnt and gets the percent pattern, while MYPCNT and minvVATP, which
        // differ only in case, fall back to floating.
        QCOMPARE(DisplayFormatRules::patternFor(ColumnType::Float, "MyPcnt", Rules::Standard, formats), formats.percent);
        QCOMPARE(DisplayFormatRules::patternFor(ColumnType::Float, "MYPCNT", Rules::Standard, formats), formats.floating);
        QCOMPARE(DisplayFormatRules::patternFor(ColumnType::Float, "minvVATP", Rules::Standard, formats),
                 formats.floating);
        // Under Report rules even the exact VATp ending gives the integer pattern rather than the
        // percent one.
        QCOMPARE(DisplayFormatRules::patternFor(ColumnType::Float, "minvVATp", Rules::Report, formats), formats.integer);
    }
};

QTEST_GUILESS_MAIN(TestXdmCatalogue)
#include "tst_xdmcatalogue.moc"
