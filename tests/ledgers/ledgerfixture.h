#pragma once
// The master data fixture with the ledger windows registered and a small
// firm: two clients, three projects, two active staff members and one who
// left, a supplier, and entries in every ledger in March and April 2010,
// among them some whose project, supplier, staff member or bank is missing.

#include "../masterdata/masterdatafixture.h"

#include "ledgers/ledgerwindows.h"
#include "ledgers/uformprojectpaysedit.h"

#include <QApplication>
#include <QTimer>

#include <functional>

inline const char *const LedgerRows = R"SQL(
INSERT INTO dataCLIENTS (clientID, clinetNAME) VALUES (11, 'Παπαδόπουλος Γιώργος'), (12, 'Οικοδομική Αλφα');
INSERT INTO dataPROJECTS (prjID, prjCODE, prjDESCR1, prjDESCR2, clientID, prjCONTACT, prjConTEL) VALUES
  (1, '10-001', 'Κουζίνα Κηφισιά', 'Πλήρης ανακαίνιση', 11, 'Μαρία Ιωάννου', '2101111111'),
  (2, '10-002', 'Μπάνιο Χαλάνδρι', 'Πλακάκια', 12, 'Ανδρέας Κώστα', '2102222222'),
  (3, '10-003', 'Βεράντα Πειραιάς', NULL, 12, 'Ζωή Μελά', '2103333333');
INSERT INTO dataSTUFF (stufID, stufNAME, STUFspecID, stufHCOST, stufHCOSTov, stufDayCost, stufDailyPay,
  stufHourlyPay, stufOverHourPay, stufSTATUS) VALUES
  (1, 'Τεχνίτης Άλφα', 1, 10, 15, 80, 60, 8, 12, 1), (2, 'Τεχνίτης Βήτα', 1, 9, 13, 70, 55, 7, 10, 1),
  (3, 'Τεχνίτης Γάμμα', 1, 8, 12, 64, 50, 6, 9, 2);
INSERT INTO TAB_Banks (bankID, bankDESCR) VALUES (2, 'Τράπεζα Πειραιώς'), (3, 'Εθνική');
INSERT INTO wstuffDETAIL (wcardID, stufID, stfLaborPays, stfwHOURS, stfwHOURSov, PRJID, wDATE) VALUES
  (-1, 1, 1, 2, 1, 1, '2010-03-05'), (-1, 2, 1, 0, 2, -1, '2010-03-10'), (-1, 9, 2, 4, 0, 2, '2010-03-31'),
  (-1, 3, 1, 3, 0, 3, '2010-04-07');
INSERT INTO "prοjEXPENCES" (prjID, PexpDATE, TexpID, PexpDESCR, PexpAMMOUNT, PexpVAT) VALUES
  (1, '2010-03-05', 1, 'Μεταφορικά', 124, 24), (-1, '2010-03-12', 1, 'Χωρίς έργο', 62, 12),
  (2, '2010-03-31', 7, 'Άγνωστο είδος', 31, 6), (3, '2010-04-07', 1, 'Απρίλιος', 50, 0);
INSERT INTO matINVOICES (prjID, supID, minvDATE, minvNO, minvCOST, minvPRICE, minvVATp, minvDISCp) VALUES
  (1, 1, '2010-03-05', 'Τ-1', 100, 150, 24, 0), (2, 5, '2010-03-20', 'Τ-2', 40, 60, 24, 10),
  (-1, 1, '2010-03-31', 'Τ-3', 10, 12, 24, 0), (3, 1, '2010-04-07', 'Τ-4', 5, 6, 24, 0);
INSERT INTO projPAYS (prjID, payDATE, payDESCR, payAMMOUNT, paywID, payChkNO, bankID, payChkDATE, chpID) VALUES
  (1, '2010-03-05', 'Προκαταβολή', 1000, 1, NULL, 1, NULL, 1),
  (-1, '2010-03-10', 'Μετρητά χωρίς έργο', 200, 1, NULL, 1, NULL, 1),
  (2, '2010-03-15', 'Επιταγή', 500, 2, '7001', 2, '2010-05-20', 2),
  (2, '2010-03-31', 'Επιταγή χωρίς τράπεζα', 300, 2, '7002', 99, '2010-06-10', 2),
  (3, '2010-04-07', 'Απρίλιος', 50, 1, NULL, 1, NULL, 1);
INSERT INTO projINVOICES (prjID, PinvDATE, PinvNO, PinvDESCR, PinvAMMOUNT, PinvREDUCp, PinvVATp, PinvTAXp) VALUES
  (1, '2010-03-05', 'Α-1', 'Πρώτο', 1000, 0, 24, 0), (2, '2010-03-31', 'Α-2', 'Δεύτερο', 500, 3, 24, 0),
  (3, '2010-04-07', 'Α-3', 'Τρίτο', 100, 0, 24, 0);
)SQL";

class LedgerFixture : public MasterDataFixture {
public:
    explicit LedgerFixture(const char *rows = LedgerRows) : MasterDataFixture(rows) { registerLedgerWindows(); }

    // Runs `act` on the payment editor once it shows modally (from a command
    // about to run), and answers it; `act` should close it.
    static void whenEditorShows(const std::function<void(TFormProjectPaysEdit *)> &act)
    {
        auto *timer = new QTimer(QCoreApplication::instance()); // freed at exit when no editor ever shows
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (auto *editor = qobject_cast<TFormProjectPaysEdit *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                act(editor);
            }
        });
        timer->start();
    }
};

inline double sumOf(const Dataset *dataset, const QString &field)
{
    double total = 0;
    for (int r = 0; r < dataset->rowCount(); ++r)
        total += dataset->value(r, field).toDouble();
    return total;
}
