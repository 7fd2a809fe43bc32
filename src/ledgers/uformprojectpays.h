#pragma once
// "Πληρωμές έργων": what customers paid on their projects, in cash or by
// cheque. No calendar, only the date fields; payments are added and edited
// in the payment editor; one analysis, the cheque portfolio by due month.

#include "ledgers/ledgerwindow.h"

class TFormProjectPays : public TLedgerWindow {
    Q_OBJECT
public:
    explicit TFormProjectPays(DocumentHost &host);
    static LedgerSetup ledgerSetup();

    void BtnInsertNewClick() override;
    // A double click on a row: the payment editor on that payment.
    void ListDblClick();

protected:
    void openLookupDatasets() override;
    void configureList(GridTableView *view) override;
    void configurePivot(int index, PivotGrid *pivot) override;

private:
    void editAndSave();
};
