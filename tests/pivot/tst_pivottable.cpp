// The live pivot table over a model, its layout files and its export table.

#include "common/tablemodel.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/pivot/engine/pivotexport.h"
#include "platform/pivot/engine/pivotlayoutfile.h"
#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/engine/pivotvalue.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// An invalid QVariant; in labelsShowValuesByOtherTexts it stands for an invoice with no project
// number, which is grouped as its own row with an empty label.
const QVariant Null;

// Builds a model with four rows whose amounts add up to 1500 + 250.5 + 99.99 - 10 = 1840.49, the
// grand total that several tests expect. Each call returns a new model, so no test sees another
// test's edits.
std::unique_ptr<TableModel> cheques()
{
    auto model = std::make_unique<TableModel>(
        QStringList{u"prjDESCR1"_s, u"bankDESCR"_s, u"MyMonth"_s, u"payAMMOUNT"_s},
        QStringList{u"Εργο"_s, u"Λογαριασμός"_s, u"Μήνας Λήξης"_s, u"Ποσό"_s},
        QList<QVariantList>{
            {u"Οικία Α"_s, u"Εθνική"_s, u"(03) Μαρ"_s, 1500.0},
            {u"Οικία Α"_s, u"Πειραιώς"_s, u"(04) Απρ"_s, 250.5},
            {u"Γραφεία Β"_s, u"Εθνική"_s, u"00-Μετρητά"_s, 99.99},
            {u"Γραφεία Β"_s, u"Εθνική"_s, u"(03) Μαρ"_s, -10.0},
        });
    // The second section of this format is what makes the -10.0 amount show as "(-10,00)" in the
    // export test under the Greek locale.
    model->setFormat(3, u"0,.00;(-0,.00);#,.##"_s);
    return model;
}

// The call order matters: prjDESCR1 is placed first, so it becomes the outer row level, and
// bankDESCR becomes the inner one. The export test's first two columns (Εργο, then Λογαριασμός)
// depend on this order.
void arrange(PivotTable &pivot)
{
    pivot.setFieldArea(u"prjDESCR1"_s, PivotArea::Row);
    pivot.setFieldArea(u"bankDESCR"_s, PivotArea::Row);
    pivot.setFieldArea(u"MyMonth"_s, PivotArea::Column);
    pivot.setFieldArea(u"payAMMOUNT"_s, PivotArea::Data);
}

// This takes the bottom-right cell of the result. That cell is the grand total only while both row
// and column grand totals are the last lines, as they are in the layouts used here.
double grandTotal(const PivotTable &pivot)
{
    const PivotResult &r = pivot.result();
    return r.value(int(r.rows.lines.size()) - 1, int(r.columns.lines.size()) - 1).toDouble();
}

// Splits CSV text into rows of cells. A quoted cell may hold commas, line feeds and doubled
// quotes. Outside quotes, a comma ends a cell, a line feed ends a row and a carriage return is
// dropped.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside a quoted cell becomes one quote, so "a""b" gives a"b. The ++i
            // skips the second quote so that it does not close the cell.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') { cell += c; ++i; }
            else if (c == u'"') quoted = false;
            else cell += c;
        } else if (c == u'"') {
            // The quote itself is not kept. Text before and after a quoted part joins the same
            // cell.
            quoted = true;
        } else if (c == u',') {
            row.append(cell); cell.clear();
        } else if (c == u'\n') {
            row.append(cell); cell.clear(); rows.append(row); row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    // A last line with no line feed is still kept. Text that ends in a line feed adds no empty
    // row, and empty text gives no rows.
    if (!cell.isEmpty() || !row.isEmpty()) { row.append(cell); rows.append(row); }
    return rows;
}

} // namespace

class TestPivotTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recomputesWhenTheModelChanges();
    void keepsTheLayoutWhenColumnsChange();
    void labelsShowValuesByOtherTexts();
    void layoutSavedAndRestored();
    void restoreChangesOnlyFieldsInBothFileAndTable();
    void damagedLayoutFileChangesNothing_data();
    void damagedLayoutFileChangesNothing();
    void userCopyBeforeDefaultCopy();
    void exportTableHasEveryGroupExpanded();
    void exportsReadBack_data();
    void exportsReadBack();
    void xlsReadBySpreadsheet();

private:
    // Shared by every test in the class. It holds the layout files, the exports and the
    // LibreOffice profile, and all of them are removed with the object.
    QTemporaryDir m_dir;
};

