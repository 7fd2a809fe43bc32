// The export writers read back by real readers: the .xls files by a spreadsheet
// program (LibreOffice, converting to CSV), the XML and HTML by Qt's XML reader.

#include "platform/exportfmt/exportwriters.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One table holds every row kind: a caption band, the column captions added by addCaptionRow, a
// group, two data rows and a footer. The data cells carry quotes, &, a tab and a control
// character.
ExportTable sampleTable()
{
    ExportTable t;
    t.title = QStringLiteral("Πελάτες");
    t.columns = { { QStringLiteral("clientNAME"), QStringLiteral("Επωνυμία"), 120, Qt::AlignLeft },
                  { QStringLiteral("amount"), QStringLiteral("Ποσό"), 80, Qt::AlignRight },
                  { QStringLiteral("note"), QStringLiteral("Σημείωση <&>"), 0, Qt::AlignLeft } };
    ExportRow band;   // a caption over two columns, its covered column held by a placeholder
    band.kind = ExportRowKind::Caption;
    // The fourth argument, 2, makes the first cell span two columns. The empty ExportCell holds
    // the covered column's place, and the .xls merges columns 0-1.
    band.cells = { ExportCell(QStringLiteral("Στοιχεία"), QVariant(), Qt::AlignLeft, 2), ExportCell(),
                   ExportCell(QStringLiteral("Λοιπά")) };
    t.rows.append(band);
    t.addCaptionRow();
    ExportRow group;
    group.kind = ExportRowKind::Group;
    group.cells = { ExportCell(QStringLiteral("Περιοχή: Αθήνα (2)")) };
    t.rows.append(group);
    ExportRow r1;
    // The shown text "(1.234,50)" and the value -1234.5 differ. The .xls and the XML value
    // attribute carry -1234.5, while the text and HTML carry the shown form.
    r1.cells = { ExportCell(QStringLiteral("Παπαδόπουλος ΑΕ")), ExportCell(QStringLiteral("(1.234,50)"), -1234.5, Qt::AlignRight),
                 ExportCell(QString()) };
    ExportRow r2;
    // The tab and U+0001 test escaping. The XML drops U+0001, and the text file turns the tab into
    // a space.
    r2.cells = { ExportCell(QStringLiteral("\"Ωμέγα\" & Σία")), ExportCell(QString(), QVariant(), Qt::AlignRight),
                 ExportCell(QStringLiteral("γραμμή\tμε\u0001ελέγχου")) };
    t.rows.append(r1);
    t.rows.append(r2);
    ExportRow footer;
    footer.kind = ExportRowKind::Footer;
    // The footer has two cells for three columns, so writers must cope with short rows.
    footer.cells = { ExportCell(QString()), ExportCell(QStringLiteral("-1.234,50"), -1234.5, Qt::AlignRight) };
    t.rows.append(footer);
    return t;
}

// A minimal CSV reader for LibreOffice's output (comma, double quotes).
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') { field += u'"'; ++i; }
            else if (c == u'"') quoted = false;
            else field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field); field.clear();
        } else if (c == u'\n') {
            row.append(field); field.clear();
            rows.append(row); row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) { row.append(field); rows.append(row); }
    return rows;
}

} // namespace

class TestExportWriters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(m_dir.isValid());
    }

    void xlsReadBySpreadsheet_data();
    void xlsReadBySpreadsheet();
    void xlsStructure_data();
    void xlsStructure();
    void xlsTooLarge();
    void xmlParses();
    void htmlIsWellFormed();
    void textLines();
    void unwritableFolderFails_data();
    void unwritableFolderFails();

private:
    // Returns an empty list when soffice is missing or writes no CSV. The caller then fails on the
    // row count.
    QList<QStringList> convertXls(const QString &xlsPath);
    QTemporaryDir m_dir;
};

QList<QStringList> TestExportWriters::convertXls(const QString &xlsPath)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    const QString outDir = m_dir.filePath(QStringLiteral("csv"));
    QProcess p;
    // The separate profile folder inside m_dir keeps soffice off the user's own profile.
    p.start(soffice, { QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("lo-profile")),
                       QStringLiteral("--headless"), QStringLiteral("--infilter=MS Excel 97"),
                       // comma, double quote, UTF-8, first line 1, raw values (not as shown)
                       QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"),
                       QStringLiteral("--outdir"), outDir, xlsPath });
    if (!p.waitForFinished(120000))
        qWarning() << "soffice did not finish";
    // soffice names its output after the input's base name, with .csv.
    QFile csv(outDir + QLatin1Char('/') + QFileInfo(xlsPath).completeBaseName() + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        qWarning() << "no CSV written:" << p.readAllStandardError();
        return {};
    }
    return parseCsv(QString::fromUtf8(csv.readAll()));
}

