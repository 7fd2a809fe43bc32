#pragma once
// "Τιμολόγια υλικών": supplier invoices of materials charged straight to a project.

#include "ledgers/ledgerwindow.h"

class TFormMaterialInvoices : public TLedgerWindow {
    Q_OBJECT
public:
    explicit TFormMaterialInvoices(DocumentHost &host);
    static LedgerSetup ledgerSetup();

protected:
    void openLookupDatasets() override;
    void configureList(GridTableView *view) override;
    void configurePivot(int index, PivotGrid *pivot) override;
};