void TestPivotTable::initTestCase()
{
    // With the Greek locale, numbers use '.' for thousands and ',' for decimals. The expected
    // texts such as "1.840,49" depend on this.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY(m_dir.isValid());
}

void TestPivotTable::recomputesWhenTheModelChanges()
{
    auto model = cheques();
    // The tester watches the model's signals during the edits below and fails if they are
    // inconsistent.
    QAbstractItemModelTester tester(model.get());
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    QCOMPARE(grandTotal(pivot), 1840.49);
    QCOMPARE(pivot.source().column(3).caption, u"Ποσό"_s);

    QSignalSpy spy(&pivot, &PivotTable::changed);
    // Three edits in a row. The first change is lost when row 0 is removed, so the total becomes
    // 250.5 + 99.99 - 10 + 1 = 341.49.
    model->setValue(0, 3, 1000.0);
    model->appendRow({u"Νέο έργο"_s, u"Alpha"_s, u"(05) Μαΐ"_s, 1.0});
    model->removeRowAt(0);
    // QTRY lets the event loop run. Exactly one changed signal shows that the three edits were
    // merged into a single recompute.
    QTRY_COMPARE(spy.count(), 1);                    // one recompute for the burst
    QCOMPARE(grandTotal(pivot), 341.49);
    QCOMPARE(pivot.layout().field(u"MyMonth"_s)->area, PivotArea::Column);
}

void TestPivotTable::keepsTheLayoutWhenColumnsChange()
{
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    // The new columns drop bankDESCR and MyMonth, and the two rows add up to 5 + 7 = 12.
    model->resetColumns(TableModel::fieldsOf({u"prjDESCR1"_s, u"payAMMOUNT"_s}, {u"Εργο"_s, u"Ποσό"_s}),
                        {{u"Οικία Α"_s, 5.0}, {u"Οικία Α"_s, 7.0}});
    // The pivot is refreshed explicitly before the result is read.
    pivot.refresh();
    QCOMPARE(pivot.result().rows.fields.size(), 1);   // bankDESCR has gone
    QCOMPARE(grandTotal(pivot), 12.0);
    QVERIFY(pivot.layout().field(u"bankDESCR"_s));     // kept for when it comes back
}

void TestPivotTable::labelsShowValuesByOtherTexts()
{
    // Invoices grouped by project number, shown by the project's description.
    TableModel model({u"prjID"_s, u"PinvAMMOUNT"_s}, {u"Εργο"_s, u"Ποσό"_s},
                     {{2, 10.0}, {1, 5.0}, {2, 1.0}, {Null, 4.0}});
    PivotTable pivot;
    pivot.setModel(&model);
    pivot.placeFields(PivotArea::Row, {u"prjID"_s});
    pivot.placeFields(PivotArea::Data, {u"PinvAMMOUNT"_s});
    const QHash<int, QString> projects{{1, u"Ωδείο"_s}, {2, u"Αποθήκη"_s}};
    // Labels change only the text shown. Rows stay sorted by the numeric key, with the null key
    // first.
    pivot.setValueLabeler(u"prjID"_s, [&](const QVariant &v) { return projects.value(v.toInt()); });
    QStringList shown;
    for (const PivotResult::HeaderCell &c : pivot.result().rows.cells)
        shown.append(c.text);
    // Ordered by the numbers, not by the texts.
    QCOMPARE(shown, (QStringList{QString(), u"Ωδείο"_s, u"Αποθήκη"_s, u"Grand Total"_s}));
    // Row 2 is project 2, whose two invoices give 10 + 1 = 11.
    QCOMPARE(pivot.result().value(2, 0).toDouble(), 11.0);
    model.appendRow({1, 1.0});
    pivot.refresh();
    // The row text after the refresh shows that the labeler is still applied when the data is read
    // again.
    QCOMPARE(pivot.result().rows.cells.at(1).text, u"Ωδείο"_s);   // labels survive a re-read
}

