// The grid pop-up menu of the document windows: the export steps (dialog,
// name clean-up, every record, the open question), layouts, expand/collapse.

#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/maingridpopup.h"
#include "platform/widgets/exportfilesteps.h"
#include "platform/widgets/scriptedprompter.h"
#include "common/tablemodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Replaces the export file dialogs for as long as it lives. The constructor installs it as the
// current one and the destructor removes it. Each save request is recorded, and each request
// returns the preset answer. An empty answer acts as a cancelled dialog.
class RecordingChooser : public ExportFileDialogs {
public:
    RecordingChooser() { setCurrent(this); }
    ~RecordingChooser() override { setCurrent(nullptr); }
    // Called from init() because the object lives across every test.
    void reset() { answer.clear(); asked.clear(); opened.clear(); }
    QString answer;                 // what the dialog returns ("" = cancelled)
    QStringList asked;              // folder|proposed|filter|suffix
    QStringList opened;
    QString saveFileName(QWidget *, const QString &folder, const QString &proposed, const QString &filter,
                           const QString &suffix) override
    {
        // Each dialog call adds one entry whose fields are joined by '|', so exportSteps can
        // compare the whole request as one string.
        asked.append(QStringList{ folder, proposed, filter, suffix }.join(u'|'));
        return answer;
    }
    // Files are recorded instead of being opened, so the test can check which file the popup asked
    // to open.
    void openFile(const QString &path) override { opened.append(path); }
};

// Six lines alternating "Ζυγά" and "Μονά", with amounts 0, 1.5, ... 7.5.
TableModel *sixLinesOddAndEven(QObject *parent)
{
    // Even indexes become "Ζυγά" and odd ones "Μονά", giving two groups of three records. The
    // amount is i × 1.5, so 0, 1.5, … 7.5.
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({ i % 2 ? QStringLiteral("Μονά") : QStringLiteral("Ζυγά"), QStringLiteral("Γραμμή %1").arg(i), i * 1.5 });
    return new TableModel({ { QStringLiteral("kind"), QStringLiteral("Είδος") },
                                { QStringLiteral("descr"), QStringLiteral("Περιγραφή") },
                                { QStringLiteral("amount"), QStringLiteral("Ποσό"), QStringLiteral("0,.00") } },
                              rows, parent);
}

} // namespace

class TestMainGridPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds the folder tree that setFolders receives. Exports start in program/usr, saved layouts
    // go under Set/user and shipped layouts under Set/Default.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("program/usr")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("program/Set/user")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("program/Set/Default")));
    }
    void init()
    {
        // Each test gets a fresh grid and popup, so expanded groups and hidden columns do not
        // carry over between tests.
        m_grid = std::make_unique<DataGrid>();
        // The level is named "Popup", and the layout tests expect the layout file S_Popup.ini.
        m_view = m_grid->addLevel(QStringLiteral("Popup"), QString(), sixLinesOddAndEven(m_grid.get()));
        m_view->setGroupedFields({ QStringLiteral("kind") });
        m_popup = std::make_unique<MainGridPopup>();
        // The main grid is fetched through a callback, which noMainGridDoesNothing later replaces
        // with one that returns nullptr.
        m_popup->setMainGrid([this] { return m_grid.get(); });
        m_popup->setFolders(m_dir.filePath(QStringLiteral("program")), m_dir.filePath(QStringLiteral("program/Set/user")),
                            m_dir.filePath(QStringLiteral("program/Set/Default")));
        m_chooser.reset();
    }

    void menuItems();
    void exportFileName_data();
    void exportFileName();
    void exportSteps_data();
    void exportSteps();
    void cancelledDialogWritesNothing();
    void unwritableFileShowsError();
    void exportHasEveryGroupExpanded();
    void noMainGridDoesNothing();
    void layoutItems();
    void expandAndCollapse();

private:
    // Shared by every test and removed when the test object is destroyed. Tests that depend on
    // particular files delete them first.
    QTemporaryDir m_dir;
    // A member, so the override stays current for the whole run.
    RecordingChooser m_chooser;
    std::unique_ptr<DataGrid> m_grid;
    // Returned by addLevel and replaced in each init().
    GridTableView *m_view = nullptr;
    std::unique_ptr<MainGridPopup> m_popup;
};

