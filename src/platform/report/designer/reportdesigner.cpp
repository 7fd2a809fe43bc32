/*
 * Builds the report designer dialog around one DesignDocument made from the report's template,
 * with a DesignCanvas and a PropertyEditor both working on that document. The left panel lists the
 * bands and the datasets' fields. The band list and the canvas selection follow each other both
 * ways, and signal blockers stop each update from echoing back. Every document change rebuilds the
 * band list, and the undo stack's clean state drives the asterisk in the title. Saving writes the
 * edited template to a file and puts it back into the Report, preview builds pages from the
 * current edit without saving, and closing or starting anew first asks about unsaved changes.
 */
#include "platform/report/designer/reportdesigner.h"

#include "platform/report/designer/designdocument.h"
#include "platform/report/designer/propertyeditor.h"
#include "platform/report/report.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportui.h"
#include "platform/report/templatefile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The datasets' fields, dragged onto the design surface as "Dataset.Field".
class FieldTree : public QTreeWidget {
public:
    // Drag-only: fields can be dragged out onto the canvas, and nothing can be dropped into the
    // tree.
    FieldTree()
    {
        setHeaderHidden(true);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // Advertising only the canvas's field type means a drag carries that single format, which the
    // canvas recognises.
    QStringList mimeTypes() const override { return {QLatin1String(DesignCanvas::kFieldMimeType)}; }
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        // Only a field can be dragged: dataset items are top level with no parent, and returning
        // null cancels the drag. Only the first selected item counts, so a field "Amount" under
        // "Orders" yields the bytes "Orders.Amount".
        if (items.isEmpty() || !items.first()->parent())
            return nullptr;
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(DesignCanvas::kFieldMimeType),
                      (items.first()->parent()->text(0) + QLatin1Char('.') + items.first()->text(0)).toUtf8());
        return mime;
    }
};

// QMap keeps keys sorted, so the tree and the property editor list datasets by name rather than in
// the order they were added.
QMap<QString, QStringList> fieldsOf(const ReportDataSources &sources)
{
    QMap<QString, QStringList> out;
    for (const ReportDataSource *s : sources.all())
        out.insert(s->name(), s->fieldNames());
    return out;
}

} // namespace

// The initialiser order follows the header's declaration order, which matters here because the
// canvas and the property editor are built on m_doc. The canvas and the editor get their parents
// when the scroll areas take them.
ReportDesigner::ReportDesigner(Report &report, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_doc(new DesignDocument(report.reportTemplate(), this))
    , m_canvas(new DesignCanvas(m_doc))
    , m_properties(new PropertyEditor(m_doc, m_canvas))
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar;
    buildToolBar(bar);
    layout->addWidget(bar);

    auto *scroll = new QScrollArea;
    // This scroll area is not widget-resizable, so the canvas keeps its own size, set from its
    // size hint below. The property area is resizable, so the form stretches to the column width.
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Mid);
    auto *propertyScroll = new QScrollArea;
    propertyScroll->setWidget(m_properties);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setMinimumWidth(260);

    auto *splitter = new QSplitter;
    splitter->addWidget(buildLeftPanel());
    splitter->addWidget(scroll);
    splitter->addWidget(propertyScroll);
    // Only the canvas column grows when the dialog is resized; the sizes are the starting widths
    // of the three columns.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 760, 300});
    layout->addWidget(splitter, 1);

    m_properties->setFields(fieldsOf(report.dataSources()));
    m_canvas->resize(m_canvas->sizeHint());
    connect(m_doc, &DesignDocument::changed, this, &ReportDesigner::refreshBands);
    connect(m_doc->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::refreshTitle);
    connect(m_canvas, &DesignCanvas::editTextRequested, m_properties, &PropertyEditor::editText);
    // Blocking the list stops currentRowChanged from calling select back. With nothing selected
    // the band is -1, which clears the list's current row.
    connect(m_canvas, &DesignCanvas::selectionChanged, this, [this] {
        const QSignalBlocker block(m_bands);
        m_bands->setCurrentRow(m_canvas->selection().band);
    });
    // Only the toolbar is updated here: setChecked emits toggled, not triggered, so setTool is not
    // called again. The first action is Select, because the tool list starts with it.
    connect(m_canvas, &DesignCanvas::toolFinished, this, [this] { m_toolActions.first()->setChecked(true); });
    // The signals above have not fired yet, so the list and the title are filled once by hand.
    refreshBands();
    refreshTitle();
    resize(1280, 800);
}

// The result is true if any save succeeded during the session, even when later changes were
// discarded on close.
bool ReportDesigner::design(Report &report, QWidget *parent)
{
    ReportDesigner designer(report, parent);
    designer.exec();
    return designer.hasSaved();
}

