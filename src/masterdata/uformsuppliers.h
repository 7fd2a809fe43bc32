/*
 * The suppliers' address book, whose only addition to its base is the form layout.
 */
#pragma once
// The suppliers' address book.

#include "masterdata/addressbookwindow.h"

class TFormSuppliers : public TAddressBookWindow {
    Q_OBJECT
public:
    explicit TFormSuppliers(DocumentHost &host);

protected:
    void BuildForm(QWidget *page) override;
};
