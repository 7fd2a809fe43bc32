#pragma once
// Finds the record of a lookup model by its key and gives the text shown for
// it. Keys are indexed once and re-indexed when the lookup model changes.

#include "platform/grid/gridcolumn.h"

#include <QHash>
#include <QObject>

class LookupResolver : public QObject {
    Q_OBJECT
public:
    LookupResolver(const GridLookup &lookup, QObject *parent = nullptr);

    const GridLookup &lookup() const { return m_lookup; }
    int rowOfKey(const QVariant &key) const;       // -1 when absent
    QString textOf(const QVariant &key) const;     // "" for a null or unknown key
    QVariant keyAt(int row) const;
    int column(const QString &field) const;        // column of a field of the lookup model

Q_SIGNALS:
    void changed();

private:
    void invalidate();
    void index() const;

    GridLookup m_lookup;
    mutable bool m_indexed = false;
    mutable QHash<QString, int> m_rows;
};