void TestPivotTable::layoutSavedAndRestored()
{
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    // The second allowed value holds spaces, a percent sign and a newline. The layout compares
    // equal after the round trip only if the file keeps these characters intact.
    pivot.setFilter(u"bankDESCR"_s, {PivotValueFilter::Include, {PivotValue::key(u"Εθνική"_s), u"s: με κενά %\n"_s}});
    pivot.setValueExpanded(u"prjDESCR1"_s, PivotValue::key(u"Οικία Α"_s), false);
    pivot.setSummary(u"payAMMOUNT"_s, PivotSummary::Max);
    pivot.setDisplayFormat(u"payAMMOUNT"_s, u"0,.0"_s);
    pivot.setDescending(u"MyMonth"_s, true);
    pivot.setTotalsShown(true, false, false, true);
    const QString path = m_dir.filePath(PivotLayoutFile::fileName(u"TotalPivot_Checks"_s));
    // fileName adds the "P_" prefix and the ".ini" suffix to the bare name.
    QCOMPARE(QFileInfo(path).fileName(), u"P_TotalPivot_Checks.ini"_s);
    QString error;
    QVERIFY2(pivot.saveLayout(path, &error), qPrintable(error));
    const PivotLayout saved = pivot.layout();

    PivotTable other;
    other.setModel(model.get());
    QVERIFY(other.restoreLayout(path));
    // Equality covers everything set above: the filter, the collapsed value, the summary, the
    // display format, the sort order and the totals.
    QCOMPARE(other.layout(), saved);
    QCOMPARE(grandTotal(other), grandTotal(pivot));
}

void TestPivotTable::restoreChangesOnlyFieldsInBothFileAndTable()
{
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    const QString path = m_dir.filePath(u"P_removed.ini"_s);
    QVERIFY(pivot.saveLayout(path));

    // The dataset loses bankDESCR and gains a field the file does not know.
    model->resetColumns(TableModel::fieldsOf({u"prjDESCR1"_s, u"MyMonth"_s, u"payAMMOUNT"_s, u"payChkNO"_s},
                                             {u"Εργο"_s, u"Μήνας"_s, u"Ποσό"_s, u"Αρ.Επιταγής"_s}),
                        {{u"Οικία Α"_s, u"(03) Μαρ"_s, 5.0, u"123"_s}});
    PivotTable fresh;
    fresh.setModel(model.get());
    // This field is placed before the restore and is not in the file, so it keeps its Filter area.
    fresh.setFieldArea(u"payChkNO"_s, PivotArea::Filter);
    QVERIFY(fresh.restoreLayout(path));
    const PivotLayout &l = fresh.layout();
    // A field named in the file but missing from the table is not added to the layout.
    QVERIFY(!l.field(u"bankDESCR"_s));
    QCOMPARE(l.field(u"prjDESCR1"_s)->area, PivotArea::Row);
    QCOMPARE(l.field(u"MyMonth"_s)->area, PivotArea::Column);
    QCOMPARE(l.field(u"payAMMOUNT"_s)->area, PivotArea::Data);
    QCOMPARE(l.field(u"payChkNO"_s)->area, PivotArea::Filter);
    QCOMPARE(grandTotal(fresh), 5.0);
}

void TestPivotTable::damagedLayoutFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // The explicit length keeps the bytes after the leading NUL. Without it, QByteArray would stop
    // at that first byte.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[[[=\x01\x02\n\x9c\x80", 13);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("truncated section")
        << QByteArray("[Field.prjDESCR1]\nArea=Ro");
    QTest::newRow("nonsense values")
        << QByteArray("[PivotGrid]\nShowRowGrandTotals=maybe\n[Field.MyMonth]\nArea=Sideways\n"
                      "AreaIndex=two\nSummary=Median\nFilterType=Included\nFilterCount=-3\nExpanded=\n"
                      "ToggledCount=x\nWidth=-50\n");
}

