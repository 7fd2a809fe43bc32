#pragma once
// "Απασχόληση προσωπικού": the staff's days and hours, with their cost and pay.

#include "ledgers/ledgerwindow.h"

class TFormLaborData : public TLedgerWindow {
    Q_OBJECT
public:
    explicit TFormLaborData(DocumentHost &host);
    static LedgerSetup ledgerSetup();

protected:
    void openLookupDatasets() override;
    void configureList(GridTableView *view) override;
    void configurePivot(int index, PivotGrid *pivot) override;
    void fillNewRecord(CachedDataset *ledger, const QDate &date) override;
};
