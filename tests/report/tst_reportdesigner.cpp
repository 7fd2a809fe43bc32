// The designer on real widgets: objects placed, moved and resized with the
// mouse, fields dropped in, properties edited, bands reordered, every change
// undone and redone, and the template saved to its file and built again.
#include "reportfixtures.h"
#include "scriptedui.h"

#include "platform/report/designer/designdocument.h"
#include "platform/report/designer/expressioneditor.h"
#include "platform/report/designer/propertyeditor.h"
#include "platform/report/designer/reportdesigner.h"
#include "platform/report/report.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportpreview.h"
#include "platform/report/templatefile.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Fixture;

namespace {

// Builds on newTemplate()'s bands: band 0 gets a title text, and band 1, the data band, is bound
// to Items. Later tests expect band 2 to be the page footer and three bands in all.
ReportTemplate sheet()
{
    ReportTemplate t = ReportTemplate::newTemplate();
    t.bands[0].objects.append(text(QStringLiteral("Title"), 0, 2, 120, 8, QStringLiteral("Στοιχεία έργου")));
    t.bands[1].dataset = QStringLiteral("Items");
    return t;
}

// Converts millimetres inside a band's body to a widget pixel point: the body's top-left plus the
// offset scaled by pxPerMm, then rounded. For example, with 4 px/mm and a body at (50, 200),
// (20.3, 1.2) mm gives (131.2, 204.8), which becomes (131, 205).
QPoint inBand(DesignCanvas *canvas, int band, double xMm, double yMm)
{
    const QRectF body = canvas->bandBodyRect(band);
    return (body.topLeft() + QPointF(xMm, yMm) * canvas->pxPerMm()).toPoint();
}

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        // Groups of 3 and 2 give five rows, so the last description is "Εργασία 5", which the
        // build checks look for.
        m_items.reset(items({3, 2}));
    }

    // This runs before every test function and rewrites the template file, so each test starts
    // from sheet() on disk. newTemplateAndClosing relies on this when it compares the file
    // afterwards.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ThisProject.fr3"));
        QVERIFY(TemplateFile::save(m_path, sheet(), nullptr));
        m_report = std::make_unique<Report>();
        m_report->dataSources().add(m_items.get());
        QVERIFY(m_report->loadFromFile(m_path));
        // The name is set after loading; the designer's window title must show exactly this name.
        m_report->setName(QStringLiteral("Στοιχεία Εργου ThisProject.fr3"));
    }

    void mouseEditsUndoRedoAndSave()
    {
        ScriptedUi ui;
        ReportDesigner designer(*m_report);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        QCOMPARE(designer.windowTitle(), QStringLiteral("Στοιχεία Εργου ThisProject.fr3"));
        DesignCanvas *canvas = designer.canvas();
        DesignDocument *doc = designer.document();
        const ReportTemplate original = doc->reportTemplate();

        // Insert a text on the data band with the text tool.
        canvas->setTool(DesignCanvas::Tool::Text);
        // The click lands at 20.3 by 1.2 mm in the data band's body, which tests snapping to the
        // grid below.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, inBand(canvas, 1, 20.3, 1.2));
        QCOMPARE(doc->reportTemplate().bands[1].objects.size(), 1);
        const ReportObject inserted = doc->reportTemplate().bands[1].objects[0];
        QCOMPARE(inserted.geometry.topLeft(), QPointF(20, 1));   // on the millimetre grid
        QCOMPARE(inserted.font, doc->reportTemplate().defaultFont);
        // The new object is selected as object 0 of band 1.
        QCOMPARE(canvas->selection(), (DesignCanvas::Selection{1, 0}));

        // Move it by 10.4 mm right and 0.6 mm down: it lands on whole millimetres.
        const QPoint from = canvas->objectRect(1, 0).center().toPoint();
        // Press, move and release are separate events so the canvas sees a drag. The origin moves
        // from (20, 1) to (30.4, 1.6), which is snapped to (30, 2), and the 40 by 6 size from the
        // text tool is kept.
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + (QPointF(10.4, 0.6) * canvas->pxPerMm()).toPoint());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + (QPointF(10.4, 0.6) * canvas->pxPerMm()).toPoint());
        QCOMPARE(doc->reportTemplate().bands[1].objects[0].geometry, QRectF(30, 2, 40, 6));

        // Resize from the handle.
        const QPoint corner = canvas->objectRect(1, 0).bottomRight().toPoint();
        // Pressing on the bottom-right corner grabs the resize handle. Moving -15 mm across and +2
        // mm down changes the size from 40 by 6 to 25 by 8 and leaves the origin at (30, 2).
        QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
        QTest::mouseMove(canvas, corner + (QPointF(-15, 2) * canvas->pxPerMm()).toPoint());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + (QPointF(-15, 2) * canvas->pxPerMm()).toPoint());
        QCOMPARE(doc->reportTemplate().bands[1].objects[0].geometry, QRectF(30, 2, 25, 8));

        // Edit its text in the property editor.
        auto *edit = qobject_cast<QLineEdit *>(designer.properties()->editorFor(QStringLiteral("Κείμενο")));
        QVERIFY(edit);
        edit->setText(QStringLiteral("[Items.Descr]"));
        Q_EMIT edit->editingFinished();
        QCOMPARE(doc->reportTemplate().bands[1].objects[0].text, QStringLiteral("[Items.Descr]"));

        // Drop a field from the data tree onto the data band.
        QVERIFY(canvas->dropField(QStringLiteral("Items.Amount"), inBand(canvas, 1, 150, 0)));
        QCOMPARE(doc->reportTemplate().bands[1].objects.size(), 2);
        QCOMPARE(doc->reportTemplate().bands[1].objects[1].text, QStringLiteral("[Items.Amount]"));
        QCOMPARE(doc->reportTemplate().bands[1].objects[1].geometry.topLeft(), QPointF(150, 0));

        // Reorder bands: the page footer up, the data band down.
        canvas->select({2, -1});
        designer.moveBand(-1);
        QCOMPARE(doc->reportTemplate().bands[1].kind, BandKind::PageFooter);
        QCOMPARE(canvas->selection().band, 1);
        designer.moveBand(1);
        QCOMPARE(doc->reportTemplate().bands[2].kind, BandKind::PageFooter);

        // Delete the dropped field with the keyboard.
        canvas->select({1, 1});
        // The Delete key removes the selected object, the dropped field at band 1, object 1.
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(doc->reportTemplate().bands[1].objects.size(), 1);
        const ReportTemplate edited = doc->reportTemplate();
        // A trailing " *" in the title marks unsaved changes.
        QVERIFY(designer.windowTitle().endsWith(QStringLiteral(" *")));

        // Every step undoes, back to the template as it was, and redoes.
        QUndoStack *undo = doc->undoStack();
        const int steps = undo->count();
        // One step per edit: insert, move, resize, text, drop, two band moves and delete make 8.
        QCOMPARE(steps, 8);
        while (undo->canUndo())
            undo->undo();
        // Undoing every step must give back the template exactly as it was loaded, and redoing
        // every step must give the edited one.
        QVERIFY(doc->reportTemplate() == original);
        while (undo->canRedo())
            undo->redo();
        QVERIFY(doc->reportTemplate() == edited);

        // Saved to its file, loaded again, it gives the same pages as the designer's template.
        QVERIFY(designer.save());
        QVERIFY(!designer.windowTitle().endsWith(QStringLiteral(" *")));
        QCOMPARE(m_report->name(), QStringLiteral("Στοιχεία Εργου ThisProject.fr3"));
        Report again;
        again.dataSources().add(m_items.get());
        QVERIFY(again.loadFromFile(m_path));
        QVERIFY(again.reportTemplate() == edited);
        QVERIFY(again.prepare());
        PreparedReport direct;
        QString error;
        // The edited template is built straight through the engine with the same sources; its dump
        // must equal the one from the template read back from the file.
        QVERIFY(ReportEngine(edited, m_report->dataSources()).build(&direct, &error));
        QCOMPARE(again.prepared().dump(), direct.dump());
        QVERIFY(again.prepared().dump().contains(QStringLiteral("Εργασία 5")));
        // Nothing in the whole sequence may show a message.
        QVERIFY(ui.messages.isEmpty());
    }

    void bandsAndProperties()
    {
        ScriptedUi ui;
        ReportDesigner designer(*m_report);
        DesignDocument *doc = designer.document();
        DesignCanvas *canvas = designer.canvas();

        // A new group header goes before the data band, where the engine reads it.
        designer.addBand(BandKind::GroupHeader);
        QCOMPARE(doc->reportTemplate().bands[1].kind, BandKind::GroupHeader);
        QCOMPARE(canvas->selection(), (DesignCanvas::Selection{1, -1}));
        QCOMPARE(designer.bandList()->count(), 4);
        QCOMPARE(designer.bandList()->currentRow(), 1);
        auto *condition = qobject_cast<QLineEdit *>(designer.properties()->editorFor(QStringLiteral("Συνθήκη ομάδας")));
        QVERIFY(condition);
        condition->setText(QStringLiteral("Items.Group"));
        Q_EMIT condition->editingFinished();
        QCOMPARE(doc->reportTemplate().bands[1].condition, QStringLiteral("Items.Group"));
        auto *height = qobject_cast<QDoubleSpinBox *>(designer.properties()->editorFor(QStringLiteral("Ύψος (mm)")));
        QVERIFY(height);
        // Only the value is set here and no extra signal is emitted: the height must reach the
        // template from the value change alone.
        height->setValue(12.5);
        QCOMPARE(doc->reportTemplate().bands[1].height, 12.5);

        // Page properties when nothing is selected.
        canvas->select({});
        QVERIFY(designer.properties()->editorFor(QStringLiteral("Περιθώριο αριστερά")));
        // removeBand needs a selected band; with none selected the four bands stay.
        designer.removeBand();   // nothing selected: nothing removed
        QCOMPARE(doc->reportTemplate().bands.size(), 4);
        canvas->select({1, -1});
        designer.removeBand();
        QCOMPARE(doc->reportTemplate().bands.size(), 3);
        // Undoing the removal brings back the whole band, including the condition set earlier.
        doc->undoStack()->undo();
        QCOMPARE(doc->reportTemplate().bands[1].condition, QStringLiteral("Items.Group"));

        // A band's height dragged on its lower edge.
        canvas->select({});
        // The press point is the horizontal middle of band 0's lower edge. Dragging it 5 mm down
        // must add exactly 5 mm to the band's height.
        const QPoint edge(canvas->bandBodyRect(0).center().x(), int(canvas->bandBodyRect(0).bottom()));
        const double before = doc->reportTemplate().bands[0].height;
        QTest::mousePress(canvas, Qt::LeftButton, {}, edge);
        QTest::mouseMove(canvas, edge + QPoint(0, int(5 * canvas->pxPerMm())));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, edge + QPoint(0, int(5 * canvas->pxPerMm())));
        QCOMPARE(doc->reportTemplate().bands[0].height, before + 5);
    }

    void newTemplateAndClosing()
    {
        ScriptedUi ui;
        auto designer = std::make_unique<ReportDesigner>(*m_report);
        DesignDocument *doc = designer->document();
        // Adding a band marks the document as modified, so newTemplate has to ask first.
        designer->addBand(BandKind::ReportTitle);
        // Cancel keeps the designer and the change.
        ui.answers = {QMessageBox::Cancel};
        // With Cancel, exactly one question is asked and the template keeps its 3 + 1 bands.
        designer->newTemplate();
        QCOMPARE(ui.questions.size(), 1);
        QCOMPARE(doc->reportTemplate().bands.size(), 4);
        // No drops the change; the new template has the firm's defaults.
        ui.answers = {QMessageBox::No};
        // With No, the change is discarded unsaved and the new template gets the defaults checked
        // below: A4 portrait, 10 mm margins, Tahoma 10. The new template also counts as
        // unmodified.
        designer->newTemplate();
        const ReportTemplate &t = doc->reportTemplate();
        QCOMPARE(t.page.paper, QPageSize::A4);
        QCOMPARE(t.page.orientation, QPageLayout::Portrait);
        QCOMPARE(t.page.margins, QMarginsF(10, 10, 10, 10));
        QCOMPARE(t.defaultFont, (ReportFont{QStringLiteral("Tahoma"), 10}));
        QVERIFY(!doc->isModified());

        // Closing with changes asks; Cancel stays, No closes without saving.
        designer->show();
        designer->addBand(BandKind::ReportSummary);
        ui.answers = {QMessageBox::Cancel};
        // reject() with unsaved changes asks first: Cancel keeps the window open, and No then
        // closes it.
        designer->reject();
        QVERIFY(designer->isVisible());
        ui.answers = {QMessageBox::No};
        designer->reject();
        QVERIFY(!designer->isVisible());
        // Closing with No saves nothing, so the file still holds the template init() wrote.
        QVERIFY(!designer->hasSaved());
        ReportTemplate onDisk;
        QVERIFY(TemplateFile::load(m_path, &onDisk, nullptr));
        QVERIFY(onDisk == sheet());
    }

    void previewRunsTheEngine()
    {
        ScriptedUi ui;
        ReportDesigner designer(*m_report);
        // The object goes on band 1, the data band, so it prints once for each of the five rows.
        designer.document()->addObject(1, text(QStringLiteral("Row"), 0, 0, 120, 6, QStringLiteral("Γραμμή [Items.Descr]")));
        int pages = -1;
        QString shown;
        // preview() blocks in a modal window, so a zero-delay timer inspects that window from
        // inside its event loop and then rejects it so that preview() returns.
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<ReportPreviewWindow *>(QApplication::activeModalWidget());
            QVERIFY(window);
            pages = window->preview()->pageCount();
            shown = window->preview()->report().dump();
            window->reject();
        });
        designer.preview();
        // Five rows fit on one page.
        QCOMPARE(pages, 1);
        QVERIFY(shown.contains(QStringLiteral("Γραμμή Εργασία 5")));

        // A template that cannot be built is reported, no preview opens.
        designer.document()->setObject(0, 0, text(QStringLiteral("Title"), 0, 2, 120, 8, QStringLiteral("[Nothing.X]")),
                                       QStringLiteral("x"));
        designer.preview();
        QCOMPARE(ui.messages.size(), 1);
        // The failure is shown through the UI as a single message naming the unknown dataset.
        QVERIFY(ui.messages.first().contains(QStringLiteral("Nothing")));
    }

    void expressionEditor()
    {
        ExpressionEditor editor(QStringLiteral("Σύνολο "), ExpressionEditor::Mode::Text,
                                {{QStringLiteral("Items"), {QStringLiteral("Amount")}}});
        // In Text mode, inserting a field appends it in brackets after the initial text.
        editor.insert(QStringLiteral("Items.Amount"));
        QCOMPARE(editor.text(), QStringLiteral("Σύνολο [Items.Amount]"));
        QVERIFY(editor.isValid());
        // An unclosed "SUM(" makes the text invalid.
        editor.insert(QStringLiteral("SUM("));
        QVERIFY(!editor.isValid());

        // In Expression mode a bare field reference is valid even with no datasets listed; a
        // trailing operator is not.
        ExpressionEditor condition(QStringLiteral("Items.Group"), ExpressionEditor::Mode::Expression, {});
        QVERIFY(condition.isValid());
        condition.insert(QStringLiteral(" +"));
        QVERIFY(!condition.isValid());
    }

private:
    // The data source is owned here and added to each Report. It is declared before m_report, so
    // it is destroyed after the report that refers to it.
    std::unique_ptr<MemoryDataSource> m_items;
    std::unique_ptr<Report> m_report;
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_MAIN(TestReportDesigner)
#include "tst_reportdesigner.moc"
