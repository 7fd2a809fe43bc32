// The workspace's overview tab and work card over the demo firm, in the real
// main window: the four report buttons with their eight items, a report
// shown in the embedded pane, the pane emptied when another project opens,
// "Design" of the pane only for the super-user, the work card's design open
// to every user.

#include "../data/testdatabase.h"
#include "../report/scriptedui.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "platform/ini/profilefile.h"
#include "platform/report/reportpreview.h"
#include "reports/chargereports.h"
#include "reports/ufrmrpt.h"
#include "tools/domora-dbinit/demodata.h"
#include "workspace/overviewreportpane.h"
#include "workspace/overviewreports.h"
#include "workspace/uformmanagement.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestOverviewTab : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TXDM> xdm;
    std::unique_ptr<TRPT> rpt;
    int designerCalls = 0;

    TFormManagement *openWorkspace(bool superUser)
    {
        main->mutableContext().IsSuperUser = superUser;
        main->openDocumentWindow(QStringLiteral("ActionProjectManagement"));
        return main->findChild<TFormManagement *>();
    }

    // The project dialog's answer, as its confirmation leaves SelectProject.
    void chooseProject(TFormManagement *window, int prjID)
    {
        Dataset *selection = xdm->datasets().dataset(QStringLiteral("SelectProject"));
        if (!selection->isOpen())
            selection->open();
        QVERIFY(selection->moveTo(selection->locate(QStringLiteral("prjID"), prjID)));
        window->ProjectChosen(true);
        QCOMPARE(window->CurrentPrjID, prjID);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        registerWorkspaceWindows();
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QDir root(dir->path());
        root.mkpath(QStringLiteral("Set/Default"));
        root.mkpath(QStringLiteral("Data"));
        root.mkpath(QStringLiteral("Rpt"));
        {
            auto db = TestDatabase::create(root.filePath(QStringLiteral("Data/DomoraData.mdb")));
            db->beginTransaction();
            DemoData::fillDemoFirm(*db);
            db->commit();
        }
        const QDir shipped(QStringLiteral(DOMORA_SOURCE_DIR "/resources/Rpt"));
        for (const QString &file : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(file), root.filePath(QStringLiteral("Rpt/") + file)));
        ProfileFile::writeValue(root.filePath(QStringLiteral("Connect.ini")), QStringLiteral("OLEDB"),
                                QStringLiteral("TimeOut_Text"), QStringLiteral("1"));
        main = std::make_unique<TFormMain>(dir->path(), QStringLiteral("PC"), QStringLiteral("anna"));
        xdm = std::make_unique<TXDM>(main->context().SettingsPath, main->context().DefaultDataSource);
        main->setDataModule(xdm.get());
        rpt = std::make_unique<TRPT>(xdm->datasets(), main->context().ReportFolder);
        designerCalls = 0;
        rpt->setDesigner([this](Report &, QWidget *) {
            ++designerCalls;
            return false;
        });
        main->setReportModule(rpt.get());
        main->resize(1100, 750);
        main->show();
    }

    void cleanup()
    {
        main.reset();
        rpt.reset();
        xdm.reset();
        dir.reset();
    }

    // The four buttons, each with its two items carrying the tags 0..7, and
    // the pane's "Design" enabled exactly in super-user mode while the work
    // card's design is open to every user.
    void commands_data()
    {
        QTest::addColumn<bool>("superUser");
        QTest::newRow("user") << false;
        QTest::newRow("super-user") << true;
    }

    void commands()
    {
        QFETCH(bool, superUser);
        TFormManagement *window = openWorkspace(superUser);
        QVERIFY(window);
        auto *reports = window->findChild<OverviewReports *>();
        QVERIFY(reports);
        const QStringList captions = {"Έργου", "Χρέωση υλικών", "Χρέωση Εργασιών", "Αναλυτική Χρέωση"};
        QStringList items;
        for (int b = 0; b < 4; ++b) {
            QToolButton *button = reports->menuButton(b);
            QCOMPARE(button->text(), captions.at(b));
            for (QAction *item : button->menu()->actions())
                items << QStringLiteral("%1=%2").arg(item->text()).arg(item->data().toInt());
        }
        QCOMPARE(items.join(QLatin1Char(';')),
                 QStringLiteral("Ανάλυση έργου=0;Για τον πελάτη=1;Με έκπτωση=2;Χωρίς έκπτωση=3;Με έκπτωση=4;"
                                "Χωρίς έκπτωση=5;Συγκεντρωτική=6;Ανά διαμέρισμα=7"));
        QVERIFY(!reports->MyPreview->isEnabled());
        QCOMPARE(reports->PreviewPrint->isEnabled(), true);
        QCOMPARE(reports->PreviewDesign->isEnabled(), superUser);
        QVERIFY(reports->DeltioDesign->isEnabled());
        QCOMPARE(window->PrintWorkCard->menu()->actions(), QList<QAction *>{reports->DeltioDesign});

        chooseProject(window, 1);
        ScriptedUi ui;
        reports->DeltioDesign->trigger();
        QCOMPARE(designerCalls, 1);

        // Design from the pane is the super-user's only.
        reports->menuButton(2)->menu()->actions().first()->trigger();
        QVERIFY(reports->MyPreview->isEnabled());
        reports->PreviewDesign->trigger();
        QCOMPARE(designerCalls, superUser ? 2 : 1);
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.join(QLatin1Char('\n'))));
    }

    // An item shows its report in the pane for the open project; opening
    // another project empties the pane.
    void reportInThePaneUntilAnotherProject()
    {
        TFormManagement *window = openWorkspace(false);
        auto *reports = window->findChild<OverviewReports *>();
        chooseProject(window, 1);
        QVERIFY(window->overviewPane()->isEnabled());

        ScriptedUi ui;
        reports->menuButton(3)->menu()->actions().at(1)->trigger();   // "Ανά διαμέρισμα"
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.join(QLatin1Char('\n'))));
        QVERIFY(reports->MyPreview->isEnabled());
        QVERIFY(reports->MyPreview->pageCount() > 0);
        QCOMPARE(reports->reports()->currentOverviewTemplate(), QStringLiteral("DebitAnalysisAppart.fr3"));

        chooseProject(window, 2);
        QCOMPARE(reports->MyPreview->pageCount(), 0);
        QVERIFY(!reports->MyPreview->isEnabled());
        QCOMPARE(reports->reports()->preparedProject(), -1);
    }
};

QTEST_MAIN(TestOverviewTab)
#include "tst_overviewtab.moc"
