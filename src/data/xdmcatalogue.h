#pragma once
// The data module's catalogue: every dataset it owns, as data. Each entry says
// what the dataset is called, whether it caches rows (and to which table its
// changes are saved) or only reads them, the statement it starts with, and its
// fixed, ordered fields with their labels, kinds, lookups and whether an update
// may use them to find its row again.
//
// Nothing here opens anything: the data module builds its datasets from these
// entries, and tests read them to check what the datasets will be.

#include "platform/db/engine.h"

#include <QList>
#include <QString>

namespace XdmCatalogue {

enum class FieldKind { Data, Calculated, Lookup };

// A text looked up per row in another dataset: the row of `dataset` whose
// `matchField` equals this row's `keyField` gives `resultField`.
struct Lookup {
    QString keyField;
    QString dataset;
    QString matchField;
    QString resultField;
};

struct Field {
    QString name;
    ColumnType type = ColumnType::Unknown;
    int size = 0;          // Text(N): N
    QString label;         // empty: shown by its name
    FieldKind kind = FieldKind::Data;
    bool findsRow = true;  // used to find the row when a change is saved
    Lookup lookup;         // kind Lookup only
};

enum class DatasetKind {
    Cached, // rows held in memory with a log of changes
    Direct, // read-only rows of one statement
};

// Which display formats a dataset sets on its fields after opening.
enum class DisplayFormats {
    None,
    Standard, // integers, floats, percentages and dates by the settings
    Report,   // the totals variant: floats get the integer format too
};

struct Dataset {
    QString name;
    DatasetKind kind = DatasetKind::Cached;
    QString statement;     // initial statement; empty when its window sets one
    QString table;         // where saved changes go; empty: never saved
    bool notifiesAfterSave = true;
    DisplayFormats formats = DisplayFormats::None;
    QList<Field> fields;   // empty: the columns the statement returns (FooDataSet)

    const Field *field(const QString &fieldName) const;
    bool isSaved() const { return kind == DatasetKind::Cached && !table.isEmpty(); }
};

// The columns of a table of the schema, in their order, with their labels.
const QList<Field> &tableColumns(const QString &table);

// Every dataset of the data module, in a fixed order.
const QList<Dataset> &datasets();

// The two totals datasets of the report data module, which share the
// catalogue's field definitions and formulas.
const QList<Dataset> &reportTotals();

// The dataset of that name in either list, or nullptr.
const Dataset *find(const QString &name);

} // namespace XdmCatalogue
