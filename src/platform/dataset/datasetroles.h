#pragma once
#include <Qt>

// Item roles shared by every model over a dataset and every view of one.
// Views sort, group and summarise on RawValueRole, never on the shown text.
namespace DatasetRole {
enum : int {
    RawValue = Qt::UserRole + 1,   // the field's value as stored (QVariant, invalid = null)
    FieldName,                     // the field's name (header data, horizontal)
    DisplayFormat,                 // the field's display format pattern (header data)
    FieldKind,                     // data / calculated / lookup (header data)
    ReadOnly,                      // bool (header data)
};
}