void ReportDesigner::buildToolBar(QToolBar *bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *newAction = bar->addAction(QStringLiteral("Νέο"), this, &ReportDesigner::newTemplate);
    newAction->setShortcut(QKeySequence::New);
    QAction *saveAction = bar->addAction(QStringLiteral("Αποθήκευση"), this, &ReportDesigner::save);
    saveAction->setShortcut(QKeySequence::Save);
    bar->addSeparator();
    // The stack's own actions enable and disable themselves as undo and redo become possible.
    QAction *undo = m_doc->undoStack()->createUndoAction(this, QStringLiteral("Αναίρεση"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->undoStack()->createRedoAction(this, QStringLiteral("Επανάληψη"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();

    // A QActionGroup is exclusive by default, so exactly one tool stays checked.
    auto *tools = new QActionGroup(this);
    const struct {
        const char *text;
        DesignCanvas::Tool tool;
    } list[] = {{"Επιλογή", DesignCanvas::Tool::Select},
                {"Κείμενο", DesignCanvas::Tool::Text},
                {"Γραμμή", DesignCanvas::Tool::Line},
                {"Ορθογώνιο", DesignCanvas::Tool::Rect},
                {"Εικόνα", DesignCanvas::Tool::Picture}};
    for (const auto &t : list) {
        QAction *a = bar->addAction(QString::fromUtf8(t.text));
        a->setCheckable(true);
        tools->addAction(a);
        // The tool is copied into a local so the lambda captures it by value, not the loop
        // element.
        const DesignCanvas::Tool tool = t.tool;
        connect(a, &QAction::triggered, this, [this, tool] { m_canvas->setTool(tool); });
        m_toolActions.append(a);
    }
    m_toolActions.first()->setChecked(true);
    QAction *del = bar->addAction(QStringLiteral("Διαγραφή"), m_canvas, &DesignCanvas::deleteSelection);
    del->setToolTip(QStringLiteral("Διαγραφή του επιλεγμένου αντικειμένου (Del)"));
    bar->addSeparator();

    // Each item's data holds the percentage and is divided by 100 on use, so 150 % gives 1.5.
    // Index 2 is 100 %. activated fires only on a user choice, so setting the index here does not
    // call setZoom.
    auto *zoom = new QComboBox;
    for (int z : {50, 75, 100, 150, 200})
        zoom->addItem(QStringLiteral("%1 %").arg(z), z);
    zoom->setCurrentIndex(2);
    connect(zoom, &QComboBox::activated, this,
            [this, zoom](int i) { m_canvas->setZoom(zoom->itemData(i).toInt() / 100.0); });
    bar->addWidget(zoom);
    bar->addSeparator();
    QAction *previewAction = bar->addAction(QStringLiteral("Προεπισκόπηση"), this, &ReportDesigner::preview);
    previewAction->setShortcut(Qt::Key_F5);
}

QWidget *ReportDesigner::buildLeftPanel()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Ζώνες")));
    m_bands = new QListWidget;
    layout->addWidget(m_bands, 1);
    // A row chosen in the list selects the whole band (object -1). The guard skips a band that is
    // already selected, so an object selected inside it is kept, and row -1 from a cleared list is
    // ignored.
    connect(m_bands, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && m_canvas->selection().band != row)
            m_canvas->select({row, -1});
    });

    auto *buttons = new QHBoxLayout;
    auto *add = new QToolButton;
    add->setText(QStringLiteral("Νέα"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(add);
    for (BandKind kind : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::GroupHeader,
                          BandKind::MasterData, BandKind::DetailData, BandKind::GroupFooter, BandKind::ReportSummary,
                          BandKind::PageFooter})
        menu->addAction(bandKindCaption(kind), this, [this, kind] { addBand(kind); });
    add->setMenu(menu);
    buttons->addWidget(add);
    // The lambda holds buttons by reference, so it is only valid inside this function.
    auto addButton = [&buttons](const QString &text, const QString &tip) {
        auto *b = new QToolButton;
        b->setText(text);
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    connect(addButton(QStringLiteral("Διαγραφή"), QStringLiteral("Διαγραφή της ζώνης")), &QToolButton::clicked, this,
            &ReportDesigner::removeBand);
    connect(addButton(QStringLiteral("▲"), QStringLiteral("Μετακίνηση πάνω")), &QToolButton::clicked, this,
            [this] { moveBand(-1); });
    connect(addButton(QStringLiteral("▼"), QStringLiteral("Μετακίνηση κάτω")), &QToolButton::clicked, this,
            [this] { moveBand(1); });
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(QStringLiteral("Δεδομένα (σύρετε ένα πεδίο σε ζώνη)")));
    m_data = new FieldTree;
    // The tree is filled once, from the data sources the report has when the dialog is built.
    const auto fields = fieldsOf(m_report.dataSources());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto *ds = new QTreeWidgetItem(m_data, {it.key()});
        for (const QString &f : it.value())
            new QTreeWidgetItem(ds, {f});
    }
    layout->addWidget(m_data, 1);
    return panel;
}

// The whole list is rebuilt on every document change. Blocking signals keeps the clear (row -1)
// and the re-selection from reaching the canvas. A row reads like "caption: name (dataset)", and
// the bracket appears only when the band has a dataset.
void ReportDesigner::refreshBands()
{
    const QSignalBlocker block(m_bands);
    m_bands->clear();
    for (const ReportBand &b : m_doc->reportTemplate().bands) {
        QString text = bandKindCaption(b.kind) + QStringLiteral(": ") + b.name;
        if (!b.dataset.isEmpty())
            text += QStringLiteral(" (") + b.dataset + QLatin1Char(')');
        m_bands->addItem(text);
    }
    m_bands->setCurrentRow(m_canvas->selection().band);
}

void ReportDesigner::refreshTitle()
{
    // The title comes from the report's name, or else the file name without its folder, or else a
    // fixed caption for a new form. " *" is added while the document is modified.
    QString title = m_report.name().isEmpty() ? QFileInfo(m_report.fileName()).fileName() : m_report.name();
    if (title.isEmpty())
        title = QStringLiteral("Νέα φόρμα εκτύπωσης");
    setWindowTitle(title + (m_doc->isModified() ? QStringLiteral(" *") : QString()));
}

void ReportDesigner::addBand(BandKind kind)
{
    // The new band is selected as a whole, with no object.
    const int at = m_doc->addBand(kind);
    m_canvas->select({at, -1});
}

void ReportDesigner::removeBand()
{
    const int band = m_canvas->selection().band;
    if (band < 0)
        return;
    // The selection is cleared before the band goes, so the canvas never holds the index of a
    // removed band.
    m_canvas->select({});
    m_doc->removeBand(band);
}

void ReportDesigner::moveBand(int step)
{
    const int band = m_canvas->selection().band;
    // For example, band 0 with step -1 gives -1, and the last band with step +1 gives the band
    // count; both return without a change.
    const int to = band + step;
    if (band < 0 || to < 0 || to >= m_doc->reportTemplate().bands.size())
        return;
    m_doc->moveBand(band, to);
    // The selection follows the band to its new index.
    m_canvas->select({to, -1});
}

bool ReportDesigner::save()
{
    // A report that already has a file is saved to it without asking. Otherwise the user picks a
    // path, and an empty result means they cancelled.
    QString path = m_report.fileName();
    if (path.isEmpty()) {
        path = ReportUi::current().saveFileName(
            this, QStringLiteral("Αποθήκευση φόρμας εκτύπωσης"),
            QStringLiteral("Report.") + QLatin1String(kTemplateExtension),
            QStringLiteral("Φόρμες εκτύπωσης (*.%1)").arg(QLatin1String(kTemplateExtension)));
        if (path.isEmpty())
            return false;
        // The extension is added only when none was typed: "Orders" becomes "Orders." plus the
        // template extension, while "Orders.txt" is kept as is.
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + QLatin1String(kTemplateExtension);
    }
    // The report's name is the caller's title for this run; the file keeps the template's own.
    ReportTemplate t = m_doc->reportTemplate();
    QString error;
    if (!TemplateFile::save(path, t, &error)) {
        ReportUi::current().message(this, QStringLiteral("Αποθήκευση"), error);
        return false;
    }
    // setTemplate replaces the name along with the rest, so the caller's name is saved first and
    // restored.
    const QString name = m_report.name();
    m_report.setTemplate(t);
    m_report.setName(name);
    // For a report that had no file, loading the written file records its path in the report, so
    // later saves go to it. Loading replaces the name, so it is restored again.
    if (m_report.fileName().isEmpty()) {
        m_report.loadFromFile(path, this);
        m_report.setName(name);
    }
    // Marking the document saved makes its undo stack clean, and m_saved is what design() returns.
    m_doc->setSaved();
    m_saved = true;
    refreshTitle();
    return true;
}

void ReportDesigner::newTemplate()
{
    // The report's file name is kept, so the next save writes the new template over the same file.
    if (!confirmDiscard())
        return;
    m_canvas->select({});
    m_doc->reset(ReportTemplate::newTemplate());
    refreshTitle();
}

void ReportDesigner::preview()
{
    // Unsaved edits are previewed from a copy, so the report itself is not touched. The engine
    // gets the folder of the report's file.
    ReportTemplate t = m_doc->reportTemplate();
    t.name = m_report.name();
    ReportEngine engine(t, m_report.dataSources(), QFileInfo(m_report.fileName()).absolutePath());
    PreparedReport pages;
    QString error;
    // The wait cursor is restored before any error message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = engine.build(&pages, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ReportUi::current().message(this, QStringLiteral("Προεπισκόπηση"), error);
        return;
    }
    ReportPreviewWindow window(this);
    window.setWindowTitle(m_report.name());
    window.preview()->setReport(pages);
    window.exec();
}

// Yes returns save()'s result, so a failed or cancelled save keeps the dialog open. Cancel, or
// closing the question box, also keeps it open.
bool ReportDesigner::confirmDiscard()
{
    if (!m_doc->isModified())
        return true;
    switch (ReportUi::current().question(this, QStringLiteral(" Επιβεβαίωση"),
                                         QStringLiteral("Να αποθηκευτούν οι αλλαγές της φόρμας εκτύπωσης;"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (confirmDiscard())
        event->accept();
    else
        event->ignore();
}

// QDialog::done is called directly, so the dialog closes only once the question about unsaved
// changes allows it.
void ReportDesigner::reject()
{
    if (confirmDiscard())
        QDialog::done(QDialog::Rejected);
}
