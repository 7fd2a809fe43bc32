/*
 * Builds the staff window on the address-book base. personnel() describes what the base reads and
 * lists: dataset DStuff, its query ordered by stufID, the list's columns and the question asked on
 * close. ConfigureList turns the speciality column into a lookup and locks the two derived rates.
 * BuildForm lays out the edit page: label and editor pairs, a line for the agreed daily hours, and
 * a box of rates. The constructor puts its own new-record action in place of the base's insert
 * button.
 */
#include "masterdata/uformpersonel.h"

#include "data/xdmdatasets.h"
#include "masterdata/recordform.h"
#include "platform/grid/gridtableview.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

// Tooltip for the rate editors that BuildForm marks as derived, telling the user the value is
// filled in after posting.
const QString TFormPersonel::DerivedHint = QStringLiteral("Θα υπολογισθεί αυτόματα μετά την καταχώρηση");

namespace {
// The setup handed to the base constructor; the columns listed here are the fields of dataSTUFF
// that the list offers.
AddressBookSetup personnel()
{
    AddressBookSetup s;
    s.caption = QStringLiteral("Αρχείο προσωπικού");
    s.dataset = QStringLiteral("DStuff");
    s.statement = QStringLiteral("Select *  from dataSTUFF ORDER BY stufID");
    s.levelName = QStringLiteral("PersonelList");
    s.columns = {QStringLiteral("stufID"), QStringLiteral("stufNAME"), QStringLiteral("STUFspecID"),
                 QStringLiteral("stufADRES1"), QStringLiteral("stufADRES2"), QStringLiteral("stufTEL"),
                 QStringLiteral("stufMOBILE"), QStringLiteral("stufAFM"), QStringLiteral("stufDOY"),
                 QStringLiteral("stufDailyPay"), QStringLiteral("stufDayCost"), QStringLiteral("stufHoursPerDay"),
                 QStringLiteral("stufDayCharge"), QStringLiteral("stufHCOST"), QStringLiteral("stufHCOSTov"),
                 QStringLiteral("stufAMKA"), QStringLiteral("stufIKA"), QStringLiteral("StufStatusDescription"),
                 QStringLiteral("stufREM"), QStringLiteral("stufHourlyPay"),
                 QStringLiteral("stufCustomerChargePerHour"), QStringLiteral("stufOverHourPay")};
    s.countField = QStringLiteral("stufNAME");
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Προσωπικού ? !!! ");
    s.listEditable = true;
    return s;
}
} // namespace

TFormPersonel::TFormPersonel(DocumentHost &host) : TAddressBookWindow(host, personnel())
{
    // Reuses the icon of the base's insert button, so the replacement looks the same;
    // NewRecordClick only forwards to BtnInsertNewClick.
    NewRecord = new QAction(BtnInsertNew->icon(), QStringLiteral("Νέα εγγραφή"), this);
    NewRecord->setObjectName(QStringLiteral("NewRecord"));
    // Inserted before BtnInsertNew, which is hidden rather than removed, so the new action keeps
    // that button's place in the bar.
    actionsBar()->insertAction(BtnInsertNew, NewRecord);
    BtnInsertNew->setVisible(false);
    connect(NewRecord, &QAction::triggered, this, &TFormPersonel::NewRecordClick);
}

// StufSpecs is opened only when closed, while StufStatus is always reopened with its statement, so
// the status list is read again each time the lookups open.
void TFormPersonel::OpenLookups()
{
    openIfClosed(cachedDataset(QStringLiteral("StufSpecs")));
    reopen(cachedDataset(QStringLiteral("StufStatus")), QStringLiteral("Select *  from TAB_StufStatus"));
}

void TFormPersonel::ConfigureList(GridTableView *view)
{
    // The speciality id is shown through the description looked up in StufSpecs by STUFspecID.
    setLookupColumn(view, QStringLiteral("STUFspecID"), datasets().dataset(QStringLiteral("StufSpecs")),
                    QStringLiteral("STUFspecID"), QStringLiteral("STUFspecDESCR"));
    // The kind is shown through its description only.
    view->configureColumn(QStringLiteral("stufSTATUS"), [](GridColumn &c) { c.offeredInChooser = false; });
    // stufHCOST and stufHourlyPay are locked in the list as well as on the form, because both are
    // derived from the daily rates.
    for (const char *derived : {"stufHCOST", "stufHourlyPay"})
        view->configureColumn(QLatin1String(derived), [](GridColumn &c) { c.readOnly = true; });
}

