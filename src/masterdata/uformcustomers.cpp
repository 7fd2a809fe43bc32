/*
 * The customer address book, built on the generic address-book window. customers() fills an
 * AddressBookSetup with the customer table, its query, the list columns, the counted field and the
 * question asked on close. The three overrides add what is particular to customers: opening the
 * client-category dataset, showing categories by description in the list, and laying out the card
 * in a grid.
 */
#include "masterdata/uformcustomers.h"

#include "data/xdmdatasets.h"
#include "masterdata/recordform.h"
#include "platform/grid/gridtableview.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The columns list names the fields the list shows; clientCOD is the field the setup counts.
AddressBookSetup customers()
{
    AddressBookSetup s;
    s.caption = QStringLiteral("Αρχείο πελατών");
    s.dataset = QStringLiteral("DClients");
    s.statement = QStringLiteral("Select *  from dataCLIENTS");
    s.levelName = QStringLiteral("CustomersList");
    s.columns = {QStringLiteral("clientID"), QStringLiteral("clientCOD"), QStringLiteral("clinetNAME"),
                 QStringLiteral("CLcategID"), QStringLiteral("clientADRES1"), QStringLiteral("clientADRES2"),
                 QStringLiteral("clientAFM"), QStringLiteral("clientDOY"), QStringLiteral("clientTEL1"),
                 QStringLiteral("clientTEL2"), QStringLiteral("clientFAX"), QStringLiteral("clientEMAIL"),
                 QStringLiteral("clientCONTACT"), QStringLiteral("clientConTEL"), QStringLiteral("clientConEMAIL"),
                 QStringLiteral("clientLOGIS"), QStringLiteral("clientLogTEL"), QStringLiteral("clientLogEMAIL"),
                 QStringLiteral("clientREM")};
    s.countField = QStringLiteral("clientCOD");
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Πελατών ? !!! ");
    s.groupByBox = true;
    // Unlike the company and materials windows, this list shows its group-by box.
    s.insertAndDeleteKeys = true;
    return s;
}
} // namespace

TFormCustomers::TFormCustomers(DocumentHost &host) : TAddressBookWindow(host, customers()) {}

void TFormCustomers::OpenLookups()
{
    // ClientCateg must be open before the list column and the card's drop-down read its rows; it
    // is opened only if it is closed.
    openIfClosed(cachedDataset(QStringLiteral("ClientCateg")));
}

void TFormCustomers::ConfigureList(GridTableView *view)
{
    // The list's CLcategID column shows the CLcategDESCR of the category row with the same
    // CLcategID.
    setLookupColumn(view, QStringLiteral("CLcategID"), datasets().dataset(QStringLiteral("ClientCateg")),
                    QStringLiteral("CLcategID"), QStringLiteral("CLcategDESCR"));
}

void TFormCustomers::BuildForm(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    // Row 0 holds the code pair; the name editor then spans columns 2 to 5 of the same row.
    addPairs(grid, 0, {{QStringLiteral("Κωδ. - Επωνυμία"), textEditor(QStringLiteral("clientCOD"))}});
    grid->addWidget(textEditor(QStringLiteral("clinetNAME")), 0, 2, 1, 4);
    // This drop-down's value is the chosen category's CLcategID, and it shows CLcategDESCR.
    addPairs(grid, 1, {{QStringLiteral("Κατηγορία"), lookupEditor(QStringLiteral("CLcategID"), QStringLiteral("ClientCateg"),
                                                                  QStringLiteral("CLcategID"),
                                                                  QStringLiteral("CLcategDESCR"))}});
    addPairs(grid, 2, {{QStringLiteral("Οδός Αριθμός"), textEditor(QStringLiteral("clientADRES1"))},
                       {QStringLiteral("Τ.Κ. - Πόλη"), textEditor(QStringLiteral("clientADRES2"))}});
    addPairs(grid, 3, {{QStringLiteral("Τηλέφωνο 1"), textEditor(QStringLiteral("clientTEL1"))},
                       {QStringLiteral("Τηλεφωνο 2"), textEditor(QStringLiteral("clientTEL2"))}});
    addPairs(grid, 4, {{QStringLiteral("Fax"), textEditor(QStringLiteral("clientFAX"))},
                       {QStringLiteral("e-mail"), textEditor(QStringLiteral("clientEMAIL"))}});
    addPairs(grid, 5, {{QStringLiteral("ΑΦΜ"), textEditor(QStringLiteral("clientAFM"))},
                       {QStringLiteral("ΔΟΥ"), textEditor(QStringLiteral("clientDOY"))}});
    // Rows 6 and 7 hold three pairs each, so they use columns 0 to 5.
    addPairs(grid, 6, {{QStringLiteral("Επαφή με:"), textEditor(QStringLiteral("clientCONTACT"))},
                       {QStringLiteral("Τηλ. επαφής"), textEditor(QStringLiteral("clientConTEL"))},
                       {QStringLiteral("e-mail"), textEditor(QStringLiteral("clientConEMAIL"))}});
    addPairs(grid, 7, {{QStringLiteral("Λογιστήριο"), textEditor(QStringLiteral("clientLOGIS"))},
                       {QStringLiteral("Τηλ. Λογιστηρίου"), textEditor(QStringLiteral("clientLogTEL"))},
                       {QStringLiteral("e-mail"), textEditor(QStringLiteral("clientLogEMAIL"))}});
    // The remarks run beside the other fields.
    auto *remarks = new QLabel(QStringLiteral("Σχόλια"));
    grid->addWidget(remarks, 0, 6, Qt::AlignTop);
    // The remarks editor takes column 7 and spans rows 0 to 7, beside all the pairs.
    grid->addWidget(memoEditor(QStringLiteral("clientREM")), 0, 7, 8, 1);
    // The extra width goes to columns 1, 3, 5 and 7, and row 8 takes the spare height so rows 0 to
    // 7 stay at the top.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(7, 3);
    grid->setRowStretch(8, 1);
}
