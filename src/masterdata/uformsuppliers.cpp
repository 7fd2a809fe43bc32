/*
 * Builds the suppliers window on the address-book base. suppliers() names the dataset, the
 * dataSUPLLIERS query, the list's columns and the question asked on close, and BuildForm lays out
 * the edit page as label and editor pairs. Everything else comes from the base.
 */
#include "masterdata/uformsuppliers.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {
AddressBookSetup suppliers()
{
    AddressBookSetup s;
    s.caption = QStringLiteral("Αρχείο προμηθευτών");
    s.dataset = QStringLiteral("DSuppliers");
    s.statement = QStringLiteral("Select *  from dataSUPLLIERS");
    s.levelName = QStringLiteral("SuppliersList");
    s.columns = {QStringLiteral("supID"), QStringLiteral("supNAME"), QStringLiteral("supADRES1"),
                 QStringLiteral("supADRES2"), QStringLiteral("supTEL"), QStringLiteral("supFAX"),
                 QStringLiteral("supCONTACT")};
    s.countField = QStringLiteral("supNAME");
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Προμηθευτών ? !!! ");
    return s;
}
} // namespace

TFormSuppliers::TFormSuppliers(DocumentHost &host) : TAddressBookWindow(host, suppliers()) {}

void TFormSuppliers::BuildForm(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    // Five rows of pairs, with a second pair only in row 3 (phone and fax).
    addPairs(grid, 0, {{QStringLiteral("Επωνυμία"), textEditor(QStringLiteral("supNAME"))}});
    addPairs(grid, 1, {{QStringLiteral("Οδός Αριθμός"), textEditor(QStringLiteral("supADRES1"))}});
    addPairs(grid, 2, {{QStringLiteral("Τ.Κ. - Πόλη"), textEditor(QStringLiteral("supADRES2"))}});
    addPairs(grid, 3, {{QStringLiteral("Τηλέφωνο 1"), textEditor(QStringLiteral("supTEL"))},
                       {QStringLiteral("Fax"), textEditor(QStringLiteral("supFAX"))}});
    addPairs(grid, 4, {{QStringLiteral("Επαφή με:"), textEditor(QStringLiteral("supCONTACT"))}});
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    // The empty row 5 takes the spare height, so the fields stay at the top.
    grid->setRowStretch(5, 1);
}
