#pragma once

#include "../common/resulttext.h"
// A fresh database built from the program's schema and first rows in a
// temporary folder, with a small fixture whose sums are easy to check by hand.

#include "data/schemascript.h"
#include "platform/db/sqliteengine.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace TestDatabase {

inline ConnectionValues values(const QString &path, int timeoutSeconds = 2)
{
    ConnectionValues v;
    v.provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    v.userId = QStringLiteral("Admin");
    v.dataSource = path;
    v.timeoutSeconds = timeoutSeconds;
    return v;
}

inline std::unique_ptr<SqliteEngine> create(const QString &path)
{
    SchemaScript::createDatabase(path);
    auto db = std::make_unique<SqliteEngine>();
    db->open(values(path));
    return db;
}

// Project 1 "Έργο Α" carries one entry of every kind:
//   work 50 x 3 less 10 % = 135 on branch 2, work 20 x 2 = 40 on the room,
//   a work with no price; material entry cost 8, price 12, quantity 10,
//   less 5 % = 114 (cost 80); supplier invoice price 1000 less 10 % = 900,
//   cost 800; labour 1 day wage (60) + 8 h x 7.5 + 2 h x 9.375 = 138.75;
//   expense 123 of which VAT 23; invoice 1000, VAT 23 %, retention 3 %;
//   payments 100 in cash and a cleared cheque of 50.
// Project 2 has a customer that does not exist; project 3 has a customer but
// no type, zone, phase or responsible technician. Ledger rows with prjID -1
// belong to no project.
inline const char *EveryKindOfEntry = R"SQL(
INSERT INTO dataCLIENTS (clientID, clientCOD, clinetNAME, CLcategID) VALUES (2, 'Π-10-03-001', 'Παπαδόπουλος Νίκος', 1);
INSERT INTO dataSTUFF (stufID, stufNAME, STUFspecID, stufHCOST, stufHCOSTov, stufHoursPerDay, stufDayCost,
  stufDailyPay, stufSTATUS, stufHourlyPay, stufOverHourPay, stufTEL, stufMOBILE)
  VALUES (1, 'Τεχνίτης Άλφα', 1, 7.5, 9.375, 8, 60, 50, 1, 6.25, 7.8125, '2101234567', '6971234567'),
         (2, 'Τεχνίτης Βήτα', 1, 8, 10, 8, 64, 52, 2, 6.5, 8.125, NULL, NULL);
INSERT INTO dataMATERIAL (matID, matGroupID, matTYPE, matDESCR, unitID, matPCost, matPRetail)
  VALUES (1, 1, 'Πλακίδιο', 'Πλακίδιο δαπέδου 60x60', 2, 8, 12);
INSERT INTO dataPROJECTS (prjID, yID, mID, prjCODE, prjDESCR1, prjDESCR2, clientID, zID, pstaID, prjTypeID, stufID,
  prjBUJET, prjSTART, prjEND, prjREM)
  VALUES (1, 2010, 3, '10-03-001', 'Έργο Α', 'Ανακαίνιση', 2, 1, 1, 1, 1, 5000, '2010-03-01', '2010-04-30', 'Σημείωση'),
         (2, 2010, 3, '10-03-002', 'Έργο Β', NULL, 99, 1, 1, 1, 1, NULL, NULL, NULL, NULL),
         (3, 2010, 3, '10-03-003', 'Έργο Γ', NULL, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO TAB_CTG (CTGID, CTGDESCR, CTGIDPARENT) VALUES (1, 'Προετοιμασία', 0), (2, 'Αποξηλώσεις', 1), (3, 'Μπάζα', 1);
INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES
  (1, 100, 'Έργο Α', 0), (1, 101, 'Προετοιμασία', 100), (1, 2, 'Αποξηλώσεις', 101), (1, 102, 'Δωμάτιο του Νίκου''', 100);
INSERT INTO worksDETAIL (wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, PRJID, DEBITTO_ID) VALUES
  ('Καθαίρεση πλακιδίων', '2010-03-05', 1, 50, 3, 10, 1, 2, 1, 1),
  ('Αυτοψία', '2010-03-02', 1, 0, 5, 0, 1, 101, 1, 1),
  ('Βάψιμο', '2010-03-31', 3, 20, 2, 0, 1, 102, 1, 2);
INSERT INTO wmatDETAIL (matID, wmatDESCR, wmatCOST, wmatPCS, wmatPRICE, wmatDISCp, CTGID, PRJID, wDATE, DEBITTO_ID)
  VALUES (1, 'Πλακίδια', 8, 10, 12, 5, 2, 1, '2010-03-06', 1);
INSERT INTO wstuffDETAIL (wcardID, stufID, stfLaborPays, stfwHOURS, stfwHOURSov, PRJID, wDATE)
  VALUES (-1, 1, 1, 8, 2, 1, '2010-03-31');
INSERT INTO "prοjEXPENCES" (prjID, PexpDATE, TexpID, PexpDESCR, PexpAMMOUNT, PexpVAT) VALUES
  (1, '2010-03-10', 1, 'Μεταφορικά', 123, 23), (-1, '2010-03-11', 1, 'Χωρίς έργο', 10, 0);
INSERT INTO matINVOICES (prjID, supID, minvDATE, minvNO, minvDESCR, minvCOST, minvPRICE, minvVATp, minvDISCp)
  VALUES (1, 1, '2010-03-05', 'ΤΔΑ 15', 'Υλικά', 800, 1000, 23, 10);
INSERT INTO projINVOICES (prjID, PinvDATE, PinvNO, PinvDESCR, PinvAMMOUNT, PinvREDUCp, PinvVATp, PinvTAXp)
  VALUES (1, '2010-03-20', 'Α-1', 'Τιμολόγιο', 1000, 3, 23, 0);
INSERT INTO projPAYS (prjID, payDATE, payDESCR, payAMMOUNT, paywID, bankID, chpID, payChkDATE, payChkNO) VALUES
  (1, '2010-03-02', 'Προκαταβολή', 100, 1, 1, 1, NULL, NULL),
  (1, '2010-03-15', 'Επιταγή', 50, 2, 1, 1, '2010-05-01', '1234'),
  (-1, '2010-03-16', 'Επιταγή χωρίς έργο', 70, 2, 1, 2, '2010-06-01', '5678');
)SQL";

inline std::unique_ptr<SqliteEngine> createWithEveryKindOfEntry(const QString &path)
{
    auto db = create(path);
    db->executeNative(QString::fromUtf8(EveryKindOfEntry));
    return db;
}

// The former name, kept until every test says createWithEveryKindOfEntry.
inline std::unique_ptr<SqliteEngine> createWithFixture(const QString &path)
{
    return createWithEveryKindOfEntry(path);
}

using ResultText::columnNames;

// Reals to 12 significant digits: the sums here are checked as a person reads them.
inline QStringList rowsText(const ResultSet &rs)
{
    return ResultText::rows(rs, 12);
}

} // namespace TestDatabase
