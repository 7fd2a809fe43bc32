// Templates as files (round trip, damaged files, safe save), the expression
// language and display formats, and the errors that stop a build.
#include "reportfixtures.h"

#include "platform/report/reportengine.h"
#include "platform/report/reportexpression.h"
#include "platform/report/templatefile.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Fixture;

namespace {

// While it lives, files of this process cannot grow beyond `bytes`: a write
// past the limit fails (the signal it would raise is ignored meanwhile).
class FileSizeLimit {
public:
    // Saves the current limits, ignores SIGXFSZ, then lowers only the soft limit. The hard limit
    // is kept as it was, so the destructor can raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Left at its default, SIGXFSZ would end the process on a write over the limit. Ignored,
        // that write fails with an error instead, which the save can report.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the handler, so no write between the two calls can raise
        // SIGXFSZ under the default handler.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copying is barred because each copy's destructor would restore the limits again.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    // Limits in force before construction, put back by the destructor.
    rlimit m_before{};
    // Handler returned by std::signal, put back by the destructor.
    void (*m_handler)(int) = nullptr;
};

// Sets many attributes to non-default or awkward values, such as fractional margins, a landscape
// page and all four group flags, so that a round trip shows each one kept.
ReportTemplate richTemplate()
{
    ReportTemplate t = ReportTemplate::newTemplate();
    t.name = QStringLiteral("Στοιχεία Εργου");
    t.page.orientation = QPageLayout::Landscape;
    t.page.margins = QMarginsF(12.5, 10, 7.25, 15);
    ReportBand group = band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 8.5,
                            {text(QStringLiteral("G"), 0, 0, 80, 6, QStringLiteral("Ομάδα [Items.Group]"),
                                  Qt::AlignHCenter | Qt::AlignVCenter)});
    group.condition = QStringLiteral("Items.Group");
    group.keepTogether = true;
    group.printOnEveryPage = true;
    group.startNewPage = true;
    // The name and text hold &, <, quotes and a newline, which the file format must keep and give
    // back unchanged.
    ReportObject memo = text(QStringLiteral("Memo & <σχόλιο>"), 1.5, 0, 100, 6,
                             QStringLiteral("«Τιμή» [Items.Amount] < 5 & \"εισαγωγικά\"\nδεύτερη γραμμή"),
                             Qt::AlignRight | Qt::AlignBottom, QStringLiteral("0,.00;(-0,.00);#,.##"));
    memo.font = ReportFont{QStringLiteral("DejaVu Serif"), 11.5, true, true, true};
    memo.canGrow = true;
    memo.wordWrap = false;
    memo.frame = true;
    memo.printWhen = QStringLiteral("TotalPages - Page");
    memo.color = QColor(QStringLiteral("#204080"));
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.name = QStringLiteral("Line1");
    line.geometry = QRectF(0, 7, 190, 0);
    line.penWidth = 0.5;
    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.geometry = QRectF(150, 0, 40, 20);
    logo.pictureField = QStringLiteral("Company.Logo");
    logo.keepAspect = false;
    ReportBand data = band(BandKind::MasterData, QStringLiteral("MasterData1"), 7, {memo, line, logo},
                           QStringLiteral("Items"));
    // Inserting at 1 shifts the band that was there to index 2, which the next line replaces with
    // the data band.
    t.bands.insert(1, group);
    t.bands[2] = data;
    return t;
}

} // namespace

