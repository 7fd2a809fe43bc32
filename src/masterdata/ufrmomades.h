#pragma once
// The groups window: material groups, customer categories, staff
// specialities, and (super-user only) project phases and project types.

#include "masterdata/lookuptableswindow.h"

class TFrmOmades : public TLookupTablesWindow {
    Q_OBJECT
public:
    explicit TFrmOmades(DocumentHost &host);
};
