#pragma once
#include "platform/db/engine.h"

#include <QString>

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

// Where a lookup field finds its text: the row of `source` whose `matchField`
// equals this row's `keyField`, and its `resultField`.
struct LookupSource {
    QString keyField;
    const Dataset *source = nullptr;
    QString matchField;
    QString resultField;
};

// One field of a dataset. Data fields are columns of the statement; calculated
// and lookup fields are computed per row and never written to the database.
struct Field {
    QString name;
    ColumnType type = ColumnType::Unknown;  // Unknown: taken from the statement's column
    int size = 0;                           // Text(N): N
    QString label;                          // caption of views; the name when empty
    QString displayFormat;                  // pattern of platform/format; empty: plain
    FieldKind kind = FieldKind::Data;
    bool usedToFindRow = true;              // compared with its original value on UPDATE/DELETE
    LookupSource lookup;

    QString caption() const { return label.isEmpty() ? name : label; }
    bool isStored() const { return kind == FieldKind::Data; }

    static Field data(const QString &name, const QString &label = QString())
    {
        Field f;
        f.name = name;
        f.label = label;
        return f;
    }
    static Field calculated(const QString &name, ColumnType type, const QString &label = QString(), int size = 0)
    {
        Field f;
        f.name = name;
        f.type = type;
        f.size = size;
        f.label = label;
        f.kind = FieldKind::Calculated;
        return f;
    }
    static Field lookupIn(const QString &name, const QString &label, const QString &keyField,
                          const Dataset *source, const QString &matchField, const QString &resultField,
                          ColumnType type = ColumnType::Text, int size = 50)
    {
        Field f;
        f.name = name;
        f.type = type;
        f.size = size;
        f.label = label;
        f.kind = FieldKind::Lookup;
        f.lookup = {keyField, source, matchField, resultField};
        return f;
    }
    Field &notUsedToFindRow()
    {
        usedToFindRow = false;
        return *this;
    }
    Field &withType(ColumnType t, int sz = 0)
    {
        type = t;
        size = sz;
        return *this;
    }
};
