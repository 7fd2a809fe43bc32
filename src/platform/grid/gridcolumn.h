#pragma once
// What a grid view knows of one of its columns beyond the header's place and
// width (the caption is the field's label, from the model): editor,
// summaries, lookup and button settings. Columns are
// keyed by field name, so settings survive fields being added or reordered.

#include "platform/grid/summary.h"

#include <QPointer>
#include <QAbstractItemModel>
#include <QStringList>

// A column whose value is the key of a record of another model: it shows the
// text of displayField of that record, and its editor lists listFields.
struct GridLookup {
    QPointer<QAbstractItemModel> model;
    QString keyField;
    QString displayField;
    QStringList listFields;       // empty = displayField only
    bool immediatePost = false;   // a choice is written at once, not when the cell is left

    bool isValid() const { return model && !keyField.isEmpty() && !displayField.isEmpty(); }
};

enum class EditorKind { Auto, Text, Number, Date, Memo, Check, Lookup, Button };

struct GridColumn {
    QString name;                 // field name
    EditorKind editor = EditorKind::Auto;
    bool readOnly = false;
    bool offeredInChooser = true; // false: never offered back once hidden
    Qt::Alignment alignment = {}; // empty = numbers right, the rest left
    SummaryRule footer;
    SummaryRule groupFooter;
    GridLookup lookup;
    QString buttonText;           // button columns: the button's caption
};
