#pragma once
// "Γενικά έξοδα έργων": the ledger of general project expenses.

#include "ledgers/ledgerwindow.h"

class TFormProjectExpens : public TLedgerWindow {
    Q_OBJECT
public:
    explicit TFormProjectExpens(DocumentHost &host);
    static LedgerSetup ledgerSetup();

protected:
    void openLookupDatasets() override;
    void configureList(GridTableView *view) override;
    void configurePivot(int index, PivotGrid *pivot) override;
};
