#pragma once
// The staff's address book, with each member's rates of cost, pay and charge.

#include "masterdata/addressbookwindow.h"

class TFormPersonel : public TAddressBookWindow {
    Q_OBJECT
public:
    explicit TFormPersonel(DocumentHost &host);

    // The window's own new-record button, in the place of the base's.
    QAction *NewRecord = nullptr;
    void NewRecordClick() { BtnInsertNewClick(); }

    static const QString DerivedHint;

protected:
    void OpenLookups() override;
    void BuildForm(QWidget *page) override;
    void ConfigureList(GridTableView *view) override;
};