void TestExportWriters::xlsReadBySpreadsheet_data()
{
    QTest::addColumn<ExportTable>("table");
    QTest::addColumn<QList<QStringList>>("expected");

    // The number comes back as the raw value -1234.5, not as the shown text. The merged
    // placeholder and the empty cells come back empty.
    QTest::newRow("greek, negative, empty cells") << sampleTable() << QList<QStringList>{
        { QStringLiteral("Στοιχεία"), QString(), QStringLiteral("Λοιπά") },
        { QStringLiteral("Επωνυμία"), QStringLiteral("Ποσό"), QStringLiteral("Σημείωση <&>") },
        { QStringLiteral("Περιοχή: Αθήνα (2)"), QString(), QString() },
        { QStringLiteral("Παπαδόπουλος ΑΕ"), QStringLiteral("-1234.5"), QString() },
        { QStringLiteral("\"Ωμέγα\" & Σία"), QString(), QStringLiteral("γραμμή\tμε\u0001ελέγχου") },
        { QString(), QStringLiteral("-1234.5"), QString() } };

    // 10 000 rows of distinct Greek strings: the shared string table runs over
    // many continuation records; one text longer than a record splits inside.
    ExportTable big;
    big.title = QStringLiteral("Μεγάλος/πίνακας:[1]");
    big.columns = { { QStringLiteral("a"), QStringLiteral("Α"), 0, {} },
                    { QStringLiteral("b"), QStringLiteral("Β"), 0, {} } };
    QList<QStringList> bigExpected;
    // The values step by a quarter: i = 0 gives -1000 and i = 1 gives -999.75. 'g' with 17 digits
    // writes them exactly.
    for (int i = 0; i < 10000; ++i) {
        QString text = QStringLiteral("Εγγραφή αριθμός %1 ωψ").arg(i);
        // The 6000-character text is longer than one record, so it must be split partway through.
        if (i == 5000)
            text = QString(6000, QChar(u'Ж')) + QStringLiteral("τέλος");
        ExportRow r;
        r.cells = { ExportCell(text), ExportCell(QString(), double(i) / 4 - 1000) };
        big.rows.append(r);
        bigExpected.append({ text, QString::number(double(i) / 4 - 1000, 'g', 17) });
    }
    QTest::newRow("10000 rows") << big << bigExpected;

    ExportTable dates;
    dates.columns = { { QStringLiteral("d"), QStringLiteral("Ημ/νία"), 0, {} } };
    ExportRow d1;
    d1.cells = { ExportCell(QStringLiteral("01/03/2024"), QDate(2024, 3, 1)) };
    ExportRow d2;
    d2.cells = { ExportCell(QStringLiteral("αριθμός"), qlonglong(42)) };
    dates.rows = { d1, d2 };
    // The date is stored as a serial number and read back as a date. The comparison loop below
    // accepts it in several notations.
    QTest::newRow("date as serial, integer") << dates
        << QList<QStringList>{ { QStringLiteral("2024-03-01") }, { QStringLiteral("42") } };
}

void TestExportWriters::xlsReadBySpreadsheet()
{
    QFETCH(ExportTable, table);
    QFETCH(QList<QStringList>, expected);
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: the .xls files cannot be read back");

    // The file name comes from the data tag, with spaces turned to '_' and commas removed. "greek,
    // negative, empty cells" becomes greek_negative_empty_cells.xls.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
                                        .remove(u',') + QStringLiteral(".xls"));
    QString error;
    QVERIFY2(ExportWriters::writeXls(table, path, &error), qPrintable(error));
    const QList<QStringList> rows = convertXls(path);
    QCOMPARE(rows.size(), expected.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList got = rows.at(r);
        QStringList want = expected.at(r);
        while (got.size() < want.size()) got.append(QString());
        while (want.size() < got.size()) want.append(QString());
        if (got != want) {
            // Numbers may come back in a different but equal notation, and a
            // date (expected as ISO) in the reader's own date format.
            for (int c = 0; c < got.size(); ++c) {
                // Cells equal by numeric value count as equal: "-1234.50" matches "-1234.5".
                bool ok1 = false, ok2 = false;
                const double a = got[c].toDouble(&ok1), b = want[c].toDouble(&ok2);
                if (ok1 && ok2 && a == b)
                    got[c] = want[c];
                const QDate wantDate = QDate::fromString(want[c], Qt::ISODate);
                if (wantDate.isValid()) {
                    // Qt reads a two-digit year as 19xx, so one century is added before comparing
                    // with the expected date.
                    for (const QString &format : { u"MM/dd/yyyy"_qs, u"dd/MM/yyyy"_qs, u"yyyy-MM-dd"_qs, u"M/d/yy"_qs })
                        if (QDate::fromString(got[c], format) == wantDate
                            || QDate::fromString(got[c], format).addYears(100) == wantDate)
                            got[c] = want[c];
                }
            }
        }
        // Each side is cut to 200 characters because of the 6000-character cell.
        QVERIFY2(got == want, qPrintable(QStringLiteral("row %1: %2 != %3").arg(r)
                                          .arg(got.join(u'|').left(200), want.join(u'|').left(200))));
    }
}

