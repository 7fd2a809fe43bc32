// Exports of prepared reports, read back by independent tools: PDF by
// poppler-utils, RTF and XLS by LibreOffice, HTML by an XML parser.
#include "reportfixtures.h"

#include "platform/report/reportengine.h"
#include "platform/report/reportexport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace Fixture;

namespace {

// The header contains Greek letters and must be found exactly once per page in every export
// format.
const QString kHeader = QStringLiteral("Κατάσταση εργασιών ΑΒΓ άλφα");

// Builds one fixed report from 40 rows in groups of 25 and 15. A page header has a rule at 7 mm
// and a "page N of M" counter, and a page footer is also added. Amounts are multiplied by 1000.5,
// so row 40 prints 40 × 1000.5 = 40020 as "40.020,00" in the Greek locale.
PreparedReport twoPages(QPageLayout::Orientation orientation)
{
    // The static source is built once for all calls and data rows, and it lives until the program
    // exits.
    static std::unique_ptr<MemoryDataSource> data(items({25, 15}));
    ReportDataSources sources;
    sources.add(data.get());
    ReportTemplate t = blank(QStringLiteral("DebitWorks.fr3"));
    t.page.orientation = orientation;
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.geometry = QRectF(0, 7, 190, 0);
    t.bands = {
        band(BandKind::PageHeader, QStringLiteral("H"), 10,
             {text(QStringLiteral("T"), 0, 0, 120, 6, kHeader), line,
              text(QStringLiteral("P"), 120, 0, 70, 6, QStringLiteral("Σελίδα [Page] από [TotalPages]"), Qt::AlignRight)}),
        band(BandKind::MasterData, QStringLiteral("D"), 8,
             {text(QStringLiteral("Descr"), 0, 0, 120, 6, QStringLiteral("[Items.Descr]")),
              text(QStringLiteral("Amount"), 140, 0, 50, 6, QStringLiteral("[Items.Amount * 1000.5]"), Qt::AlignRight,
                   QStringLiteral("0,.00"))},
             QStringLiteral("Items")),
        band(BandKind::PageFooter, QStringLiteral("F"), 8,
             {text(QStringLiteral("S"), 0, 0, 190, 6, QStringLiteral("Υποσέλιδο σελίδας [Page]"))}),
    };
    PreparedReport out;
    QString error;
    // A helper that returns a value cannot use QVERIFY, so a failed build stops the whole test
    // run.
    if (!ReportEngine(t, sources).build(&out, &error))
        qFatal("%s", qPrintable(error));
    return out;
}

// Returns the program's standard output. If the program does not finish within 120 seconds or
// exits with a non-zero code, it returns "FAILED: " plus standard error; callers then fail on the
// missing expected text and print it.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// LibreOffice converts a file in a private profile so that tests never touch a user's.
// Only the spreadsheet part of LibreOffice is installed: RTF is read through its RTF import.
QString convert(const QString &file, const QString &filter, const QString &outDir, const QString &extension,
                const QString &inFilter = QString())
{
    // The temporary profile is deleted when this function returns.
    QTemporaryDir profile;
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless")};
    if (!inFilter.isEmpty())
        args << QStringLiteral("--infilter=") + inFilter;
    args << QStringLiteral("--convert-to") << filter << QStringLiteral("--outdir") << outDir << file;
    // The result of run() is ignored; success is judged by whether the output file exists. Its
    // name is the input's complete base name with the new extension, so report.rtf becomes
    // outDir/report.csv.
    run(QStringLiteral("soffice"), args);
    const QString out = outDir + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension;
    return QFile::exists(out) ? out : QString();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The open result is not checked; a missing file reads as an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(m_dir.isValid());
        // Setting this variable keeps the exported files after the run and prints their folder.
        if (qEnvironmentVariableIsSet("DOMORA_KEEP_TEST_FILES")) {
            m_dir.setAutoRemove(false);
            qInfo("files kept in %s", qPrintable(m_dir.path()));
        }
    }

