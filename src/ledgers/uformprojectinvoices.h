#pragma once
// "Τιμολόγια έργου": invoices issued to the customer per project. Its pivots
// read the list itself, unsaved changes included.

#include "ledgers/ledgerwindow.h"

class TFormProjectINVOICES : public TLedgerWindow {
    Q_OBJECT
public:
    explicit TFormProjectINVOICES(DocumentHost &host);
    static LedgerSetup ledgerSetup();

protected:
    void openLookupDatasets() override;
    void configureList(GridTableView *view) override;
    void configurePivot(int index, PivotGrid *pivot) override;
};
