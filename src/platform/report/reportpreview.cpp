/*
 * Shows a prepared report on screen and offers the commands that act on it. ReportPageView is a
 * scroll area that lays pages one below another at a zoom, paints only those in the damaged
 * region, and reports the current page as it scrolls. It reads a report it does not own.
 * ReportPreview keeps its own copy of the PreparedReport and points the view at it; after any
 * change, refresh re-enables the actions, resets the search and rebuilds the outline tree.
 * Printing and export go through ReportExport under a progress dialog, and page setup goes through
 * a rebuild callback that returns new pages.
 */
#include "platform/report/reportpreview.h"

#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Used by pageRect, by the scroll ranges and by both fit-to-window zooms, so the three stay
// consistent.
constexpr int kGap = 12; // pixels between pages and around them
}

// ---------------------------------------------------------------- page view

ReportPageView::ReportPageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The dark role fills the area behind the white pages that paintEvent draws.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Only the pointer is kept, so the report must outlive the view or be replaced first. Resetting
// m_lastPage makes the next scroll emit currentPageChanged again.
void ReportPageView::setReport(const PreparedReport *report)
{
    m_report = report;
    m_highlightPage = -1;
    m_lastPage = -1;
    updateScrollBars();
    viewport()->update();
}

// At zoom 1.0 on a 96-dpi screen this is about 3.78 px/mm, which shows the page at its physical
// size for the screen's logical resolution.
double ReportPageView::pxPerMm() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

// The current page is read before the zoom changes because currentPage depends on the scale. The
// zoom is clamped to 10%–800%, and the view returns to the top of that page, so the position
// within the page is not kept.
void ReportPageView::setZoom(double zoom)
{
    const int page = currentPage();
    m_zoom = qBound(0.1, zoom, 8.0);
    updateScrollBars();
    goToPage(page);
}

// For example, A4 is 210 mm, about 794 px at 100% on 96 dpi. A viewport 818 px wide minus two gaps
// of 12 gives 794 / 793.7 ≈ 1.0.
double ReportPageView::pageWidthZoom() const
{
    if (!m_report || m_report->pages.isEmpty())
        return 1.0;
    return (viewport()->width() - 2 * kGap) / (m_report->pages.first().size.width() * logicalDpiX() / 25.4);
}

double ReportPageView::wholePageZoom() const
{
    if (!m_report || m_report->pages.isEmpty())
        return 1.0;
    const QSizeF s = m_report->pages.first().size;
    const double dpmm = logicalDpiX() / 25.4;
    // The smaller of the width and height fits, so the whole first page shows.
    return qMin((viewport()->width() - 2 * kGap) / (s.width() * dpmm),
                (viewport()->height() - 2 * kGap) / (s.height() * dpmm));
}

// Requires a report and a valid page index. The page is centred, but never closer than kGap to the
// left edge. For example, with an A4 page at 100% and 96 dpi, h is 1123, so page 2 starts at 12 +
// 2 × 1135 = 2282.
QRect ReportPageView::pageRect(int page) const
{
    // Pages of one report share a size; the y of a page is a multiplication.
    const QSizeF s = m_report->pages.at(page).size * pxPerMm();
    const int w = qRound(s.width()), h = qRound(s.height());
    const int x = qMax(kGap, (viewport()->width() - w) / 2);
    return QRect(x, kGap + page * (h + kGap), w, h);
}

