#pragma once
#include "platform/dataset/datasetroles.h"

// Roles the grid's proxy adds to those of the dataset models.
namespace GridRole {
enum : int {
    RowKind = Qt::UserRole + 100,  // GridRowKind of the row
    GroupLevel,                    // nesting depth of a group or group-footer row (0 = outermost)
    GroupKey,                      // the value a group row groups by
    RecordCount,                   // records under a group row
    SourceRow,                     // row of a record in the source model
};
}

enum class GridRowKind { Record = 0, Group = 1, GroupFooter = 2 };
