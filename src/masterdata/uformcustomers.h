/*
 * Binds the generic address-book window to the customer table, its category lookup and its card
 * layout.
 */
#pragma once
// The customers' address book.

#include "masterdata/addressbookwindow.h"

class TFormCustomers : public TAddressBookWindow {
    Q_OBJECT
public:
    explicit TFormCustomers(DocumentHost &host);

protected:
    void OpenLookups() override;
    void BuildForm(QWidget *page) override;
    void ConfigureList(GridTableView *view) override;
};
