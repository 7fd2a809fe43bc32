#pragma once
// The data module's catalogue: every dataset it owns, as data. Each entry says
// what the dataset is called, whether it caches rows (and to which table its
// changes are saved) or only reads them, the statement it starts with, and its
// fixed, ordered fields with their labels, kinds, lookups and whether an update
// may use them to find its row again.
//
// Nothing here opens anything: the data module builds its datasets from these
// entries, and tests read them to check what the datasets will be.

#include "platform/dataset/field.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace XdmCatalogue {

// A field as the data module's datasets declare it. A lookup names the
// dataset it reads (lookup.source stays empty), which the data module
// resolves when it builds its datasets.
struct CatalogueField : Field {
    QString lookupDataset;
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

struct DatasetDefinition {
    QString name;
    DatasetKind kind = DatasetKind::Cached;
    QString statement;     // initial statement; empty when its window sets one
    QString table;         // where saved changes go; empty: never saved
    bool notifiesAfterSave = true;
    DisplayFormats formats = DisplayFormats::None;
    QList<CatalogueField> fields; // empty: the columns the statement returns (FooDataSet)

    const CatalogueField *field(const QString &fieldName) const;
    bool isSaved() const { return kind == DatasetKind::Cached && !table.isEmpty(); }
};

// The columns of a table of the schema, in their order, with their labels.
const QList<CatalogueField> &tableColumns(const QString &table);
// The names of the schema's tables, sorted.
QStringList tableNames();

// Every dataset of the data module, in a fixed order.
const QList<DatasetDefinition> &datasets();

// The two totals datasets of the report data module, which share the
// catalogue's field definitions and formulas.
const QList<DatasetDefinition> &reportTotals();

// The dataset of that name in either list, or nullptr.
const DatasetDefinition *find(const QString &name);

} // namespace XdmCatalogue
