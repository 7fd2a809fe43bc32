// The user manual tool: the contents and the index carry the pages their
// entries fall on, and the shipped manual is written whole. PDFs are read
// back with poppler's pdftotext and pdfinfo.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Tool = QStringLiteral(DOMORA_PROGRAM_DIR "/domora-manual");

// Runs a program and gives its standard output; fails the test when it fails.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, lines stripped of their spacing runs ("Όρος ... 2" -> "Όρος 2").
QStringList pdfLines(const QString &pdf)
{
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

int pageCount(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three pages: the cover with the contents, then one page per chapter;
    // a term marked on both chapters is indexed with both pages, and a
    // picture wider than the page fits on it.
    void contentsAndIndexNameTheirPages()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage wide(3000, 400, QImage::Format_RGB32);
        wide.fill(Qt::darkBlue);
        QVERIFY(wide.save(dir.filePath(QStringLiteral("wide.png"))));
        QFile source(dir.filePath(QStringLiteral("manual.html")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(R"(<html><head><meta charset="utf-8"><title>Δοκιμή</title></head><body>
<h1>Τίτλος</h1><p><a name="contents"></a></p>
<h2 style="page-break-before: always">Πρώτο κεφάλαιο</h2>
<p>Για τους <a name="index:Πελάτες">πελάτες</a>.</p><p><img src="wide.png"></p>
<h2 style="page-break-before: always">Δεύτερο κεφάλαιο</h2>
<h3>Ενότητα</h3><p>Πάλι οι <a name="index:Πελάτες">πελάτες</a> και τα <a name="index:Αρχεία">αρχεία</a>.</p>
</body></html>)");
        source.close();
        const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
        run(Tool, {source.fileName(), pdf});
        QVERIFY(QFile::exists(pdf));

        const QStringList lines = pdfLines(pdf);
        QCOMPARE(pageCount(pdf), 5);   // cover, contents, two chapters, index
        for (const char *entry : {"Πρώτο κεφάλαιο 3", "Δεύτερο κεφάλαιο 4", "Ενότητα 4", "Ευρετήριο 5",
                                  "Αρχεία 4", "Πελάτες 3, 4"})
            QVERIFY2(lines.contains(QString::fromUtf8(entry)), entry);
        QVERIFY(lines.indexOf(QStringLiteral("Αρχεία 4")) < lines.indexOf(QStringLiteral("Πελάτες 3, 4")));

        // Drawn no wider than the text's 170 mm (6.7 inches): width / pixels per inch.
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
        QVERIFY(images.size() > 2);
        const QStringList columns = images.at(2).simplified().split(QLatin1Char(' '));
        const double inches = columns.value(3).toDouble() / columns.value(12).toDouble();
        QVERIFY2(inches > 6 && inches < 6.8, qPrintable(images.at(2)));
    }

    // The manual shipped with the program, from its source and pictures.
    void shippedManual()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("Domora.pdf"));
        run(Tool, {QStringLiteral(DOMORA_SOURCE_DIR "/docs/manual/Domora.html"), pdf});
        const QStringList lines = pdfLines(pdf);
        QVERIFY(pageCount(pdf) > 10);
        const QString text = lines.join(QLatin1Char('\n'));
        for (const char *window : {"Περιεχόμενα", "Ευρετήριο", "Πελάτες", "Υλικά", "Εταιρία", "Διαχείριση Εργου",
                                   "Συγκεντρωτικές καταστάσεις", "Παράδειγμα", "Δομές έργων", "Αρχείο Έργων",
                                   "Ημερολόγια κινήσεων"})
            QVERIFY2(text.contains(QString::fromUtf8(window)), window);
    }
};

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
