// The report object as windows use it (template look-up, load, prepare,
// preview window) and the preview pane's commands, on real widgets.
#include "reportfixtures.h"
#include "scriptedui.h"

#include "platform/report/report.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/templatefile.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace Fixture;

namespace {

// A grouped list with page numbers. With the shared 30/30/20 items it gives three pages, and three
// groups for the outline.
ReportTemplate listTemplate()
{
    ReportTemplate t = blank(QStringLiteral("Λίστα"));
    ReportBand group = band(BandKind::GroupHeader, QStringLiteral("G"), 8,
                            {text(QStringLiteral("GN"), 0, 0, 100, 6, QStringLiteral("Ομάδα [Items.Group]"))});
    group.condition = QStringLiteral("Items.Group");
    t.bands = {band(BandKind::PageHeader, QStringLiteral("H"), 10,
                    {text(QStringLiteral("T"), 0, 0, 190, 6, QStringLiteral("Σελίδα [Page] από [TotalPages]"))}),
               group,
               band(BandKind::MasterData, QStringLiteral("D"), 8,
                    {text(QStringLiteral("X"), 0, 0, 190, 6, QStringLiteral("[Items.Descr]"))}, QStringLiteral("Items"))};
    return t;
}

// Runs check() on the modal dialog that the next exec() opens, then closes it.
void onNextDialog(const std::function<void(QDialog *)> &check)
{
    // A zero-delay timer fires only once an event loop runs, which happens inside the dialog's
    // exec(). It must therefore be armed before the call that opens the dialog.
    QTimer::singleShot(0, [check] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        check(dialog);
        // Rejecting makes exec() return so the test can go on.
        dialog->reject();
    });
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        // 80 rows in groups of 30, 30 and 20, shared by every test. m_items owns them, and each
        // Report gets them by raw pointer.
        m_items.reset(items({30, 30, 20}));
    }

    void missingTemplateMessage()
    {
        // ScriptedUi records each message and gives the answers set in its fields in place of a
        // user. A fresh one per test means messages starts empty.
        ScriptedUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Deltio.fr3"));
        // The check itself posts the message with the full path before returning false.
        QVERIFY(!Report::templateExists(path));
        QCOMPARE(ui.messages, QStringList{QStringLiteral(" H φόρμα εκτύπωσης :") + path + QStringLiteral("\r\n")
                                          + QStringLiteral("ΔΕΝ ΒΡΕΘΗΚΕ - Η ΔΙΑΔΙΚΑΣΙΑ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΟΛΟΚΛΗΡΩΘΕΙ !!!")});
        QCOMPARE(ui.messages.first().at(1), QLatin1Char('H'));   // the Latin letter, as the firm's text has it

        // Once the file exists, the check passes without a message, so the count stays at 1.
        QVERIFY(TemplateFile::save(path, listTemplate(), nullptr));
        QVERIFY(Report::templateExists(path));
        QCOMPARE(ui.messages.size(), 1);
    }

    void loadPrepareAndPreview()
    {
        ScriptedUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ThisProject.fr3"));
        QVERIFY(TemplateFile::save(path, listTemplate(), nullptr));
        Report report;
        report.dataSources().add(m_items.get());
        QVERIFY(report.loadFromFile(path));
        // The name set here becomes the preview window title checked in the callback.
        report.setName(QStringLiteral("Στοιχεία Εργου"));
        QVERIFY(report.prepare());
        QCOMPARE(report.prepared().pages.size(), 3);

        // Armed before showPreview(), which blocks in the dialog until the callback rejects it.
        onNextDialog([](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Στοιχεία Εργου"));
            QVERIFY(!d->isMaximized());
            auto *preview = d->findChild<ReportPreview *>();
            QVERIFY(preview);
            QCOMPARE(preview->pageCount(), 3);
            QCOMPARE(preview->pageView()->zoom(), 1.0);
            // The outline lists the groups, collapsed.
            auto *outline = preview->findChild<QTreeWidget *>();
            // One top-level item per group value, in print order.
            QCOMPARE(outline->topLevelItemCount(), 3);
            QCOMPARE(outline->topLevelItem(1)->text(0), QStringLiteral("Β"));
        });
        report.showPreview();
        QVERIFY(ui.messages.isEmpty());
    }

    void failuresAreShownAndKeepThePages()
    {
        ScriptedUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Overview.fr3"));
        Report report;
        report.dataSources().add(m_items.get());
        report.setTemplate(listTemplate());
        QVERIFY(report.prepare());
        // Kept to show that each failed step below leaves the prepared pages as they were.
        const QString before = report.prepared().dump();

        // A template naming a dataset nobody gave it does not build.
        ReportTemplate broken = listTemplate();
        // bands[2] is the master band D. MY_DEBIT is not among the report's sources.
        broken.bands[2].dataset = QStringLiteral("MY_DEBIT");
        report.setTemplate(broken);
        QVERIFY(!report.prepare());
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages.last().contains(QStringLiteral("MY_DEBIT")));
        QCOMPARE(report.prepared().dump(), before);

        // A damaged file is reported, not loaded.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Truncated XML with a non-numeric height. loadFromFile must fail and post a second
        // message naming the file.
        f.write("<DomoraReport version=\"1\"><Band kind=\"MasterData\" height=\"x\"");
        f.close();
        QVERIFY(!report.loadFromFile(path));
        QCOMPARE(ui.messages.size(), 2);
        QVERIFY(ui.messages.last().contains(path));
    }

    void navigationZoomAndFind()
    {
        ScriptedUi ui;
        Report report;
        report.dataSources().add(m_items.get());
        report.setTemplate(listTemplate());
        QVERIFY(report.prepare());
        ReportPreview preview;
        preview.resize(800, 600);
        preview.setReport(report.prepared());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        ReportPageView *view = preview.pageView();
        QCOMPARE(view->currentPage(), 0);
        view->goToPage(2);
        QCOMPARE(view->currentPage(), 2);
        // A page past the end is ignored, and the view stays on page 2.
        view->goToPage(99);
        QCOMPARE(view->currentPage(), 2);
        view->goToPage(1);

        // Scroll range at 100%. Doubling the zoom must stretch it by more than half.
        const int range = view->verticalScrollBar()->maximum();
        preview.setZoomPercent(200);
        QVERIFY(view->verticalScrollBar()->maximum() > range * 3 / 2);
        QCOMPARE(view->currentPage(), 1);   // zoom keeps the page in view

        // The query is lower case while the printed text begins "Εργασία", so the search ignores
        // case.
        QVERIFY(preview.find(QStringLiteral("εργασία 75")));
        QCOMPARE(view->currentPage(), 2);
        QVERIFY(preview.find(QStringLiteral("Εργασία 1")));   // first match, from the start
        QCOMPARE(view->currentPage(), 0);
        QVERIFY(preview.find(QStringLiteral("Εργασία 1")));   // then the next: "Εργασία 10"
        QVERIFY(ui.messages.isEmpty());
        // A miss returns false and posts one message that quotes the searched text.
        QVERIFY(!preview.find(QStringLiteral("δεν υπάρχει")));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages.first().contains(QStringLiteral("δεν υπάρχει")));
    }

    void printExportSaveOpenAndPageSetup()
    {
        ScriptedUi ui;
        QTemporaryDir dir;
        Report report;
        report.dataSources().add(m_items.get());
        report.setTemplate(listTemplate());
        report.setName(QStringLiteral("DebitWorks.fr3"));
        QVERIFY(report.prepare());
        ReportPreview preview;
        preview.setReport(report.prepared());

        // Cancelled dialogs do nothing.
        QVERIFY(!preview.print());
        QVERIFY(!preview.exportTo(int(ReportExport::Format::Pdf)));

        ui.printToPdf = dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(preview.print());
        // Printing goes to a PDF file; a size over 1000 bytes shows that pages were written.
        QVERIFY(QFile(ui.printToPdf).size() > 1000);

        ui.saveAnswer = dir.filePath(QStringLiteral("out.html"));
        QVERIFY(preview.exportTo(int(ReportExport::Format::Html)));
        // The suggested file name is the report name with .fr3 replaced by the export format's
        // extension.
        QCOMPARE(ui.lastSuggested, QStringLiteral("DebitWorks.html"));
        QVERIFY(QFile::exists(ui.saveAnswer));

        ui.saveAnswer = dir.filePath(QStringLiteral("kept.rpd"));
        QVERIFY(preview.saveReport());
        ReportPreview other;
        ui.openAnswer = ui.saveAnswer;
        QVERIFY(other.openReport());
        // A saved prepared report reopens in another preview with an identical dump.
        QCOMPARE(other.report().dump(), report.prepared().dump());

        // Page setup builds the report again on the new paper.
        report.showIn(&preview);
        ui.pageSetupAccept = true;
        ui.pageSetupAnswer.orientation = QPageLayout::Landscape;
        preview.pageSetup();
        // 297 by 210 is A4 turned to landscape.
        QCOMPARE(preview.report().pages.first().size, QSizeF(297, 210));
        QVERIFY(preview.pageCount() > 3);   // fewer rows fit on a landscape page
        // The new orientation is stored in the template, not only applied to the pages shown.
        QCOMPARE(report.reportTemplate().page.orientation, QPageLayout::Landscape);
        QVERIFY(ui.messages.isEmpty());
    }

private:
    std::unique_ptr<MemoryDataSource> m_items;
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