void TestPivotTable::damagedLayoutFileChangesNothing()
{
    QFETCH(QByteArray, content);
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    const PivotLayout before = pivot.layout();
    const QString path = m_dir.filePath(u"P_damaged.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // The return value is ignored. The test checks only that the layout and the result stay as
    // they were.
    pivot.restoreLayout(path);
    QCOMPARE(pivot.layout(), before);
    QCOMPARE(grandTotal(pivot), 1840.49);
}

void TestPivotTable::userCopyBeforeDefaultCopy()
{
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    QVERIFY(QDir(m_dir.path()).mkpath(u"user"_s) && QDir(m_dir.path()).mkpath(u"default"_s));
    const QString user = m_dir.filePath(u"user"_s), def = m_dir.filePath(u"default"_s);
    PivotLayout layout = pivot.layout();
    // Neither folder holds P_P1.ini yet, so restoreFrom returns false and leaves the layout as it
    // was.
    QVERIFY(!PivotLayoutFile::restoreFrom(layout, user, def, u"P1"_s));   // neither: unchanged
    QCOMPARE(layout, pivot.layout());

    arrange(pivot);
    // The file is named "P_" + "P1" + ".ini" so that restoreFrom finds it in the default folder.
    QVERIFY(pivot.saveLayout(QDir(def).filePath(u"P_P1.ini"_s)));
    QVERIFY(PivotLayoutFile::restoreFrom(layout, user, def, u"P1"_s));
    QCOMPARE(layout.field(u"MyMonth"_s)->area, PivotArea::Column);

    pivot.setFieldArea(u"MyMonth"_s, PivotArea::Filter);
    QVERIFY(pivot.saveLayout(QDir(user).filePath(u"P_P1.ini"_s)));
    // Now both folders hold a copy. The result shows Filter, which means the user folder's copy is
    // read first.
    QVERIFY(PivotLayoutFile::restoreFrom(layout, user, def, u"P1"_s));
    QCOMPARE(layout.field(u"MyMonth"_s)->area, PivotArea::Filter);
}

void TestPivotTable::exportTableHasEveryGroupExpanded()
{
    PivotTexts::installGreek();
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    pivot.collapseEverything();
    // Everything is collapsed first, and then an expanded copy of the layout is made. This shows
    // that the export does not depend on the groups that are collapsed on screen.
    const PivotLayout layout = PivotExport::expandedEverywhere(pivot.layout());
    // The result is computed from the expanded layout instead of taken from pivot.result(), which
    // still reflects the collapsed one.
    const ExportTable t = PivotExport::toTable(PivotEngine::compute(pivot.source(), layout), layout, u"Επιταγές"_s);

    QCOMPARE(t.columnCount(), 2 + 4);   // two row levels; three months and the grand total
    QStringList lines;
    for (const ExportRow &row : t.rows) {
        QStringList cells;
        for (const ExportCell &c : row.cells) cells.append(c.text);
        lines.append(cells.join(u'|'));
    }
    // Groups and months are sorted by text, so '(' comes before '0'. The outer label is blank on
    // the second bank row. The Μαρ total is 1500 - 10 = 1490.
    QCOMPARE(lines, (QStringList{
        u"Εργο|Λογαριασμός|(03) Μαρ|(04) Απρ|00-Μετρητά|Γενικό σύνολο"_s,
        u"Γραφεία Β|Εθνική|(-10,00)||99,99|89,99"_s,
        u"Γραφεία Β Σύνολο||(-10,00)||99,99|89,99"_s,
        u"Οικία Α|Εθνική|1.500,00|||1.500,00"_s,
        u"|Πειραιώς||250,50||250,50"_s,
        u"Οικία Α Σύνολο||1.500,00|250,50||1.750,50"_s,
        u"Γενικό σύνολο||1.490,00|250,50|99,99|1.840,49"_s}));
    // Row 2 is the "Γραφεία Β Σύνολο" footer that follows that group.
    QCOMPARE(t.rows.at(2).kind, ExportRowKind::GroupFooter);
    QCOMPARE(t.rows.last().kind, ExportRowKind::Footer);
    QCOMPARE(t.rows.at(1).cells.at(2).value, QVariant(-10.0));   // the raw value travels with the text
    PivotTexts::resetToStandard();
}

void TestPivotTable::exportsReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << u"txt"_s;
    QTest::newRow("html") << u"html"_s;
    QTest::newRow("xml") << u"xml"_s;
}

