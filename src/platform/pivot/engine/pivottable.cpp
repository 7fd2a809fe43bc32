/*
 * Holds one pivot table's source rows, layout and computed result, and recomputes the result after
 * every change. Rows come either from a model, which is read again whenever its signals report a
 * change, or directly as a PivotSource. Both paths run the same chain: labelers set display texts
 * on the raw values, the layout is synced with the source's columns, PivotEngine::compute builds
 * the result, and changed() tells views. Layout setters go through editLayout, which applies one
 * edit and then recomputes once.
 */
#include "platform/pivot/engine/pivottable.h"

#include "platform/pivot/engine/pivotlayoutfile.h"

#include <QAbstractItemModel>
#include <QTimer>

PivotTable::PivotTable(QObject *parent)
    : QObject(parent)
{
}

void PivotTable::setModel(QAbstractItemModel *model)
{
    // Drops the signal links to the previous model first, so a model no longer shown cannot
    // schedule refreshes. Setting the same model again therefore never doubles its links.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_model = model;
    if (model) {
        using M = QAbstractItemModel;
        // Every model signal only schedules a refresh, so a burst of inserts and data changes
        // within one event-loop pass is read once. destroyed is included because m_model, a
        // QPointer, is then null, and the refresh empties the rows.
        auto later = [this] { scheduleRefresh(); };
        m_connections << connect(model, &M::dataChanged, this, later)
                      << connect(model, &M::rowsInserted, this, later)
                      << connect(model, &M::rowsRemoved, this, later)
                      << connect(model, &M::rowsMoved, this, later)
                      << connect(model, &M::columnsInserted, this, later)
                      << connect(model, &M::columnsRemoved, this, later)
                      << connect(model, &M::modelReset, this, later)
                      << connect(model, &M::layoutChanged, this, later)
                      << connect(model, &M::headerDataChanged, this, later)
                      << connect(model, &QObject::destroyed, this, later);
    }
    // Reads the new model, or empties the rows for a null one, at once rather than waiting for a
    // signal.
    refresh();
}

void PivotTable::setSource(PivotSource source)
{
    // Detaching any model stops its later signals from replacing the given rows. Its refresh also
    // cancels a pending refresh before the new rows are moved in.
    setModel(nullptr);
    m_source = std::move(source);
    applyLabels();
    m_layout.syncWithSource(m_source);
    recompute();
}

void PivotTable::scheduleRefresh()
{
    // One queued call per event-loop pass is enough, because it reads the model as it is when it
    // runs.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct refresh() in the meantime clears the flag, so the queued call then does nothing
        // instead of reading the model a second time.
        if (m_refreshPending)
            refresh();
    });
}

void PivotTable::refresh()
{
    m_refreshPending = false;
    // m_model is null after the model was destroyed or set to nullptr, and the table then has no
    // rows.
    if (!m_model)
        m_source.clear();
    else
        m_source = PivotSource::fromModel(*m_model);
    // Labels must be on the source before the layout syncs with it and the engine computes from
    // it.
    applyLabels();
    m_layout.syncWithSource(m_source);
    recompute();
}

void PivotTable::applyLabels()
{
    for (int c = 0; c < m_source.columnCount(); ++c) {
        // Labelers are keyed by lower-case name, so one set for "Project" also applies to a column
        // named "project". Columns without a labeler keep the labels they already have.
        const ValueLabeler labeler = m_labelers.value(m_source.column(c).name.toLower());
        if (!labeler)
            continue;
        // One label per value, at the same index as the value it names.
        QVector<QString> labels;
        for (const QVariant &v : m_source.column(c).values)
            labels.append(labeler(v));
        m_source.setLabels(c, labels);
    }
}

void PivotTable::setValueLabeler(const QString &field, ValueLabeler labeler)
{
    m_labelers.insert(field.toLower(), std::move(labeler));
    // The column's labels are cleared first, so installing an empty labeler, which applyLabels
    // skips, leaves the column without its old labels.
    const int c = m_source.indexOf(field);
    if (c >= 0)
        m_source.setLabels(c, {});
    applyLabels();
    recompute();
}

