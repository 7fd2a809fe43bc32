/*
 * Assembles a pivot table widget from one PivotTable it owns, a table view, four area strips
 * stacked above the view and a field list that starts hidden. One QAction toggles the field list;
 * its text is refreshed before any view or strip menu opens and whenever the list is shown or
 * hidden, the latter through an event filter on the list. Filter pop-ups, layout save and restore,
 * print preview and export all work on the same PivotTable and the style held here.
 */
#include "platform/pivot/pivotgrid.h"

#include "platform/pivot/pivotprinter.h"
#include "platform/pivot/engine/pivotexport.h"
#include "platform/pivot/engine/pivotlayoutfile.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/pivotareastrip.h"
#include "platform/pivot/pivotfieldlist.h"
#include "platform/pivot/pivotfilterpopup.h"
#include "platform/pivot/pivottableview.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// m_table is built in the initializer list so every child created below receives a live table.
PivotGrid::PivotGrid(QWidget *parent)
    : QWidget(parent), m_table(new PivotTable(this)), m_style(PivotStyle::classic())
{
    m_view = new PivotTableView(m_table, this);
    m_filterStrip = new PivotAreaStrip(m_table, PivotArea::Filter, this);
    m_dataStrip = new PivotAreaStrip(m_table, PivotArea::Data, this);
    m_columnStrip = new PivotAreaStrip(m_table, PivotArea::Column, this);
    m_rowStrip = new PivotAreaStrip(m_table, PivotArea::Row, this);
    m_fieldList = new PivotFieldList(m_table, this);
    // The list starts hidden; setFieldListVisible places it the first time it is shown.
    m_fieldList->hide();

    m_fieldListAction = new QAction(this);
    connect(m_fieldListAction, &QAction::triggered, this, [this] { setFieldListVisible(!isFieldListVisible()); });
    m_view->setFieldListAction(m_fieldListAction);
    connect(m_view, &PivotTableView::menuAboutToShow, this, &PivotGrid::updateFieldListAction);

    // The data and column strips share one row split 1 to 3; the filter strip sits above them, the
    // row strip below, and the view takes all spare height.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(1);
    middle->addWidget(m_dataStrip, 1);
    middle->addWidget(m_columnStrip, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_filterStrip);
    layout->addLayout(middle);
    layout->addWidget(m_rowStrip);
    layout->addWidget(m_view, 1);

    // Every strip shares the one toggle action, refreshes its text before its menu opens, and
    // opens a filter pop-up at the bottom-left corner of the rectangle it reports.
    for (PivotAreaStrip *strip : {m_filterStrip, m_dataStrip, m_columnStrip, m_rowStrip}) {
        strip->setFieldListAction(m_fieldListAction);
        connect(strip, &PivotAreaStrip::menuAboutToShow, this, &PivotGrid::updateFieldListAction);
        connect(strip, &PivotAreaStrip::filterRequested, this,
                [this](const QString &field, const QRect &r) { openFilterPopup(field, r.bottomLeft()); });
    }
    // Shows and hides of the list from any cause reach eventFilter, so the action text follows
    // even when the list is closed directly.
    m_fieldList->installEventFilter(this);
    // Applies the initial classic style to strips and view, then sets the action text so it is
    // right before any menu opens.
    setPivotStyle(m_style);
    updateFieldListAction();
}

void PivotGrid::setName(const QString &name)
{
    // The object name is what name() returns, and so also what the layout file name is built from.
    setObjectName(name);
    m_table->setName(name);
}

void PivotGrid::setPivotStyle(const PivotStyle &style)
{
    m_style = style;
    // The strips take only the style's font; the view receives the whole style.
    for (QWidget *w : {static_cast<QWidget *>(m_filterStrip), static_cast<QWidget *>(m_dataStrip),
                       static_cast<QWidget *>(m_columnStrip), static_cast<QWidget *>(m_rowStrip)})
        w->setFont(style.font);
    m_view->setPivotStyle(style);
}

void PivotGrid::setPopupMenu(QMenu *menu)
{
    m_view->setCellMenu(menu);
}

PivotAreaStrip *PivotGrid::strip(PivotArea area) const
{
    switch (area) {
    case PivotArea::Filter: return m_filterStrip;
    case PivotArea::Data: return m_dataStrip;
    case PivotArea::Column: return m_columnStrip;
    case PivotArea::Row: return m_rowStrip;
    // Hidden has no strip, so it returns null, as does any value outside the switch.
    case PivotArea::Hidden: break;
    }
    return nullptr;
}

bool PivotGrid::isFieldListVisible() const
{
    return m_fieldList->isVisible();
}

void PivotGrid::setFieldListVisible(bool visible)
{
    // The list is placed only when it goes from hidden to shown: 40 pixels below this widget's top
    // and 20 inside its right edge, in screen coordinates. A widget 800 wide with a list 200 wide
    // puts it at x 580; a list wider than the widget clamps x to 0.
    if (visible && !m_fieldList->isVisible())
        m_fieldList->move(mapToGlobal(QPoint(std::max(0, width() - m_fieldList->width() - 20), 40)));
    m_fieldList->setVisible(visible);
    updateFieldListAction();
}

// Passes every event on unchanged; it only reacts to the list's show and hide.
bool PivotGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fieldList && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateFieldListAction();
    return QWidget::eventFilter(watched, event);
}

void PivotGrid::updateFieldListAction()
{
    m_fieldListAction->setText(PivotTexts::text(isFieldListVisible() ? u"scxHideCustomization"_s
                                                                     : u"scxShowCustomization"_s));
}

PivotFilterPopup *PivotGrid::openFilterPopup(const QString &field, QPoint globalPos)
{
    auto *popup = new PivotFilterPopup(m_table, field, this);
    // A null position, the default, opens at the mouse cursor; a position of exactly (0, 0) counts
    // as null too.
    popup->move(globalPos.isNull() ? QCursor::pos() : globalPos);
    popup->show();
    return popup;
}

bool PivotGrid::savePivotLayout(const QString &userSettingsFolder, QString *error) const
{
    // The file name comes from PivotLayoutFile for this grid's name, inside the user settings
    // folder.
    return saveLayout(QDir(userSettingsFolder).filePath(PivotLayoutFile::fileName(name())), error);
}

bool PivotGrid::restorePivotLayout(const QString &userSettingsFolder, const QString &defaultSettingsFolder,
                                   QString *error)
{
    // Restores into a copy, so a failed read leaves the table's layout untouched; the copy is set
    // only on success.
    PivotLayout layout = m_table->layout();
    if (!PivotLayoutFile::restoreFrom(layout, userSettingsFolder, defaultSettingsFolder, name(), error))
        return false;
    m_table->setLayout(layout);
    return true;
}

void PivotGrid::printPreview(const QString &title, const QString &documentName)
{
    // Prints with the grid's own style, and window() parents the preview.
    PivotPrinter(*m_table, m_style).preview(title, window(), documentName);
}

ExportTable PivotGrid::exportTable(const QString &title) const
{
    // The layout is expanded everywhere and the result computed afresh from the source, so groups
    // collapsed on screen do not shorten the export; an empty title falls back to name().
    const PivotLayout layout = PivotExport::expandedEverywhere(m_table->layout());
    return PivotExport::toTable(PivotEngine::compute(m_table->source(), layout), layout,
                                title.isEmpty() ? name() : title);
}