void ReportPageView::updateScrollBars()
{
    if (!m_report || m_report->pages.isEmpty()) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const QRect last = pageRect(int(m_report->pages.size()) - 1);
    verticalScrollBar()->setPageStep(viewport()->height());
    // The range ends when the last page's bottom plus one gap reaches the viewport's bottom; a
    // report shorter than the viewport gets range 0.
    verticalScrollBar()->setRange(0, qMax(0, last.bottom() + kGap - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, qMax(0, last.width() + 2 * kGap - viewport()->width()));
}

int ReportPageView::currentPage() const
{
    if (!m_report || m_report->pages.isEmpty())
        return 0;
    const int h = pageRect(0).height() + kGap;
    // This is the page whose band holds the point one third down the viewport. For example, with a
    // scroll value of 1000, a viewport 600 px high and bands of 1135 px: (1000 + 200) / 1135 = 1.
    return qBound(0, (verticalScrollBar()->value() + viewport()->height() / 3) / h, int(m_report->pages.size()) - 1);
}

void ReportPageView::goToPage(int page, double yMm)
{
    if (!m_report || m_report->pages.isEmpty())
        return;
    page = qBound(0, page, int(m_report->pages.size()) - 1);
    // yMm scrolls to a point inside the page, as outline entries need. The scroll bar clamps
    // values beyond its range, so the last pages may not reach the top.
    verticalScrollBar()->setValue(pageRect(page).top() - kGap + int(yMm * pxPerMm()));
    viewport()->update();
}

// A page of -1 removes the highlight. Otherwise the view scrolls only when the highlight's top
// lies above the view or within 40 px of its bottom, and then places it one third down.
void ReportPageView::setHighlight(int page, const QRectF &rectMm)
{
    m_highlightPage = page;
    m_highlight = rectMm;
    if (page >= 0) {
        const QRect r = pageRect(page);
        const int y = r.top() + int(rectMm.top() * pxPerMm());
        if (y < verticalScrollBar()->value() || y > verticalScrollBar()->value() + viewport()->height() - 40)
            verticalScrollBar()->setValue(y - viewport()->height() / 3);
    }
    viewport()->update();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    if (!m_report)
        return;
    QPainter p(viewport());
    const int dx = -horizontalScrollBar()->value(), dy = -verticalScrollBar()->value();
    const double px = pxPerMm();
    for (int i = 0; i < m_report->pages.size(); ++i) {
        const QRect r = pageRect(i).translated(dx, dy);
        // Pages lie strictly top to bottom, so pages above the damaged area are skipped and the
        // loop ends at the first page below it.
        if (r.bottom() < event->rect().top())
            continue;
        if (r.top() > event->rect().bottom())
            break;
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        p.fillRect(r, Qt::white);
        p.save();
        // Translating makes the page's top-left the origin that paintPage expects. The clip keeps
        // text drawn without clipping from spilling outside the paper.
        p.translate(r.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), r.size()));
        ReportPainter::paintPage(m_report->pages.at(i), p, px);
        if (i == m_highlightPage) {
            const QRectF h(m_highlight.x() * px, m_highlight.y() * px, m_highlight.width() * px,
                           m_highlight.height() * px);
            // The highlight is drawn after the page content and is semi-transparent, so the text
            // under it stays readable.
            p.fillRect(h, QColor(255, 220, 0, 110));
        }
        p.restore();
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Centring and both scroll ranges depend on the viewport size.
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // The deltas are ignored and the whole viewport is repainted, because paintEvent places pages
    // from the scroll bar values. The signal fires only when the page actually changes.
    viewport()->update();
    const int page = currentPage();
    if (page != m_lastPage) {
        m_lastPage = page;
        Q_EMIT currentPageChanged(page);
    }
}

// ---------------------------------------------------------------- preview

ReportPreview::ReportPreview(QWidget *parent)
    : QWidget(parent)
    , m_view(new ReportPageView)
    , m_outline(new QTreeWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildToolBar adds itself to layout(), so it must run after the layout exists and before the
    // splitter is added, which puts it on top.
    buildToolBar();
    auto *splitter = new QSplitter;
    m_outline->setHeaderHidden(true);
    m_outline->setVisible(false);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 800});
    layout->addWidget(splitter, 1);

    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::updateNavigation);
    // Activation and a click both jump to the entry; refresh stores the page in UserRole and the y
    // in mm in UserRole + 1.
    connect(m_outline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        m_view->goToPage(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
    });
    connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_view->goToPage(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
    });
    // refresh needs the toolbar's widgets, so it comes last.
    refresh();
}