void PivotTable::placeFields(PivotArea area, const QStringList &fields)
{
    editLayout([&](PivotLayout &l) {
        // Each field goes to the end of the area in list order, so ["A", "B"] ends as "…, A, B".
        for (const QString &f : fields)
            l.moveField(f, area);
    });
}

void PivotTable::recompute()
{
    m_result = PivotEngine::compute(m_source, m_layout);
    Q_EMIT changed();
}

void PivotTable::setLayout(const PivotLayout &layout)
{
    // A layout from outside may name fields the source lacks or lack fields the source has;
    // syncing and normalizing adapt it before it is computed.
    m_layout = layout;
    m_layout.syncWithSource(m_source);
    m_layout.normalize();
    recompute();
}

template <typename Edit>
void PivotTable::editLayout(Edit edit)
{
    edit(m_layout);
    recompute();
}

void PivotTable::setFieldArea(const QString &field, PivotArea area, int position)
{
    editLayout([&](PivotLayout &l) { l.moveField(field, area, position); });
}

void PivotTable::setSummary(const QString &field, PivotSummary summary)
{
    // An unknown field name is ignored here and in the setters below, but the result is still
    // recomputed and changed() emitted.
    editLayout([&](PivotLayout &l) { if (auto *f = l.field(field)) f->summary = summary; });
}

void PivotTable::setDisplayFormat(const QString &field, const QString &pattern)
{
    editLayout([&](PivotLayout &l) { if (auto *f = l.field(field)) f->displayFormat = pattern; });
}

void PivotTable::setFilter(const QString &field, const PivotValueFilter &filter)
{
    editLayout([&](PivotLayout &l) { if (auto *f = l.field(field)) f->filter = filter; });
}

void PivotTable::setDescending(const QString &field, bool descending)
{
    editLayout([&](PivotLayout &l) { if (auto *f = l.field(field)) f->descending = descending; });
}

void PivotTable::setFieldWidth(const QString &field, int width)
{
    // Negative widths are clamped to 0.
    editLayout([&](PivotLayout &l) { if (auto *f = l.field(field)) f->width = std::max(0, width); });
}

void PivotTable::setValueExpanded(const QString &field, const QString &key, bool expanded)
{
    editLayout([&](PivotLayout &l) { l.setValueExpanded(field, key, expanded); });
}

void PivotTable::expandAll(const QString &field)
{
    editLayout([&](PivotLayout &l) { l.expandAll(field); });
}

void PivotTable::collapseAll(const QString &field)
{
    editLayout([&](PivotLayout &l) { l.collapseAll(field); });
}

void PivotTable::expandEverything()
{
    // Covers every field in the layout, hidden ones included.
    editLayout([](PivotLayout &l) { for (auto &f : l.fields) l.expandAll(f.name); });
}

void PivotTable::collapseEverything()
{
    editLayout([](PivotLayout &l) { for (auto &f : l.fields) l.collapseAll(f.name); });
}

void PivotTable::setTotalsShown(bool rowGrand, bool columnGrand, bool rowGroups, bool columnGroups)
{
    editLayout([&](PivotLayout &l) {
        l.showRowGrandTotals = rowGrand;
        l.showColumnGrandTotals = columnGrand;
        l.showRowTotals = rowGroups;
        l.showColumnTotals = columnGroups;
    });
}

bool PivotTable::saveLayout(const QString &path, QString *error) const
{
    return PivotLayoutFile::save(m_layout, path, error);
}

bool PivotTable::restoreLayout(const QString &path)
{
    // Restores into a copy, so a failed read leaves the current layout unchanged and runs no
    // recompute.
    PivotLayout layout = m_layout;
    if (!PivotLayoutFile::restore(layout, path))
        return false;
    setLayout(layout);
    return true;
}