// Rows 0 to 5 hold label and editor pairs, row 6 the hours line, row 7 the rates box, and the
// empty row 8 takes the spare height so the fields stay at the top.
void TFormPersonel::BuildForm(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    auto *remarks = memoEditor(QStringLiteral("stufREM"));
    // Three text lines plus 12 pixels for the frame: high enough for short remarks without
    // crowding the pairs beside it.
    remarks->setFixedHeight(remarks->fontMetrics().lineSpacing() * 3 + 12);
    auto *kind = lookupEditor(QStringLiteral("stufSTATUS"), QStringLiteral("StufStatus"), QStringLiteral("ID"),
                              QStringLiteral("DESCRIPTION"));
    addPairs(grid, 0, {{QStringLiteral("Επωνυμία"), textEditor(QStringLiteral("stufNAME"))},
                       {QStringLiteral("Χαρακτηρισμός Εργαζομένου"), kind}});
    addPairs(grid, 1, {{QStringLiteral("Ειδικότητα"), lookupEditor(QStringLiteral("STUFspecID"), QStringLiteral("StufSpecs"),
                                                                   QStringLiteral("STUFspecID"),
                                                                   QStringLiteral("STUFspecDESCR"))},
                       {QStringLiteral("Σχόλια"), remarks}});
    addPairs(grid, 2, {{QStringLiteral("Διεύθυνση"), textEditor(QStringLiteral("stufADRES1"))},
                       {QStringLiteral("TK - Πόλη"), textEditor(QStringLiteral("stufADRES2"))}});
    addPairs(grid, 3, {{QStringLiteral("Τηλέφωνο"), textEditor(QStringLiteral("stufTEL"))},
                       {QStringLiteral("Κινητό"), textEditor(QStringLiteral("stufMOBILE"))}});
    addPairs(grid, 4, {{QStringLiteral("ΑΦΜ"), textEditor(QStringLiteral("stufAFM"))},
                       {QStringLiteral("ΔΟΥ"), textEditor(QStringLiteral("stufDOY"))}});
    addPairs(grid, 5, {{QStringLiteral("Αρ.Μητρώου ΙΚΑ"), textEditor(QStringLiteral("stufIKA"))},
                       {QStringLiteral("AMKA"), textEditor(QStringLiteral("stufAMKA"))}});

    // The hours field sits in its own grid; its width is capped at 100 and a stretching empty
    // third column takes the rest, so the editor does not widen with the window.
    auto *hours = new QGridLayout;
    hours->addWidget(new QLabel(QStringLiteral(" Συμφωνημένες ώρες ΚΑΝΟΝΙΚΗΣ εργασίας ανά ημέρα :")), 0, 0);
    QLineEdit *hoursPerDay = textEditor(QStringLiteral("stufHoursPerDay"));
    hoursPerDay->setMaximumWidth(100);
    hours->addWidget(hoursPerDay, 0, 1);
    hours->setColumnStretch(2, 1);
    grid->addLayout(hours, 6, 0, 1, 4);

    // The rates: cost on the left, pay on the right; the hourly ones are
    // worked out from the daily ones when the record is posted.
    auto *rates = new QGroupBox;
    auto *r = new QGridLayout(rates);
    r->addWidget(new QLabel(QStringLiteral("Κόστος")), 0, 1, Qt::AlignHCenter);
    r->addWidget(new QLabel(QStringLiteral("Πληρωμή")), 0, 3, Qt::AlignHCenter);
    // Each entry fills one row of the box: the cost editor in column 1 and the pay editor in
    // column 3. The derived flag applies to both editors of that row.
    struct RateRow { const char *label; const char *cost; const char *payLabel; const char *pay; bool derived; };
    const RateRow rows[] = {
        {"ΗΜΕΡΗΣΙΟ κόστος (αμοιβή + ασφαλ. εισφορές) :", "stufDayCost", "ΚΑΘΑΡΟ ημερομίσθιο", "stufDailyPay", false},
        {"Ωριαίο κόστος : Ημερήσιο / ώρες καν. εργασίας :", "stufHCOST", "Ωριαία πληρωμή ", "stufHourlyPay", true},
        {"Κόστος Υπερωρίας (αμοιβή + ασφαλ. εισφορές) :", "stufHCOSTov", "Υπερωρία", "stufOverHourPay", false},
        {" Χρέωση εργασίας σε πελάτες - ανά ΗΜΕΡΑ :", "stufDayCharge", "Ωρα", "stufCustomerChargePerHour", false},
    };
    // Starts at 1 because row 0 holds the cost and pay headings.
    int row = 1;
    for (const RateRow &rate : rows) {
        QLineEdit *cost = textEditor(QLatin1String(rate.cost));
        QLineEdit *pay = textEditor(QLatin1String(rate.pay));
        for (QLineEdit *edit : {cost, pay}) {
            edit->setAlignment(Qt::AlignRight);
            if (rate.derived) {
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
                edit->setToolTip(DerivedHint);
                // The field takes the window colour as its base and the disabled text colour, so
                // it looks disabled yet still shows its value; being read-only and unfocusable
                // also keeps it out of the tab order.
                QPalette greyed = edit->palette();
                greyed.setColor(QPalette::Base, edit->palette().color(QPalette::Window));
                greyed.setColor(QPalette::Text, edit->palette().color(QPalette::Disabled, QPalette::Text));
                edit->setPalette(greyed);
            }
        }
        // Labels are UTF-8 char literals, so fromUtf8 is needed. The field names are plain ASCII,
        // which is why QLatin1String is enough for them.
        r->addWidget(new QLabel(QString::fromUtf8(rate.label)), row, 0);
        r->addWidget(cost, row, 1);
        r->addWidget(new QLabel(QString::fromUtf8(rate.payLabel)), row, 2, Qt::AlignRight);
        r->addWidget(pay, row, 3);
        ++row;
    }
    r->setColumnStretch(1, 1);
    r->setColumnStretch(3, 1);
    grid->addWidget(rates, 7, 0, 1, 4);
    // The editor columns 1 and 3 share the extra width equally.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(8, 1);
}
