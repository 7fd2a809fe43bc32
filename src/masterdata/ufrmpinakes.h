#pragma once
// The tables window: years, zones, banks, units, kinds of project expense,
// room names, and (super-user only) months.

#include "masterdata/lookuptableswindow.h"

class TFrmPinakes : public TLookupTablesWindow {
    Q_OBJECT
public:
    explicit TFrmPinakes(DocumentHost &host);
};