void TestMainGridPopup::menuItems()
{
    QStringList items;
    // Separators are written as "-", and other actions as objectName=text.
    for (QAction *a : m_popup->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->objectName() + u'=' + a->text());
    QCOMPARE(items, QStringList({ QStringLiteral("Mnu_Grid_ExpandAll=Επέκταση όλων"),
                                  QStringLiteral("Mnu_Grid_CollapseAll=Σύμπτηξη"), QStringLiteral("-"),
                                  QStringLiteral("Mnu_Grid_ExportTo=Export to ->"), QStringLiteral("-"),
                                  QStringLiteral("MnuSaveLayout=Αποθήκευση τρόπου εμφάνισης"),
                                  QStringLiteral("MnuRestoreLayout=Ανάκτηση τρόπου εμφάνισης"), QStringLiteral("-"),
                                  QStringLiteral("MnuFixDefaultLayout=Προεπιλεγμένη εμφάνιση") }));
    QStringList sub;
    for (QAction *a : m_popup->findChild<QAction *>(QStringLiteral("Mnu_Grid_ExportTo"))->menu()->actions())
        sub.append(a->objectName() + u'=' + a->text());
    QCOMPARE(sub, QStringList({ QStringLiteral("Mnu_Grid_ExportToXls=Excel file"), QStringLiteral("Mnu_Grid_ExportToXml=Xml"),
                                QStringLiteral("Mnu_Grid_ExportToHtml=Html") }));
}

void TestMainGridPopup::exportFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("written");
    // Format 1 writes .xls, 2 writes .xml and 3 writes .html, as the expected names show.
    QTest::newRow("percent") << "/tmp/out/50%.xls" << 1 << "/tmp/out/50_.xls";
    QTest::newRow("star and greater") << "/tmp/out/a*b>c.xml" << 2 << "/tmp/out/a_b_c.xml";
    QTest::newRow("other format's extension") << "/tmp/out/Πελάτες.txt" << 1 << "/tmp/out/Πελάτες.xls";
    QTest::newRow("no extension") << "/tmp/out/report" << 3 << "/tmp/out/report.html";
    // Only the last suffix is replaced, so "a.b" keeps its inner dot.
    QTest::newRow("two dots") << "/tmp/out/a.b.xls" << 2 << "/tmp/out/a.b.xml";
    // '%', '*' and '>' become '_' only in the file name part. The folders are left as chosen.
    QTest::newRow("folders keep their characters") << "/tmp/50%/x%.html" << 3 << "/tmp/50%/x_.html";
}

void TestMainGridPopup::exportFileName()
{
    QFETCH(QString, chosen);
    QFETCH(int, format);
    QFETCH(QString, written);
    // A static function that runs the clean-up without any dialog.
    QCOMPARE(MainGridPopup::exportFileName(chosen, MainGridPopup::ExportFormat(format)), written);
}

void TestMainGridPopup::exportSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("writtenName");
    QTest::addColumn<QString>("filter");
    // The button the scripted prompter returns to the "open the file?" question.
    QTest::addColumn<int>("answer");
    QTest::newRow("xls, percent, open") << "Mnu_Grid_ExportToXls" << "τιμές 10%.txt" << "τιμές 10_.xls" << "*.xls" << int(QMessageBox::Ok);
    QTest::newRow("xml, do not open") << "Mnu_Grid_ExportToXml" << "λίστα.xml" << "λίστα.xml" << "*.xml" << int(QMessageBox::Cancel);
    QTest::newRow("html") << "Mnu_Grid_ExportToHtml" << "σελίδα" << "σελίδα.html" << "*.html" << int(QMessageBox::Ok);
}

void TestMainGridPopup::exportSteps()
{
    QFETCH(QString, action);
    QFETCH(QString, chosenName);
    QFETCH(QString, writtenName);
    QFETCH(QString, filter);
    QFETCH(int, answer);
    const QString usr = m_dir.filePath(QStringLiteral("program/usr"));
    m_chooser.answer = usr + u'/' + chosenName;
    // Returns its queued answers to questions and records every message it is asked to show.
    ScriptedPrompter prompter;
    prompter.answers = { QMessageBox::StandardButton(answer) };
    m_popup->findChild<QAction *>(action)->trigger();

    const QString written = usr + u'/' + writtenName;
    // The dialog opens in program/usr and proposes "_MyFile_". The last field is the suffix, which
    // is the filter without its leading "*.".
    QCOMPARE(m_chooser.asked, QStringList{ usr + QStringLiteral("|_MyFile_|") + filter + u'|' + filter.mid(2) });
    QVERIFY(QFile::exists(written));
    QCOMPARE(prompter.messages.size(), 1);
    // The question and the written path are separated by "\r\n".
    QCOMPARE(prompter.messages.first().text, QStringLiteral("θέλεις να ανοίξω το αρχείο ?\r\n") + written);
    QCOMPARE(prompter.messages.first().icon, Prompter::Icon::Question);
    QCOMPARE(prompter.messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The file is opened only when the answer is Ok.
    QCOMPARE(m_chooser.opened, answer == QMessageBox::Ok ? QStringList{ written } : QStringList());
}

void TestMainGridPopup::cancelledDialogWritesNothing()
{
    ScriptedPrompter prompter;
    const QStringList before = QDir(m_dir.filePath(QStringLiteral("program/usr"))).entryList(QDir::Files);
    // The chooser's answer is empty after init(), which acts as a cancelled dialog. Export then
    // returns an empty path, shows no message and writes no file.
    QCOMPARE(m_popup->exportGrid(MainGridPopup::Xls), QString());
    QCOMPARE(m_chooser.asked.size(), 1);
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("program/usr"))).entryList(QDir::Files), before);
}

