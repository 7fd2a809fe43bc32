// Damaged or oversized files: every loader rejects them with a Greek message
// naming the line, and none hangs, runs out of memory or crashes. The fuzz
// cases mutate a valid file a few thousand times from a fixed seed, so that a
// failure repeats; each input has a generous limit (a hang, not a speed, is
// what fails).

#include "app/windowbounds.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/grid/gridtableview.h"
#include "platform/ini/profilefile.h"
#include "platform/pivot/engine/pivotlayoutfile.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportexpression.h"
#include "platform/report/templatefile.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <functional>

namespace {

// The limit applies to each input separately.
constexpr qint64 HangMs = 5000;   // per input; a sound run takes a few milliseconds

// Each call makes one to five edits (bounded's upper bound is exclusive). Each edit picks a
// position from 0 up to and including the size and applies one of four changes: insert a piece,
// remove 1 to 15 bytes, insert a stretch of up to 23 bytes repeated 1 to 59 times, or overwrite
// one byte with any value from 0 to 255.
QByteArray mutate(QByteArray s, QRandomGenerator &random)
{
    // The pieces are integer extremes, a number past 64 bits, 1e300, nan, key names and XML
    // fragments used in these files, section headers and a Greek letter.
    static const QList<QByteArray> pieces = {
        "=", "[", "]", "\n", "<", ">", "/>", "\"", " ", "-", "0", "9", "2147483647", "-2147483648",
        "1e300", "nan", "99999999999999999999", "Count=", "Index=", "Width=", "height=\"", "<Band ",
        "geometry=\"", "%", "Σ", "[View]\n", "[Field.a]\n",
    };
    const int steps = random.bounded(1, 6);
    for (int k = 0; k < steps; ++k) {
        const int at = s.isEmpty() ? 0 : random.bounded(int(s.size()) + 1);
        switch (random.bounded(4)) {
        case 0: s.insert(at, pieces.at(random.bounded(int(pieces.size())))); break;
        // A removal that runs past the end just cuts the data off at the end.
        case 1: s.remove(at, random.bounded(1, 16)); break;
        case 2: {   // repeat a stretch, for deep and long inputs
            // At the very end, mid() returns an empty stretch, so this edit then inserts nothing.
            const QByteArray piece = s.mid(at, random.bounded(1, 24));
            s.insert(at, piece.repeated(random.bounded(1, 60)));
            break;
        }
        default:
            // A position equal to the size is one past the last byte, so the overwrite is skipped
            // there.
            if (at < s.size())
                s[at] = char(random.bounded(256));
        }
    }
    return s;
}

// Runs load on the seed and on count mutations of it; none may take long.
void fuzz(const QByteArray &seed, int count, const std::function<void(const QByteArray &)> &load)
{
    // The fixed seed gives the same sequence of inputs on every run, so a failing input i can be
    // reproduced.
    QRandomGenerator random(20261213);
    QByteArray input = seed;
    // Input 0 is the unmodified seed; the remaining count - 1 inputs are mutations.
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        load(input);
        if (timer.elapsed() > HangMs)
            QFAIL(qPrintable(QStringLiteral("input %1 took %2 ms:\n%3").arg(i).arg(timer.elapsed())
                                 .arg(QString::fromUtf8(input.left(400)))));
        // Mostly from the seed, sometimes building on the last mutation.
        input = mutate(random.bounded(4) == 0 ? input.left(1 << 16) : seed, random);
    }
}

// Builds a valid template: a new template with one text object in band 1, written to XML. It then
// replaces the first occurrence of band 1's height attribute with bandHeight. For example, "-5"
// turns that attribute into height="-5".
QByteArray templateXml(const QString &bandHeight = QStringLiteral("20"))
{
    ReportTemplate t = ReportTemplate::newTemplate();
    t.name = QStringLiteral("Δοκιμή");
    ReportObject text;
    text.name = QStringLiteral("Memo1");
    text.geometry = QRectF(0, 0, 100, 6);
    // The bracketed parts are expressions, so building this template also evaluates page numbers
    // and arithmetic.
    text.text = QStringLiteral("Σελίδα [Page] από [TotalPages]: [1+2*(3-4)]");
    t.bands[1].objects.append(text);
    QByteArray xml = TemplateFile::toXml(t);
    const QByteArray from = QByteArray("height=\"") + QByteArray::number(t.bands[1].height) + '"';
    const QByteArray to = QByteArray("height=\"") + bandHeight.toUtf8() + '"';
    xml.replace(xml.indexOf(from), from.size(), to);
    return xml;
}