void TestPivotTable::exportsReadBack()
{
    QFETCH(QString, format);
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    const ExportTable t = PivotExport::toTable(pivot.result(), pivot.layout(), u"Επιταγές"_s);
    const QString path = m_dir.filePath(u"pivot."_s + format);
    QString error;
    // Picks the writer that matches the data row's format.
    const bool ok = format == u"txt"_s ? ExportWriters::writeText(t, path, &error)
                  : format == u"html"_s ? ExportWriters::writeHtml(t, path, &error)
                                        : ExportWriters::writeXml(t, path, &error);
    QVERIFY2(ok, qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());

    // Every row of the table, its cells in order (a cell that a span covers is
    // not written), as "a|b|c" with the empty cells at the end left out.
    const auto rowText = [](QStringList cells) {
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        return cells.join(u'|');
    };
    QStringList expected;
    for (const ExportRow &row : t.rows) {
        QStringList cells;
        // The loop steps over the cells a span covers. std::max keeps it moving when a cell has a
        // span of 0.
        for (int i = 0; i < row.cells.size(); i += std::max(1, row.cells.at(i).span))
            cells.append(row.cells.at(i).text);
        expected.append(rowText(cells));
    }
    QStringList found;
    if (format == u"txt"_s) {
        // The text export is read as CRLF-separated lines with tab-separated cells.
        for (const QString &line : text.split(u"\r\n"_s, Qt::SkipEmptyParts))
            found.append(rowText(line.split(u'\t')));
    } else {
        // HTML and XML are both read with the XML reader: tr/td/th for HTML and row/cell for XML.
        // This only works if the HTML output is well-formed.
        QXmlStreamReader xml(text);
        QStringList cells;
        QString cellText;
        bool inCell = false;
        while (!xml.atEnd()) {
            xml.readNext();
            const QString n = xml.name().toString();
            if (xml.isStartElement() && (n == u"tr"_s || n == u"row"_s)) {
                cells.clear();
            } else if (xml.isStartElement() && (n == u"td"_s || n == u"th"_s || n == u"cell"_s)) {
                inCell = true;
                cellText.clear();
            } else if (xml.isCharacters() && inCell) {
                cellText += xml.text();
            } else if (xml.isEndElement() && (n == u"td"_s || n == u"th"_s || n == u"cell"_s)) {
                inCell = false;
                // Whitespace that the markup adds around a cell's text is trimmed.
                cells.append(cellText.trimmed());
            } else if (xml.isEndElement() && (n == u"tr"_s || n == u"row"_s)) {
                found.append(rowText(cells));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
    // HTML may add the column captions once more as a header above the rows.
    if (found.size() > expected.size())
        found = found.mid(found.size() - expected.size());
    QCOMPARE(found, expected);
    // The grand total must appear formatted for the Greek locale.
    QVERIFY(text.contains(u"1.840,49"_s));
}

void TestPivotTable::xlsReadBySpreadsheet()
{
    // This test needs LibreOffice to read the .xls file back as CSV. It is skipped when soffice is
    // not on the PATH.
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: the .xls file cannot be read back");
    auto model = cheques();
    PivotTable pivot;
    pivot.setModel(model.get());
    arrange(pivot);
    const ExportTable t = PivotExport::toTable(pivot.result(), pivot.layout(), u"Επιταγές"_s);
    const QString path = m_dir.filePath(u"pivot.xls"_s);
    QString error;
    QVERIFY2(ExportWriters::writeXls(t, path, &error), qPrintable(error));

    const QString outDir = m_dir.filePath(u"csv"_s);
    QProcess p;
    // A profile inside the temporary folder keeps the headless run away from any existing
    // LibreOffice profile.
    p.start(soffice, {u"-env:UserInstallation=file://"_s + m_dir.filePath(u"lo-profile"_s), u"--headless"_s,
                      u"--convert-to"_s, u"csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"_s,
                      u"--outdir"_s, outDir, path});
    // The conversion may be slow on its first start, so the wait allows up to two minutes.
    QVERIFY(p.waitForFinished(120000));
    QFile csv(outDir + u"/pivot.csv"_s);
    // If the CSV is missing, the error text from soffice explains the failure.
    QVERIFY2(csv.open(QIODevice::ReadOnly), p.readAllStandardError().constData());
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(csv.readAll()));
    QCOMPARE(rows.size(), t.rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < t.rows.at(r).cells.size(); ++c) {
            const ExportCell &want = t.rows.at(r).cells.at(c);
            // value(c) gives an empty string when the CSV row is shorter than the table row.
            const QString got = rows.at(r).value(c);
            // Cells that carry a raw value are compared as numbers, because the spreadsheet writes
            // its own number text. Cells without one must match the text exactly.
            if (want.value.isValid())
                QVERIFY2(qFuzzyCompare(got.toDouble(), want.value.toDouble()),
                         qPrintable(u"row %1 column %2: %3"_s.arg(r).arg(c).arg(got)));
            else
                QCOMPARE(got, want.text);
        }
    }
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestPivotTable)
#include "tst_pivottable.moc"