// Each line is what the reader script prints. A leading * on a format marks a bold cell. Column 2
// has width 0 and gets no width line. The covered column of the merged caption is not bold.
void TestExportWriters::xlsStructure_data()
{
    QTest::addColumn<ExportTable>("table");
    QTest::addColumn<QStringList>("expected");

    // Captions, groups and footers bold; the caption over two columns merged;
    // widths from the columns' pixels (a column of width 0 keeps the default);
    // a number shown with decimals gets the format with two decimals.
    QTest::newRow("captions, groups, footer") << sampleTable() << QStringList{
        u"sheet Πελάτες"_qs,
        u"merged rows 0-0 columns 0-1"_qs,
        u"width 0 4516"_qs,
        u"width 1 3053"_qs,
        u"row 0 *General|General|*General"_qs,
        u"row 1 *General|*General|*General"_qs,
        u"row 2 *General|General|General"_qs,
        u"row 3 General|#,##0.00|General"_qs};

    ExportTable dates;
    // Characters not allowed in a sheet name (/ : [ ] * ? \) become '_', and the name is cut to 31
    // characters. The expected "Μεγάλος_πίνακας__1____ με πολύ " is exactly 31 long.
    dates.title = QStringLiteral("Μεγάλος/πίνακας:[1]*?\\ με πολύ μακρύ όνομα φύλλου");
    dates.columns = { { QStringLiteral("d"), QStringLiteral("Ημ/νία"), 0, {} },
                      { QStringLiteral("n"), QStringLiteral("Ποσό"), 0, {} } };
    ExportRow d1;
    d1.cells = { ExportCell(QStringLiteral("01/03/2024"), QDate(2024, 3, 1)), ExportCell(QStringLiteral("42"), 42.0) };
    ExportRow d2;
    // 42.0 shown as "42" keeps General, while 42.5 shown with decimals gets #,##0.00. A date with
    // a time gets m/d/yy h:mm.
    d2.cells = { ExportCell(QStringLiteral("01/03/2024 10:30"), QDateTime(QDate(2024, 3, 1), QTime(10, 30))),
                 ExportCell(QStringLiteral("42,50"), 42.5) };
    dates.rows = { d1, d2 };
    QTest::newRow("dates, times, numbers; a sheet name made valid") << dates << QStringList{
        u"sheet Μεγάλος_πίνακας__1____ με πολύ "_qs,
        u"row 0 m/d/yy|General"_qs,
        u"row 1 m/d/yy h:mm|#,##0.00"_qs};
}

// The structure of the sheet as a spreadsheet reader sees it: the sheet's
// name, merged ranges, column widths, number formats and bold fonts.
void TestExportWriters::xlsStructure()
{
    QFETCH(ExportTable, table);
    QFETCH(QStringList, expected);
    // Spaces in the data tag become '_' in the file name.
    const QString path = m_dir.filePath(QStringLiteral("structure-%1.xls").arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'_'));
    QString error;
    QVERIFY2(ExportWriters::writeXls(table, path, &error), qPrintable(error));

    // Debian's python3 with python3-xlrd (scripts/install-deps installs both).
    QProcess reader;
    // A failed run fails the test with the script's error output. A hang is caught by the 60
    // second wait.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral(DOMORA_SOURCE_DIR "/tests/exportfmt/xlsstructure.py"), path, QStringLiteral("4") });
    QVERIFY2(reader.waitForFinished(60000), "the .xls reader did not finish");
    QVERIFY2(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
             reader.readAllStandardError().constData());
    const QString lines = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    QCOMPARE(lines, expected.join(u'\n'));
}

// 65537 default rows is one past the 65536 rows an .xls sheet can hold. The write must fail, name
// the limit, and leave no file behind.
void TestExportWriters::xlsTooLarge()
{
    ExportTable t;
    t.columns = { { QStringLiteral("a"), QStringLiteral("A"), 0, {} } };
    t.rows.resize(65537);
    const QString path = m_dir.filePath(QStringLiteral("toolarge.xls"));
    QString error;
    QVERIFY(!ExportWriters::writeXls(t, path, &error));
    QVERIFY(error.contains(QStringLiteral("65536")));
    QVERIFY(!QFile::exists(path));
}