void TestMainGridPopup::unwritableFileShowsError()
{
    ScriptedPrompter prompter;
    // The folder does not exist, so writing fails.
    m_chooser.answer = m_dir.filePath(QStringLiteral("program/no/such/folder/x.xls"));
    QCOMPARE(m_popup->exportGrid(MainGridPopup::Xls), QString());
    // One critical message is shown, it names the file, and nothing is opened.
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().icon, Prompter::Icon::Critical);
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("x.xls")));
    QVERIFY(m_chooser.opened.isEmpty());
}

void TestMainGridPopup::exportHasEveryGroupExpanded()
{
    // Collapsed first, to show that the export still contains every record.
    m_view->collapseAll();
    ScriptedPrompter prompter;
    prompter.answers = { QMessageBox::Cancel };
    m_chooser.answer = m_dir.filePath(QStringLiteral("program/usr/all.xml"));
    const QString path = m_popup->exportGrid(MainGridPopup::Xml);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList kinds;
    while (!xml.atEnd()) {
        // Each exported row is a "row" element, and its "kind" attribute tells data rows from
        // group rows.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"row")
            kinds.append(xml.attributes().value(QLatin1String("kind")).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // All six records and both groups are written, even though the view is collapsed.
    QCOMPARE(kinds.count(QStringLiteral("data")), 6);
    QCOMPARE(kinds.count(QStringLiteral("group")), 2);
    QVERIFY(m_view->expandedGroups().isEmpty());   // the view itself stays as it was
}

void TestMainGridPopup::noMainGridDoesNothing()
{
    ScriptedPrompter prompter;
    // Without a grid, every leaf action (skipping submenus and separators) must return without
    // asking for a file or showing a message.
    m_popup->setMainGrid([] { return nullptr; });
    for (QAction *a : m_popup->findChildren<QAction *>())
        if (!a->menu() && !a->isSeparator())
            a->trigger();
    QVERIFY(m_chooser.asked.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
}

void TestMainGridPopup::layoutItems()
{
    ScriptedPrompter prompter;
    const QString user = m_dir.filePath(QStringLiteral("program/Set/user/S_Popup.ini"));
    const QString shipped = m_dir.filePath(QStringLiteral("program/Set/Default/S_Popup.ini"));
    // m_dir is shared between tests, so files left by earlier runs are removed.
    QFile::remove(user);
    QFile::remove(shipped);

    m_view->setColumnVisible(1, false);
    // Saving writes only the user copy, with column 1 hidden.
    m_popup->findChild<QAction *>(QStringLiteral("MnuSaveLayout"))->trigger();
    QVERIFY(QFile::exists(user));
    QVERIFY(!QFile::exists(shipped));   // the default copy is never written
    m_view->setColumnVisible(1, true);
    // Restoring reads the user copy back and hides column 1 again.
    m_popup->findChild<QAction *>(QStringLiteral("MnuRestoreLayout"))->trigger();
    QVERIFY(!m_view->isColumnVisible(1));
    m_popup->findChild<QAction *>(QStringLiteral("MnuFixDefaultLayout"))->trigger();  // none shipped: nothing
    QVERIFY(!m_view->isColumnVisible(1));
    QVERIFY(prompter.messages.isEmpty());

    QFile damaged(shipped);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // A shipped file with no sections.
    damaged.write("garbage without sections\n");
    damaged.close();
    m_popup->findChild<QAction *>(QStringLiteral("MnuFixDefaultLayout"))->trigger();
    // The damaged default produces one message naming the file, and the view keeps its current
    // layout.
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("S_Popup.ini")));
    QVERIFY(!m_view->isColumnVisible(1));
}

void TestMainGridPopup::expandAndCollapse()
{
    m_popup->findChild<QAction *>(QStringLiteral("Mnu_Grid_ExpandAll"))->trigger();
    // Both groups, Ζυγά and Μονά, are expanded.
    QCOMPARE(m_view->expandedGroups().size(), 2);
    m_popup->findChild<QAction *>(QStringLiteral("Mnu_Grid_CollapseAll"))->trigger();
    QVERIFY(m_view->expandedGroups().isEmpty());
}

// The popup and the view are widgets, so a full application object is needed.
QTEST_MAIN(TestMainGridPopup)
#include "tst_maingridpopup.moc"