    void pdf_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("size");
        // pdfinfo gives the page size in points, and A4 is 595 by 842 points, swapped in
        // landscape.
        QTest::newRow("portrait") << int(QPageLayout::Portrait) << "595 x 842 pts (A4)";
        QTest::newRow("landscape") << int(QPageLayout::Landscape) << "842 x 595 pts (A4)";
    }

    void pdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        QFETCH(int, orientation);
        QFETCH(QString, size);
        const PreparedReport report = twoPages(QPageLayout::Orientation(orientation));
        const QString path = m_dir.filePath(QStringLiteral("report-%1.pdf").arg(orientation));
        QString error;
        QVERIFY2(ReportExport::toPdf(report, path, &error), qPrintable(error));

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // The page count must be followed by a newline, so a report of 2 pages does not match
        // "Pages: 20".
        QVERIFY2(info.contains(QStringLiteral("Pages:")) && info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(report.pages.size()))), qPrintable(info));
        QVERIFY2(info.contains(size), qPrintable(info));

        // Every font is embedded.
        const QStringList fonts = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &line : fonts)
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))), qPrintable(line));

        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Counting the header proves one copy per page in the extracted text.
        QCOMPARE(text.count(kHeader), report.pages.size());
        QVERIFY2(text.contains(QStringLiteral("Σελίδα 2 από %1").arg(report.pages.size())), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Εργασία 40")));
        QVERIFY(text.contains(QStringLiteral("40.020,00")));
    }

    void html()
    {
        const PreparedReport report = twoPages(QPageLayout::Portrait);
        const QString path = m_dir.filePath(QStringLiteral("report.html"));
        QString error;
        QVERIFY2(ReportExport::toHtml(report, path, &error), qPrintable(error));
        QByteArray content = readAll(path);
        // The file is parsed as XML, so the export must be well formed. Pages are counted by div
        // elements with class "page", and the full text of each p element is collected.
        content.replace("<!DOCTYPE html>", "");
        QXmlStreamReader xml(content);
        int pages = 0, headers = 0, footers = 0;
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("div") && xml.attributes().value(QLatin1String("class")) == QLatin1String("page"))
                ++pages;
            if (xml.name() == QLatin1String("p")) {
                const QString t = xml.readElementText();
                // The bool comparison adds 1 for each paragraph that matches.
                headers += t == kHeader;
                footers += t.startsWith(QStringLiteral("Υποσέλιδο σελίδας"));
                texts.append(t);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(pages, report.pages.size());
        QCOMPARE(headers, report.pages.size());   // headers and footers kept on every page
        QCOMPARE(footers, report.pages.size());
        QVERIFY(texts.contains(QStringLiteral("40.020,00")));
    }

    void rtf()
    {
        const PreparedReport report = twoPages(QPageLayout::Landscape);
        const QString path = m_dir.filePath(QStringLiteral("report.rtf"));
        QString error;
        QVERIFY2(ReportExport::toRtf(report, path, &error), qPrintable(error));
        const QByteArray raw = readAll(path);
        // Plain 7-bit text with Unicode escapes, landscape in document and section.
        for (char c : raw)
            QVERIFY(uchar(c) < 128);
        QVERIFY(raw.contains("\\landscape"));
        QVERIFY(raw.contains("\\lndscpsxn"));
        QVERIFY(raw.contains("\\u922?"));   // Κ

        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice is not installed");
        const QString csv = convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), m_dir.path(),
                                    QStringLiteral("csv"), QStringLiteral("Rich Text Format (StarCalc)"));
        QVERIFY2(!csv.isEmpty(), "LibreOffice could not read the RTF file");
        const QString text = QString::fromUtf8(readAll(csv));
        // After LibreOffice's import, the header and the footer text must each still appear once
        // per page.
        QCOMPARE(text.count(kHeader), report.pages.size());
        QCOMPARE(text.count(QStringLiteral("Υποσέλιδο σελίδας")), report.pages.size());
        QVERIFY(text.contains(QStringLiteral("Εργασία 40")));
    }

    void xls()
    {
        const PreparedReport report = twoPages(QPageLayout::Portrait);
        const QString path = m_dir.filePath(QStringLiteral("report.xls"));
        QString error;
        QVERIFY2(ReportExport::toXls(report, path, &error), qPrintable(error));
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice is not installed");
        const QString csv = convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), m_dir.path(),
                                    QStringLiteral("csv"));
        QVERIFY2(!csv.isEmpty(), "LibreOffice could not read the XLS file");
        const QString text = QString::fromUtf8(readAll(csv));
        QCOMPARE(text.count(kHeader), report.pages.size());
        QVERIFY(text.contains(QStringLiteral("Εργασία 40")));
        // A number cell (shown in LibreOffice's own notation), not the report's text "40.020,00".
        QVERIFY2(text.contains(QStringLiteral("\"40,020.00\"")), qPrintable(text.left(400)));
    }

    // Exports replace a file without asking; a cancelled one leaves it as it was.
    void overwriteAndCancel_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("pdf") << int(ReportExport::Format::Pdf);
        QTest::newRow("html") << int(ReportExport::Format::Html);
        QTest::newRow("rtf") << int(ReportExport::Format::Rtf);
        QTest::newRow("xls") << int(ReportExport::Format::Xls);
    }

    void overwriteAndCancel()
    {
        QFETCH(int, format);
        const PreparedReport report = twoPages(QPageLayout::Portrait);
        const auto f = ReportExport::Format(format);
        const QString path = m_dir.filePath(QStringLiteral("again.") + ReportExport::extension(f));
        // The target is first filled with known content so the test can tell whether the export
        // replaced it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();

        QString error;
        QList<int> seen;
        // The progress callback gets (done, total), and returning false cancels. Cancelling at the
        // first call must fail with an error and leave the old bytes in place.
        QVERIFY(!ReportExport::write(f, report, path, &error, [&seen](int done, int) { seen.append(done); return false; }));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("old content"));

        seen.clear();
        // Returning true keeps going. The callback is called once per page, and its last done
        // value equals the page count.
        QVERIFY2(ReportExport::write(f, report, path, &error, [&seen](int done, int total) {
            seen.append(done);
            return total > 0;
        }), qPrintable(error));
        QCOMPARE(seen.size(), report.pages.size());
        QCOMPARE(seen.last(), report.pages.size());
        // The old file is replaced without any question being asked.
        QVERIFY(readAll(path) != QByteArray("old content"));
    }

    void preparedReportRoundTrip()
    {
        const PreparedReport report = twoPages(QPageLayout::Landscape);
        const QString path = m_dir.filePath(QStringLiteral("saved.rpd"));
        QString error;
        QVERIFY2(report.save(path, &error), qPrintable(error));
        PreparedReport back;
        QVERIFY2(back.load(path, &error), qPrintable(error));
        // Reading the saved report back must give the same dump, page settings and name.
        QCOMPARE(back.dump(), report.dump());
        QCOMPARE(back.pageSettings, report.pageSettings);
        QCOMPARE(back.name, report.name);

        QFile cut(path);
        // Cutting the file to half its size must make loading fail with an error containing the
        // Greek word for corrupted, and the object must keep the report it held before.
        QVERIFY(cut.resize(cut.size() / 2));
        QVERIFY(!back.load(path, &error));
        QVERIFY(error.contains(QStringLiteral("κατεστραμμένο")));
        QCOMPARE(back.dump(), report.dump());   // a failed open keeps what was there
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