// A grid of three columns over a small model.
struct Grid {
    // Members are destroyed in reverse order of declaration, so the grid, which was given &model,
    // goes before the model.
    QStandardItemModel model{3, 3};
    DataGrid grid;
    GridTableView *view = nullptr;
    Grid()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("wID"), QStringLiteral("region"), QStringLiteral("amount")});
        // The level name matches "S_WorksView.ini" and the Level=WorksView lines in the test
        // files.
        view = grid.addLevel(QStringLiteral("WorksView"), QString(), &model);
    }
};

// Three fields with names only, matching the [Field.*] sections used by the pivot cases.
PivotLayout pivotLayout()
{
    PivotLayout layout;
    for (const char *name : {"bankDESCR", "MyMonth", "payAMMOUNT"}) {
        PivotFieldLayout f;
        f.name = QString::fromLatin1(name);
        layout.fields.append(f);
    }
    return layout;
}

// The file is truncated and rewritten; it is closed when the QFile goes out of scope, before the
// caller reads it. If it cannot be opened, qFatal ends the whole run.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    return path;
}

} // namespace

// One temporary directory serves every test, and each file in it is overwritten by name.
class TestLoaders : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // ---- Report templates ------------------------------------------------------

    void templateOutOfBounds_data()
    {
        // Each row pairs a damaged template with the expected start of the error: the line number
        // of the bad attribute in the XML that toXml writes. The negative band row expects a comma
        // after the number rather than a colon.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("line");
        QTest::newRow("band of 1e300 mm") << templateXml(QStringLiteral("1e300")) << QStringLiteral("γραμμή 6:");
        QTest::newRow("band of 1e7 mm") << templateXml(QStringLiteral("10000000")) << QStringLiteral("γραμμή 6:");
        QTest::newRow("negative band") << templateXml(QStringLiteral("-5")) << QStringLiteral("γραμμή 6,");
        QByteArray object = templateXml();
        // This relies on toXml writing the object's geometry exactly as "0 0 100 6"; otherwise
        // replace() changes nothing and the row carries no bad value.
        object.replace("geometry=\"0 0 100 6\"", "geometry=\"0 1e9 100 6\"");
        QTest::newRow("object far below the page") << object << QStringLiteral("γραμμή 7:");
        QByteArray pen = templateXml();
        // "0.2" and "10" are the values that newTemplate's defaults produce in the XML.
        pen.replace("penWidth=\"0.2\"", "penWidth=\"1e12\"");
        QTest::newRow("pen a mile wide") << pen << QStringLiteral("γραμμή 7:");
        QByteArray margin = templateXml();
        margin.replace("marginLeft=\"10\"", "marginLeft=\"-1e9\"");
        QTest::newRow("negative margin") << margin << QStringLiteral("γραμμή 3:");
    }
    void templateOutOfBounds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, line);
        ReportTemplate t;
        QString error;
        QVERIFY(!TemplateFile::fromXml(xml, &t, &error));
        // On a failure the message shows both the error and the whole XML.
        QVERIFY2(error.startsWith(line), qPrintable(error + QStringLiteral("\n") + QString::fromUtf8(xml)));
    }

    // A template made in memory (the designer) is checked by the engine too.
    void engineRefusesABandTallerThanThePage()
    {
        ReportTemplate t = ReportTemplate::newTemplate();
        // The band is set in memory, without going through the XML reader, so only build() can
        // reject it.
        t.bands[0].height = 1e7;
        ReportDataSources sources;
        PreparedReport pages;
        QString error;
        QVERIFY(!ReportEngine(t, sources).build(&pages, &error));
        QVERIFY2(error.contains(QStringLiteral("ξεπερνά το ύψος της σελίδας")), qPrintable(error));
    }

    void expressionDepthIsLimited_data()
    {
        QTest::addColumn<QString>("text");
        // Each row nests or chains 50 000 to 100 000 items. Parsing must stop with a limit message
        // rather than exhaust the stack.
        QTest::newRow("brackets") << QString(100000, QLatin1Char('(')) + QStringLiteral("1") + QString(100000, QLatin1Char(')'));
        QTest::newRow("signs") << QString(100000, QLatin1Char('-')) + QStringLiteral("1");
        QTest::newRow("long sum") << QStringLiteral("1+").repeated(100000) + QStringLiteral("1");
        QTest::newRow("nested functions") << QStringLiteral("SUM(").repeated(50000) + QStringLiteral("1")
                                               + QString(50000, QLatin1Char(')'));
    }
    void expressionDepthIsLimited()
    {
        QFETCH(QString, text);
        QString error;
        QVERIFY(!ReportExpr::parse(text, &error));
        QVERIFY2(error.contains(QStringLiteral("πάνω από")), qPrintable(error));
    }

    void fuzzTemplates()
    {
        ReportDataSources sources;
        // Templates that load are built against empty data sources; templates that are rejected
        // must come with a message.
        fuzz(templateXml(), 2000, [&](const QByteArray &xml) {
            ReportTemplate t;
            QString error;
            if (!TemplateFile::fromXml(xml, &t, &error)) {
                QVERIFY(!error.isEmpty());
                return;
            }
            PreparedReport pages;
            ReportEngine(t, sources).build(&pages, &error);
        });
    }

    // ---- Pivot layout files ----------------------------------------------------

    void pivotOutOfBounds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("filter count of int max")
            << QByteArray("[PivotGrid]\nShowRowTotals=False\n\n[Field.bankDESCR]\nArea=Row\nAreaIndex=0\n"
                          "FilterType=Excluded\nFilterCount=2147483647\nFilter0=a\n")
            << QStringLiteral("γραμμή 8 ");
        QTest::newRow("toggled count beyond the file")
            << QByteArray("[Field.MyMonth]\nToggledCount=5\nToggled0=x\n") << QStringLiteral("γραμμή 2 ");
        // Twenty digits exceed the largest 64-bit integer, which has 19.
        QTest::newRow("count past a long") << QByteArray("[Field.MyMonth]\nFilterCount=99999999999999999999\n")
                                           << QStringLiteral("γραμμή 2 ");
        QTest::newRow("width") << QByteArray("[Field.payAMMOUNT]\nArea=Data\nWidth=30000000\n")
                               << QStringLiteral("γραμμή 3 ");
        QTest::newRow("negative position") << QByteArray("[Field.payAMMOUNT]\nAreaIndex=-7\n")
                                           << QStringLiteral("γραμμή 2 ");
    }
    void pivotOutOfBounds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        const QString path = writeFile(m_dir, QStringLiteral("P_Pivot.ini"), file);
        PivotLayout layout = pivotLayout();
        const PivotLayout before = layout;
        QString error;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!PivotLayoutFile::restore(layout, path, &error));
        QVERIFY(timer.elapsed() < HangMs);
        // The error must name the line and also the file, in «» quotes.
        QVERIFY2(error.contains(line) && error.contains(QStringLiteral("«P_Pivot.ini»")), qPrintable(error));
        QCOMPARE(layout, before);
    }

    void fuzzPivotLayouts()
    {
        PivotLayout layout = pivotLayout();
        // The seed layout has a row field, a data field, a filter, a toggled value and a width, so
        // the saved file has entries for mutations to damage.
        layout.moveField(QStringLiteral("bankDESCR"), PivotArea::Row);
        layout.moveField(QStringLiteral("payAMMOUNT"), PivotArea::Data);
        layout.fields[0].filter = {PivotValueFilter::Exclude, {QStringLiteral("s:Εθνική"), QStringLiteral("s:%")}};
        layout.fields[1].toggledValues = {QStringLiteral("s:(01) Ιαν")};
        layout.fields[2].width = 120;
        const QString seedPath = m_dir.filePath(QStringLiteral("seed.ini"));
        QVERIFY(PivotLayoutFile::save(layout, seedPath));
        QFile seed(seedPath);
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QString path = m_dir.filePath(QStringLiteral("P_fuzz.ini"));
        // Each input is written to the same P_fuzz.ini and restored into a fresh layout; the
        // outcome is ignored, and only the time limit and crashes count.
        fuzz(seed.readAll(), 1500, [&](const QByteArray &content) {
            writeFile(m_dir, QStringLiteral("P_fuzz.ini"), content);
            PivotLayout read = pivotLayout();
            QString error;
            PivotLayoutFile::restore(read, path, &error);
        });
    }

    // ---- Grid layout files -----------------------------------------------------

    void gridOutOfBounds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("filter count of int max")
            << QByteArray("[View]\nLevel=WorksView\nFilterCount=2147483647\n") << QStringLiteral("γραμμή 3 ");
        QTest::newRow("expanded count beyond the file")
            << QByteArray("[View]\nExpandedCount=100000\nExpanded1=a\n") << QStringLiteral("γραμμή 2 ");
        QTest::newRow("column width")
            << QByteArray("[View]\nLevel=WorksView\n\n[Column.region]\nIndex=1\nWidth=30000\n") << QStringLiteral("γραμμή 6 ");
        QTest::newRow("column position")
            << QByteArray("[View]\n[Column.amount]\nIndex=2147483647\n") << QStringLiteral("γραμμή 3 ");
        QTest::newRow("sort level") << QByteArray("[View]\n[Column.amount]\nSortIndex=-2\n") << QStringLiteral("γραμμή 3 ");
    }
    void gridOutOfBounds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        Grid g;
        // A width set before the restore must still be 90 afterwards, showing that nothing from a
        // refused file was applied.
        g.view->setColumnWidth(1, 90);
        const QString path = writeFile(m_dir, QStringLiteral("S_WorksView.ini"), file);
        QString error;
        // The restore looks in the directory for S_<level>.ini, here S_WorksView.ini.
        QCOMPARE(GridLayoutFile::RestoreDefaultGridLayout(&g.grid, m_dir.path(), &error),
                 GridLayoutFile::Restored::Unreadable);
        QVERIFY2(error.contains(line) && error.contains(QStringLiteral("«S_WorksView.ini»")), qPrintable(error));
        QCOMPARE(g.view->columnWidth(1), 90);   // nothing changed
        QVERIFY(g.view->filter().isEmpty());
    }

    void fuzzGridLayouts()
    {
        Grid g;
        // Column order, width, grouping and sort are all set away from their defaults, so the
        // saved file contains each of those entries.
        g.view->setColumnOrder({2, 0, 1});
        g.view->setColumnWidth(1, 140);
        g.view->setGroupedFields({QStringLiteral("region")});
        g.view->sortBy(2, Qt::DescendingOrder);
        const QString path = m_dir.filePath(QStringLiteral("S_WorksView.ini"));
        // The layout is saved into m_dir as S_WorksView.ini, which is then read back as the seed
        // and overwritten by every mutation.
        QVERIFY(GridLayoutFile::SaveGridLayout(&g.grid, m_dir.path()));
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QByteArray content = seed.readAll();
        seed.close();
        fuzz(content, 1500, [&](const QByteArray &mutated) {
            writeFile(m_dir, QStringLiteral("S_WorksView.ini"), mutated);
            // A fresh grid for each input keeps a layout applied from one input from carrying into
            // the next.
            Grid other;
            QString error;
            GridLayoutFile::RestoreDefaultGridLayout(&other.grid, m_dir.path(), &error);
        });
    }

    // ---- Settings files ----------------------------------------------------------

    // Reading compares each key with the ones before it no more: a file of
    // 100 000 keys loads at once, and lines are known for messages.
    void largeSettingsFileLoadsInOnePass()
    {
        QByteArray text = "[OLEDB]\n";
        for (int i = 0; i < 100000; ++i)
            text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        text += "[onstart]\nsaveparamsonexit_checked=False\n";
        const QString path = writeFile(m_dir, QStringLiteral("Connect.ini"), text);
        QElapsedTimer timer;
        timer.start();
        const ProfileFile file(path);
        QVERIFY(timer.elapsed() < HangMs);
        QCOMPARE(file.keys(QStringLiteral("OLEDB")).size(), 100000);
        // Section and key names match regardless of case: "oledb" and "KEY99999" find Key99999 in
        // [OLEDB].
        QCOMPARE(file.readString(QStringLiteral("oledb"), QStringLiteral("KEY99999")), QStringLiteral("99999"));
        QCOMPARE(file.lineOf(QStringLiteral("OLEDB"), QStringLiteral("Key99999")), 100001);
        QCOMPARE(file.lineOf(QStringLiteral("OnStart")), 100002);
        // The stored "False" wins over the default of true.
        QVERIFY(!file.readBool(QStringLiteral("OnStart"), QStringLiteral("SaveParamsOnExit_Checked"), true));
    }

    void fuzzSettingsFiles()
    {
        // The seed mixes sections and keys typical of Connect.ini, including an empty value and a
        // format string containing ';' and '#'.
        const QByteArray seed = "[OLEDB]\nProvider_Text=Microsoft.Jet.OLEDB.4.0\nDataSource_Text=\nTimeOut_Text=120\n"
                                "\n[FormState]\nTop=120\nLeft=394\nHeight=482\nWidth=829\n"
                                "\n[OnStart]\nLoadStyle_Checked=True\nFormat_Float_Text=0,.00;(-0,.00);#,.##\n";
        const QString path = m_dir.filePath(QStringLiteral("fuzz.ini"));
        fuzz(seed, 2000, [&](const QByteArray &content) {
            writeFile(m_dir, QStringLiteral("fuzz.ini"), content);
            ProfileFile file(path);
            for (const QString &section : file.sections())
                for (const QString &key : file.keys(section))
                    QVERIFY(file.lineOf(section, key) > 0);
            // Whatever damage the load found, a write, a removal and a read-back must still work.
            // Top is written as "1" and read back as 1 through lower- and upper-case names.
            file.writeString(QStringLiteral("FormState"), QStringLiteral("Top"), QStringLiteral("1"));
            file.removeKey(QStringLiteral("OLEDB"), QStringLiteral("TimeOut_Text"));
            QVERIFY(!file.hasKey(QStringLiteral("OLEDB"), QStringLiteral("TimeOut_Text")));
            QCOMPARE(file.readInteger(QStringLiteral("formstate"), QStringLiteral("TOP"), 0), 1);
        });
    }

    // ---- Window geometry -------------------------------------------------------

    void windowGeometryStaysOnScreen_data()
    {
        // The values are 64-bit, so INT_MAX and INT_MIN can be passed. The screen is 1920 by 1040.
        QTest::addColumn<QList<qint64>>("saved");   // left, top, width, height
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1920, 1040);
        QTest::newRow("fits") << QList<qint64>{394, 120, 829, 482} << QRect(394, 120, 829, 482);
        QTest::newRow("30000 by 30000") << QList<qint64>{0, 0, 30000, 30000} << screen;
        // The window keeps its 800 width and moves left to 1920 - 800 = 1120.
        QTest::newRow("off to the right") << QList<qint64>{5000, 100, 800, 600} << QRect(1120, 100, 800, 600);
        QTest::newRow("above and left") << QList<qint64>{-900, -50, 800, 600} << QRect(0, 0, 800, 600);
        QTest::newRow("extremes") << QList<qint64>{INT_MAX, INT_MIN, INT_MAX, INT_MAX} << QRect(0, 0, 1920, 1040);
        // A width of 0 and a height of -5 both become 1.
        QTest::newRow("no size") << QList<qint64>{10, 10, 0, -5} << QRect(10, 10, 1, 1);
    }
    void windowGeometryStaysOnScreen()
    {
        QFETCH(QList<qint64>, saved);
        QFETCH(QRect, fitted);
        QCOMPARE(fitOnScreen(saved[0], saved[1], saved[2], saved[3], QRect(0, 0, 1920, 1040)), fitted);
    }
};

QTEST_MAIN(TestLoaders)
#include "tst_loaders.moc"