void ReportPreview::buildToolBar()
{
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    // Actions that need a report go into m_reportActions, which refresh enables only when there
    // are pages. Open passes false so that it works on an empty preview.
    auto add = [this, bar](const QString &text, const QString &tip, auto slot, bool needsReport = true) {
        QAction *a = bar->addAction(text);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        if (needsReport)
            m_reportActions.append(a);
        return a;
    };
    add(QStringLiteral("Εκτύπωση"), QStringLiteral("Εκτύπωση της αναφοράς"), [this] { print(); });
    add(
        QStringLiteral("Άνοιγμα"), QStringLiteral("Άνοιγμα αποθηκευμένης αναφοράς"), [this] { openReport(); }, false);
    add(QStringLiteral("Αποθήκευση"), QStringLiteral("Αποθήκευση της αναφοράς"), [this] { saveReport(); });

    auto *exportButton = new QToolButton;
    exportButton->setText(QStringLiteral("Εξαγωγή"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    const struct {
        const char *text;
        ReportExport::Format format;
    } formats[] = {
        {"Αρχείο PDF...", ReportExport::Format::Pdf},
        {"Αρχείο RTF...", ReportExport::Format::Rtf},
        {"Αρχείο HTML...", ReportExport::Format::Html},
        {"Αρχείο Excel (XLS)...", ReportExport::Format::Xls},
    };
    for (const auto &f : formats) {
        const int format = int(f.format);
        // The format is captured as int and cast back in exportTo.
        menu->addAction(QString::fromUtf8(f.text), this, [this, format] { exportTo(format); });
    }
    exportButton->setMenu(menu);
    // addWidget returns a QAction, so the export button, the find field and the page box are
    // enabled and disabled like the other actions.
    m_reportActions.append(bar->addWidget(exportButton));
    add(QStringLiteral("PDF"), QStringLiteral("Γρήγορη εξαγωγή σε PDF"),
        [this] { exportTo(int(ReportExport::Format::Pdf)); });
    bar->addSeparator();

    m_zoomBox = new QComboBox;
    m_zoomBox->setEditable(false);
    // Item data is the zoom percent, or -1 for page width and -2 for whole page. Index 3 is 100%.
    // Both fits are computed once, when chosen.
    for (int z : {25, 50, 75, 100, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(z), z);
    m_zoomBox->addItem(QStringLiteral("Πλάτος σελίδας"), -1);
    m_zoomBox->addItem(QStringLiteral("Ολόκληρη σελίδα"), -2);
    m_zoomBox->setCurrentIndex(3);
    m_zoomBox->setMaximumWidth(150);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int z = m_zoomBox->itemData(index).toInt();
        if (z > 0)
            m_view->setZoom(z / 100.0);
        else
            m_view->setZoom(z == -1 ? m_view->pageWidthZoom() : m_view->wholePageZoom());
    });
    bar->addWidget(m_zoomBox);

    m_findEdit = new QLineEdit;
    m_findEdit->setPlaceholderText(QStringLiteral("Εύρεση κειμένου"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMinimumWidth(120);
    m_findEdit->setMaximumWidth(200);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text()); });
    m_reportActions.append(bar->addWidget(m_findEdit));

    m_outlineAction = add(QStringLiteral("Διάρθρωση"), QStringLiteral("Εμφάνιση της διάρθρωσης"),
                          [this](bool on) { m_outline->setVisible(on); });
    m_outlineAction->setCheckable(true);
    m_pageSetupAction = add(QStringLiteral("Διαμόρφωση σελίδας"), QStringLiteral("Χαρτί, προσανατολισμός, περιθώρια"),
                            [this] { pageSetup(); });
    bar->addSeparator();

    add(QStringLiteral("|<"), QStringLiteral("Πρώτη σελίδα"), [this] { m_view->goToPage(0); });
    add(QStringLiteral("<"), QStringLiteral("Προηγούμενη σελίδα"),
        [this] { m_view->goToPage(m_view->currentPage() - 1); });
    m_pageBox = new QSpinBox;
    m_pageBox->setMinimum(1);
    // Without keyboard tracking, valueChanged fires on Enter, on focus loss or on the arrows, not
    // on each keystroke. The check skips the jump when the view is already on that page.
    m_pageBox->setKeyboardTracking(false);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_view->currentPage())
            m_view->goToPage(v - 1);
    });
    m_reportActions.append(bar->addWidget(m_pageBox));
    m_pageTotal = new QLabel;
    bar->addWidget(m_pageTotal);
    add(QStringLiteral(">"), QStringLiteral("Επόμενη σελίδα"), [this] { m_view->goToPage(m_view->currentPage() + 1); });
    add(QStringLiteral(">|"), QStringLiteral("Τελευταία σελίδα"), [this] { m_view->goToPage(pageCount() - 1); });
}