// Each row is rebuilt as kind:column=text[value];, with the value shown only when present. The
// caption's covered placeholder and the footer's missing third cell write no cell element. U+0001
// is dropped while the tab stays.
void TestExportWriters::xmlParses()
{
    const QString path = m_dir.filePath(QStringLiteral("table.xml"));
    QString error;
    QVERIFY2(ExportWriters::writeXml(sampleTable(), path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList rows;
    QString line;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            line = xml.attributes().value(QLatin1String("kind")).toString() + u':';
        } else if (xml.isStartElement() && xml.name() == u"cell") {
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            const QString column = xml.attributes().value(QLatin1String("column")).toString();
            line += column + u'=' + xml.readElementText() + (value.isEmpty() ? QString() : u'[' + value + u']') + u';';
        } else if (xml.isEndElement() && xml.name() == u"row") {
            rows.append(line);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(rows, QStringList({
        QStringLiteral("caption:clientNAME=Στοιχεία;note=Λοιπά;"),
        QStringLiteral("caption:clientNAME=Επωνυμία;amount=Ποσό;note=Σημείωση <&>;"),
        QStringLiteral("group:clientNAME=Περιοχή: Αθήνα (2);"),
        QStringLiteral("data:clientNAME=Παπαδόπουλος ΑΕ;amount=(1.234,50)[-1234.5];note=;"),
        QStringLiteral("data:clientNAME=\"Ωμέγα\" & Σία;amount=;note=γραμμή\tμεελέγχου;"),
        QStringLiteral("footer:clientNAME=;amount=-1.234,50[-1234.5];"),
    }));
}

// Parsing with the XML reader checks that the HTML is well formed. There are 14 cells: 2 in the
// caption band (the covered one is left out), 3 captions, 1 group cell, 3 in each data row and 2
// in the footer.
void TestExportWriters::htmlIsWellFormed()
{
    const QString path = m_dir.filePath(QStringLiteral("table.html"));
    QString error;
    QVERIFY2(ExportWriters::writeHtml(sampleTable(), path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int cells = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == u"td" || xml.name() == u"th")) {
            ++cells;
            texts.append(xml.readElementText());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(cells, 2 + 3 + 1 + 3 + 3 + 2);
    QVERIFY(texts.contains(QStringLiteral("Σημείωση <&>")));
    QVERIFY(texts.contains(QStringLiteral("\"Ωμέγα\" & Σία")));
    QVERIFY(texts.contains(QStringLiteral("\u00a0")));   // an empty cell keeps its box
}

// Lines end with CR LF and cells are separated by tabs. A tab inside a cell becomes a space, and
// U+0001 is kept. The group line, index 2, is not checked.
void TestExportWriters::textLines()
{
    const QString path = m_dir.filePath(QStringLiteral("table.txt"));
    QVERIFY(ExportWriters::writeText(sampleTable(), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Στοιχεία\t\tΛοιπά"));
    QCOMPARE(lines.value(1), QStringLiteral("Επωνυμία\tΠοσό\tΣημείωση <&>"));
    QCOMPARE(lines.value(3), QStringLiteral("Παπαδόπουλος ΑΕ\t(1.234,50)\t"));
    QCOMPARE(lines.value(4), QStringLiteral("\"Ωμέγα\" & Σία\t\tγραμμή με\u0001ελέγχου"));
    QCOMPARE(lines.size(), 7); // six lines and the empty tail after the last CR LF
}

// The integers select a writer in the switch of unwritableFolderFails, with 3 taking its default
// branch.
void TestExportWriters::unwritableFolderFails_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("xls") << 0;
    QTest::newRow("xml") << 1;
    QTest::newRow("html") << 2;
    QTest::newRow("txt") << 3;
}

// The folder does not exist, so every writer must fail and name the file in its error.
void TestExportWriters::unwritableFolderFails()
{
    QFETCH(int, format);
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.file"));
    QString error;
    bool ok = true;
    switch (format) {
    case 0: ok = ExportWriters::writeXls(sampleTable(), path, &error); break;
    case 1: ok = ExportWriters::writeXml(sampleTable(), path, &error); break;
    case 2: ok = ExportWriters::writeHtml(sampleTable(), path, &error); break;
    default: ok = ExportWriters::writeText(sampleTable(), path, &error); break;
    }
    QVERIFY(!ok);
    QVERIFY(error.contains(QStringLiteral("out.file")));
}

QTEST_GUILESS_MAIN(TestExportWriters)
#include "tst_exportwriters.moc"
