#pragma once
// The data side of one pivot table: its rows (read from a model, kept up to
// date as the model changes, or given directly as columns), its layout and
// the result computed from both. Views show the result and ask for changes
// here; every change recomputes and emits changed().

#include "platform/pivot/engine/pivotengine.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

#include <QAbstractItemModel>

class PivotTable : public QObject {
    Q_OBJECT
public:
    explicit PivotTable(QObject *parent = nullptr);

    // The component name: layout files are "P_" + name + ".ini".
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Reads the model's rows now and again whenever the model changes.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    // Rows given directly (no model).
    void setSource(PivotSource source);
    const PivotSource &source() const { return m_source; }

    const PivotLayout &layout() const { return m_layout; }
    void setLayout(const PivotLayout &layout);
    const PivotResult &result() const { return m_result; }

    // Places fields as a window arranges its pivot: fields not named stay
    // where they are.
    void setFieldArea(const QString &field, PivotArea area, int position = -1);
    // Puts the fields, in this order, at the end of the area.
    void placeFields(PivotArea area, const QStringList &fields);

    // Shows a field's values by other texts (a project number by the
    // project's description); grouping and order stay on the raw values.
    using ValueLabeler = std::function<QString(const QVariant &value)>;
    void setValueLabeler(const QString &field, ValueLabeler labeler);
    void setSummary(const QString &field, PivotSummary summary);
    void setDisplayFormat(const QString &field, const QString &pattern);
    void setFilter(const QString &field, const PivotValueFilter &filter);
    void setDescending(const QString &field, bool descending);
    void setFieldWidth(const QString &field, int width);
    void setValueExpanded(const QString &field, const QString &key, bool expanded);
    void expandAll(const QString &field);
    void collapseAll(const QString &field);
    void expandEverything();
    void collapseEverything();
    void setTotalsShown(bool rowGrand, bool columnGrand, bool rowGroups, bool columnGroups);

    bool saveLayout(const QString &path, QString *error = nullptr) const;
    bool restoreLayout(const QString &path);

    // Re-reads the model at once (a change is otherwise applied when control
    // returns to the event loop, so a burst of changes costs one recompute).
    void refresh();

Q_SIGNALS:
    void changed();

private:
    void scheduleRefresh();
    void applyLabels();
    void recompute();
    template <typename Edit> void editLayout(Edit edit);

    QString m_name;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    PivotSource m_source;
    PivotLayout m_layout;
    PivotResult m_result;
    QHash<QString, ValueLabeler> m_labelers;   // by lower-case field name
    bool m_refreshPending = false;
};