// The report is copied into m_report, which the view points at.
void ReportPreview::setReport(const PreparedReport &report)
{
    m_report = report;
    refresh();
}

void ReportPreview::clear()
{
    m_report = PreparedReport();
    refresh();
}

void ReportPreview::setRebuild(const Rebuild &rebuild)
{
    m_rebuild = rebuild;
    // Page setup needs both a callback and a report that has pages.
    m_pageSetupAction->setEnabled(bool(m_rebuild) && !m_report.pages.isEmpty());
}

void ReportPreview::refresh()
{
    m_view->setReport(&m_report);
    // A new report restarts the search from the first page.
    m_findPage = 0;
    m_findItem = -1;
    const bool has = !m_report.pages.isEmpty();
    for (QAction *a : m_reportActions)
        a->setEnabled(has);
    m_pageSetupAction->setEnabled(has && bool(m_rebuild));
    m_pageBox->setMaximum(qMax(1, pageCount()));
    m_pageTotal->setText(QStringLiteral(" από %1 ").arg(pageCount()));

    // The outline starts collapsed: only its first level shows.
    m_outline->clear();
    QList<QTreeWidgetItem *> parents;
    for (const OutlineEntry &e : m_report.outline) {
        auto *item = new QTreeWidgetItem({e.text});
        item->setData(0, Qt::UserRole, e.page);
        item->setData(0, Qt::UserRole + 1, e.y);
        // The stack holds the current path of outline items. Levels 0, 1, 1, 0 give A at the top,
        // B and C under A, and D at the top again. A level that jumps by more, such as 0 then 2,
        // attaches to the deepest item on the stack.
        while (parents.size() > e.level)
            parents.removeLast();
        if (parents.isEmpty())
            m_outline->addTopLevelItem(item);
        else
            parents.last()->addChild(item);
        parents.append(item);
    }
    m_outline->collapseAll();
    m_outlineAction->setEnabled(!m_report.outline.isEmpty());
    if (m_report.outline.isEmpty()) {
        m_outlineAction->setChecked(false);
        m_outline->setVisible(false);
    }
    // Keeps the page box in step with the view after the report changed.
    updateNavigation(m_view->currentPage());
}

void ReportPreview::updateNavigation(int page)
{
    // The blocker stops this value from reaching valueChanged and scrolling the view back.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
}

void ReportPreview::setZoomPercent(int percent)
{
    // The combo box shows the choice only when the percent is one of its items; the zoom is
    // applied either way.
    const int index = m_zoomBox->findData(percent);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    m_view->setZoom(percent / 100.0);
}