class TestReportTemplate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Greek locale, so the expected strings use a decimal comma and dot grouping.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void newTemplateDefaults()
    {
        const ReportTemplate t = ReportTemplate::newTemplate();
        QCOMPARE(t.page.paper, QPageSize::A4);
        QCOMPARE(t.page.orientation, QPageLayout::Portrait);
        QCOMPARE(t.page.margins, QMarginsF(10, 10, 10, 10));
        QCOMPARE(t.defaultFont.family, QStringLiteral("Tahoma"));
        QCOMPARE(t.defaultFont.pointSize, 10.0);
        QCOMPARE(QString::fromLatin1(kTemplateExtension), QStringLiteral("fr3"));
    }

    void saveAndLoadGiveTheSameTemplate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ThisProject.fr3"));
        const ReportTemplate t = richTemplate();
        QString error;
        QVERIFY2(TemplateFile::save(path, t, &error), qPrintable(error));
        ReportTemplate back;
        QVERIFY2(TemplateFile::load(path, &back, &error), qPrintable(error));
        // Every field set in richTemplate must read back equal, not only the ones the XML
        // comparison below happens to cover.
        QVERIFY(back == t);
        // Saving what was loaded writes the same bytes: nothing drifts between saves.
        QCOMPARE(TemplateFile::toXml(back), TemplateFile::toXml(t));
    }

    void damagedTemplates_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rows after the first four are made by replacing an exact attribute text in good XML:
        // height 8.5, the line's geometry, top margin 10, version 1. If toXml stops writing one of
        // these strings, replace() changes nothing, the file stays valid and that row fails.
        const QByteArray good = TemplateFile::toXml(richTemplate());
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("cut in half") << good.left(good.size() / 2);
        QTest::newRow("not ours") << QByteArray("<?xml version=\"1.0\"?><Workbook Version=\"4\"/>");
        // The explicit length 12 keeps the leading NUL byte and the bytes after it.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff garbage", 12);
        QTest::newRow("text for a number") << QByteArray(good).replace("height=\"8.5\"", "height=\"οκτώ\"");
        QTest::newRow("unknown band") << QByteArray(good).replace("kind=\"GroupHeader\"", "kind=\"Sidebar\"");
        QTest::newRow("bad geometry") << QByteArray(good).replace("geometry=\"0 7 190 0\"", "geometry=\"0 7\"");
        QTest::newRow("margins eat the page") << QByteArray(good).replace("marginTop=\"10\"", "marginTop=\"400\"");
        QTest::newRow("newer version") << QByteArray(good).replace("version=\"1\"", "version=\"9\"");
    }

    void damagedTemplates()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Deltio.fr3"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ReportTemplate t;
        // A marker name: after a failed load t must still hold it, so load writes nothing into its
        // target on failure.
        t.name = QStringLiteral("untouched");
        QString error;
        QVERIFY(!TemplateFile::load(path, &t, &error));
        // Each kind of damage must give an error with both the file path and the word
        // κατεστραμμένο.
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("κατεστραμμένο")), qPrintable(error));
        QCOMPARE(t.name, QStringLiteral("untouched"));
    }

    void missingFileAndFailedSave()
    {
        QTemporaryDir dir;
        ReportTemplate t;
        QString error;
        QVERIFY(!TemplateFile::load(dir.filePath(QStringLiteral("none.fr3")), &t, &error));
        QVERIFY(error.contains(QStringLiteral("none.fr3")));
        // A missing folder fails the save, and the error names the file.
        QVERIFY(!TemplateFile::save(dir.filePath(QStringLiteral("no/such/folder.fr3")), richTemplate(), &error));
        QVERIFY(error.contains(QStringLiteral("folder.fr3")));

        // A save that cannot complete leaves the old file whole. The write is
        // stopped by a limit on file sizes, which binds every user, root too.
        const QString path = dir.filePath(QStringLiteral("Overview.fr3"));
        QVERIFY(TemplateFile::save(path, richTemplate(), &error));
        // The old bytes, compared after the failed save.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        bool saved = true;
        {
            // Even a new template's XML is longer than 16 bytes, so the save cannot finish. The
            // limit is lifted at the end of this block, before the file is read back.
            const FileSizeLimit limit(16);
            saved = TemplateFile::save(path, ReportTemplate::newTemplate(), &error);
        }
        QVERIFY(!saved);
        QVERIFY(error.contains(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must hold exactly its earlier bytes, not a truncated or emptied copy.
        QCOMPARE(f.readAll(), before);
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field") << "[Items.Descr]" << "" << "Εργασία 2";
        QTest::newRow("quoted field name") << "[Items.\"Descr\"]" << "" << "Εργασία 2";
        QTest::newRow("literal and field") << "Ποσό: [Items.Amount] €" << "" << "Ποσό: 2 €";
        // Row 1 is current, with Amount 2: 2 * 1.24 + 1 = 3.48, printed with the Greek decimal
        // comma.
        QTest::newRow("arithmetic") << "[Items.Amount * 1.24 + 1]" << "" << "3,48";
        QTest::newRow("precedence") << "[(Items.Amount + 1) * -2]" << "" << "-6";
        // Division by zero and a null field both give null, which prints as nothing between the
        // angle brackets.
        QTest::newRow("division by zero is null") << "<[Items.Amount / 0]>" << "" << "<>";
        QTest::newRow("null in arithmetic") << "<[Items.Missing + 1]>" << "" << "<>";
        QTest::newRow("string concatenation") << "[Items.Descr + ' (' + Items.Group + ')']" << "" << "Εργασία 2 (Α)";
        // Aggregates run over all three rows: SUM 1 + 2 + 3 = 6, AVG 2, MAX 3, and MIN of the
        // texts is "Εργασία 1".
        QTest::newRow("sum of dataset") << "[SUM(Items.Amount)]" << "" << "6";
        QTest::newRow("count rows") << "[COUNT(Items.Descr)]" << "" << "3";
        QTest::newRow("count skips nulls") << "[COUNT(Items.Missing)]" << "" << "0";
        QTest::newRow("avg min max") << "[AVG(Items.Amount)] [MIN(Items.Descr)] [MAX(Items.Amount)]" << "" << "2 Εργασία 1 3";
        // The format sections are positive;negative;zero. 2 * 1234.5 = 2469 gives "2.469,00"; 0 -
        // 2000 uses the bracketed section; 2 - 2 = 0 uses "#,.##", which shows nothing for zero.
        QTest::newRow("greek number format") << "[Items.Amount * 1234.5]" << "0,.00;(-0,.00);#,.##" << "2.469,00";
        QTest::newRow("negative section") << "[0 - Items.Amount * 1000]" << "0,.00;(-0,.00);#,.##" << "(-2.000,00)";
        QTest::newRow("zero section") << "[Items.Amount - 2]" << "0,.00;(-0,.00);#,.##" << "";
        // "[[" stands for a literal bracket, so the rest is printed as text, not read as a field.
        QTest::newRow("escaped bracket") << "[[Items.Amount]" << "" << "[Items.Amount]";
        // Row 1's date is 7 March 2025, zero-padded under dd/mm/yyyy and unpadded by default.
        QTest::newRow("date format") << "[Items.When]" << "dd/mm/yyyy" << "07/03/2025";
        QTest::newRow("date default") << "[Items.When]" << "" << "7/3/2025";
    }

    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        MemoryDataSource items(QStringLiteral("Items"),
                               {QStringLiteral("Group"), QStringLiteral("Descr"), QStringLiteral("Amount"),
                                QStringLiteral("When"), QStringLiteral("Missing")},
                               {{QStringLiteral("Α"), QStringLiteral("Εργασία 1"), 1, QDate(2025, 1, 1), QVariant()},
                                {QStringLiteral("Α"), QStringLiteral("Εργασία 2"), 2, QDate(2025, 3, 7), QVariant()},
                                {QStringLiteral("Β"), QStringLiteral("Εργασία 3"), 3, QDate(2025, 5, 1), QVariant()}},
                               true, 1);
        ReportDataSources sources;
        sources.add(&items);
        ReportTemplate t = blank();
        t.bands = {band(BandKind::ReportTitle, QStringLiteral("T"), 10,
                        {Fixture::text(QStringLiteral("X"), 0, 0, 190, 6, text, Qt::AlignLeft, format)})};
        // All rows for the aggregates, the current one (row 1) for plain fields.
        items.setCurrentRow(1);
        // A second source under the same name Items holds a copy of every row, also set to row 1.
        MemoryDataSource all(QStringLiteral("Items"), items.fieldNames());
        for (int r = 0; r < items.rowCount(); ++r) {
            QVariantList row;
            for (const QString &f : items.fieldNames())
                row.append(items.value(r, f));
            all.appendRow(row);
        }
        all.setCurrentRow(1);
        sources.add(&all);
        PreparedReport pages;
        QString error;
        QVERIFY2(ReportEngine(t, sources).build(&pages, &error), qPrintable(error));
        QString got;
        // Joins every item on the first page. The only object is X, so got is its text, or empty
        // when it prints nothing.
        for (const PageItem &i : pages.pages.first().items)
            got += i.text;
        QCOMPARE(got, expected);
    }

    void buildErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("message");
        // Each row breaks either the text or the band's dataset. The error must contain the listed
        // fragment together with the template name.
        QTest::newRow("unknown dataset in text") << "[Nothing.X]" << "" << "«Nothing» δεν υπάρχει";
        QTest::newRow("unknown field") << "[Items.Nope]" << "" << "«Nope» δεν υπάρχει";
        QTest::newRow("unknown band dataset") << "x" << "Nothing" << "«Nothing» δεν υπάρχει";
        QTest::newRow("bad syntax") << "[Items.Amount +]" << "" << "λείπει";
        QTest::newRow("unclosed bracket") << "[Items.Amount" << "" << "«]»";
        QTest::newRow("unknown function") << "[TOTAL(Items.Amount)]" << "" << "άγνωστη συνάρτηση";
        QTest::newRow("bare name") << "[Amount]" << "" << "άγνωστο όνομα";
    }

    void buildErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, dataset);
        QFETCH(QString, message);
        std::unique_ptr<MemoryDataSource> items(Fixture::items({2}));
        ReportDataSources sources;
        sources.add(items.get());
        ReportTemplate t = blank(QStringLiteral("Overview.fr3"));
        t.bands = {band(BandKind::MasterData, QStringLiteral("MasterData1"), 10,
                        {Fixture::text(QStringLiteral("Memo1"), 0, 0, 190, 6, text)},
                        dataset.isEmpty() ? QStringLiteral("Items") : dataset)};
        PreparedReport pages;
        QString error;
        QVERIFY(!ReportEngine(t, sources).build(&pages, &error));
        QVERIFY2(error.contains(message) && error.contains(QStringLiteral("Overview.fr3")), qPrintable(error));
        // A failed build must leave no pages.
        QVERIFY(pages.pages.isEmpty());
    }

    void bandOrderErrors()
    {
        ReportTemplate t = blank();
        // A group footer with no group header is a band order that does not build; the error must
        // name the band.
        t.bands = {band(BandKind::GroupFooter, QStringLiteral("Lonely"), 10)};
        ReportDataSources none;
        PreparedReport pages;
        QString error;
        QVERIFY(!ReportEngine(t, none).build(&pages, &error));
        QVERIFY(error.contains(QStringLiteral("Lonely")));
    }
};

QTEST_MAIN(TestReportTemplate)
#include "tst_reporttemplate.moc"