bool ReportPreview::runWithProgress(const QString &label,
                                    const std::function<bool(const std::function<bool(int, int)> &)> &job)
{
    QProgressDialog progress(label, QStringLiteral("Διακοπή"), 0, qMax(1, pageCount()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The job reports done and total through this callback and gets false back once the user
    // cancels; the job decides how to stop. The dialog is window-modal and appears only after 500
    // ms.
    const bool ok = job([&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    return ok;
}

bool ReportPreview::print()
{
    if (m_report.pages.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution); // the system's default printer
    if (!ReportUi::current().printDialog(this, &printer, pageCount()))
        return false;
    QString error;
    const bool ok = runWithProgress(QStringLiteral("Εκτύπωση..."), [&](const auto &step) {
        return ReportExport::print(m_report, printer, &error, step);
    });
    // A failure that leaves the error text empty shows no message.
    if (!ok && !error.isEmpty())
        ReportUi::current().message(this, QStringLiteral("Εκτύπωση"), error);
    return ok;
}

bool ReportPreview::exportTo(int formatValue)
{
    if (m_report.pages.isEmpty())
        return false;
    const auto format = ReportExport::Format(formatValue);
    // The suggestion is the complete base name of the report's name, for example "sales" from
    // "sales.v2", plus the format's extension, or a generic name when the report has none.
    const QString suggested =
        (m_report.name.isEmpty() ? QStringLiteral("Αναφορά") : QFileInfo(m_report.name).completeBaseName())
        + QLatin1Char('.') + ReportExport::extension(format);
    const QString path =
        ReportUi::current().saveFileName(this, QStringLiteral("Εξαγωγή"), suggested, ReportExport::fileFilter(format));
    if (path.isEmpty())
        return false;
    QString error;
    const bool ok = runWithProgress(QStringLiteral("Εξαγωγή..."), [&](const auto &step) {
        return ReportExport::write(format, m_report, path, &error, step);
    });
    if (!ok)
        ReportUi::current().message(this, QStringLiteral("Εξαγωγή"), error);
    return ok;
}

bool ReportPreview::saveReport()
{
    if (m_report.pages.isEmpty())
        return false;
    const QString path = ReportUi::current().saveFileName(
        this, QStringLiteral("Αποθήκευση αναφοράς"),
        QFileInfo(m_report.name).completeBaseName() + QLatin1Char('.') + QLatin1String(kPreparedExtension),
        QStringLiteral("Αποθηκευμένες αναφορές (*.%1)").arg(QLatin1String(kPreparedExtension)));
    if (path.isEmpty())
        return false;
    QString error;
    if (m_report.save(path, &error))
        return true;
    ReportUi::current().message(this, QStringLiteral("Αποθήκευση αναφοράς"), error);
    return false;
}

bool ReportPreview::openReport()
{
    const QString path = ReportUi::current().openFileName(
        this, QStringLiteral("Άνοιγμα αναφοράς"),
        QStringLiteral("Αποθηκευμένες αναφορές (*.%1)").arg(QLatin1String(kPreparedExtension)));
    if (path.isEmpty())
        return false;
    // Loading into a local report keeps the shown report when the file cannot be read.
    PreparedReport loaded;
    QString error;
    if (!loaded.load(path, &error)) {
        ReportUi::current().message(this, QStringLiteral("Άνοιγμα αναφοράς"), error);
        return false;
    }
    // An opened report has no template behind it: its page setup stays as saved.
    m_rebuild = nullptr;
    setReport(loaded);
    return true;
}

bool ReportPreview::find(const QString &text)
{
    if (text.isEmpty() || m_report.pages.isEmpty())
        return false;
    // A new search text restarts from the first page. Repeating the same text continues after the
    // last match.
    if (text != m_lastFind) {
        m_lastFind = text;
        m_findPage = 0;
        m_findItem = -1;
    }
    // The second pass starts over once from the top. For example, with matches at page 0 item 5
    // and page 2 item 1, the third Enter finds nothing after page 2, so it wraps back to page 0
    // item 5. Only text items are searched, case-insensitively.
    for (int pass = 0; pass < 2; ++pass) {
        for (int p = m_findPage; p < m_report.pages.size(); ++p) {
            const QList<PageItem> &items = m_report.pages.at(p).items;
            for (int i = p == m_findPage ? m_findItem + 1 : 0; i < items.size(); ++i) {
                if (items.at(i).kind == PageItem::Kind::Text && items.at(i).text.contains(text, Qt::CaseInsensitive)) {
                    m_findPage = p;
                    m_findItem = i;
                    m_view->setHighlight(p, items.at(i).rect);
                    updateNavigation(p);
                    return true;
                }
            }
        }
        m_findPage = 0; // start over from the first page once
        m_findItem = -1;
    }
    m_view->setHighlight(-1, QRectF());
    ReportUi::current().message(this, QStringLiteral("Εύρεση"),
                                QStringLiteral("Το κείμενο «%1» δεν βρέθηκε.").arg(text));
    return false;
}

void ReportPreview::pageSetup()
{
    if (!m_rebuild || m_report.pages.isEmpty())
        return;
    // The dialog edits a copy, so cancelling leaves the report's settings unchanged.
    ReportPageSettings settings = m_report.pageSettings;
    if (!ReportUi::current().pageSetup(this, &settings))
        return;
    PreparedReport rebuilt;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback fills rebuilt from the template with the new settings; on failure the current
    // pages stay.
    const bool ok = m_rebuild(settings, &rebuilt, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ReportUi::current().message(this, QStringLiteral("Διαμόρφωση σελίδας"), error);
        return;
    }
    setReport(rebuilt);
}

// ---------------------------------------------------------------- window

ReportPreviewWindow::ReportPreviewWindow(QWidget *parent)
    : QDialog(parent)
    , m_preview(new ReportPreview)
{
    // A dialog has no maximize button by default, and the preview benefits from the room.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    resize(1060, 760);
}
