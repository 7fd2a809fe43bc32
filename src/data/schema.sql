-- Domora database: tables, indexes and the nine saved queries.
--
-- Declared types, read back by the engine to type result columns:
--   Counter   INTEGER PRIMARY KEY AUTOINCREMENT   (a key the database assigns)
--   Integer   INTEGER
--   Float     DOUBLE                               (money, quantities, percentages; never rounded)
--   DateTime  DATETIME                             ('YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS')
--   Text(N)   VARCHAR(N) COLLATE FOLDCASE
--   Memo      LONGTEXT COLLATE FOLDCASE
--   Blob      BLOB
-- FOLDCASE compares text without regard to case, Greek included (final sigma
-- too), accents significant; the engine registers it on every connection.
--
-- Every column refuses what its type cannot hold: a CHECK named
-- "<table>.<column> <type>" keeps an Integer column to whole numbers, a Float
-- column to numbers, a DateTime column to the two stored forms above, and a
-- Text(N) column to text of at most N characters. SQLite alone would store
-- 'abc' in an INTEGER column. (STRICT tables would refuse the declared types
-- that the engine reads back to type its result columns.) The engine turns
-- the name of a failed CHECK into a message for the user.
--
-- PRAGMA user_version holds the version of this schema; the upgrade of a file
-- made by an earlier build (SchemaScript::upgradeDatabase) brings it here.
--
-- References between tables are logical only: a ledger row keeps prjID -1
-- until a project is chosen, so no foreign key is declared.
-- Names are kept exactly as the program spells them (clinetNAME,
-- dataSUPLLIERS, PexpAMMOUNT, and prοjEXPENCES with a Greek omicron).

-- Lookup tables ---------------------------------------------------------------

CREATE TABLE TAB_Years (
  yID INTEGER PRIMARY KEY AUTOINCREMENT,      -- the year itself: 2010
  yDESCR VARCHAR(4) COLLATE FOLDCASE CONSTRAINT "TAB_Years.yDESCR Text(4)" CHECK (typeof(yDESCR) IN ('text', 'null') AND length(yDESCR) <= 4),
  PRGCOUNT INTEGER CONSTRAINT "TAB_Years.PRGCOUNT Integer" CHECK (typeof(PRGCOUNT) IN ('integer', 'null') AND PRGCOUNT BETWEEN -2147483648 AND 2147483647),                           -- last project number handed out in the year
  CUSCOUNT INTEGER CONSTRAINT "TAB_Years.CUSCOUNT Integer" CHECK (typeof(CUSCOUNT) IN ('integer', 'null') AND CUSCOUNT BETWEEN -2147483648 AND 2147483647)                            -- last customer number handed out in the year
);
CREATE TABLE TAB_Months (
  mID INTEGER PRIMARY KEY AUTOINCREMENT,      -- the month number, 1 to 12
  mDESCR VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "TAB_Months.mDESCR Text(15)" CHECK (typeof(mDESCR) IN ('text', 'null') AND length(mDESCR) <= 15)
);
CREATE TABLE TAB_Zones (
  zID INTEGER PRIMARY KEY AUTOINCREMENT,
  zDESCR VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "TAB_Zones.zDESCR Text(25)" CHECK (typeof(zDESCR) IN ('text', 'null') AND length(zDESCR) <= 25)
);
CREATE TABLE TAB_Banks (
  bankID INTEGER PRIMARY KEY AUTOINCREMENT,
  bankDESCR VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_Banks.bankDESCR Text(50)" CHECK (typeof(bankDESCR) IN ('text', 'null') AND length(bankDESCR) <= 50)
);
CREATE TABLE TAB_Units (
  unitID INTEGER PRIMARY KEY AUTOINCREMENT,
  unitDESCR VARCHAR(5) COLLATE FOLDCASE CONSTRAINT "TAB_Units.unitDESCR Text(5)" CHECK (typeof(unitDESCR) IN ('text', 'null') AND length(unitDESCR) <= 5)
);
CREATE TABLE TAB_prjEXPENC (
  TexpID INTEGER PRIMARY KEY AUTOINCREMENT,
  TexpDESCR VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "TAB_prjEXPENC.TexpDESCR Text(30)" CHECK (typeof(TexpDESCR) IN ('text', 'null') AND length(TexpDESCR) <= 30)
);
CREATE TABLE TAB_matGROUPS (
  matGroupID INTEGER PRIMARY KEY AUTOINCREMENT,
  matGroupDESCR VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "TAB_matGROUPS.matGroupDESCR Text(25)" CHECK (typeof(matGroupDESCR) IN ('text', 'null') AND length(matGroupDESCR) <= 25)
);
CREATE TABLE TAB_ClientCATEG (
  CLcategID INTEGER PRIMARY KEY AUTOINCREMENT,
  CLcategDESCR VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "TAB_ClientCATEG.CLcategDESCR Text(15)" CHECK (typeof(CLcategDESCR) IN ('text', 'null') AND length(CLcategDESCR) <= 15)
);
CREATE TABLE TAB_prjSTATUS (
  pstaID INTEGER PRIMARY KEY AUTOINCREMENT,
  pstatDESCR VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "TAB_prjSTATUS.pstatDESCR Text(15)" CHECK (typeof(pstatDESCR) IN ('text', 'null') AND length(pstatDESCR) <= 15)
);
CREATE TABLE TAB_StufSPECS (
  STUFspecID INTEGER PRIMARY KEY AUTOINCREMENT,
  STUFspecDESCR VARCHAR(20) COLLATE FOLDCASE CONSTRAINT "TAB_StufSPECS.STUFspecDESCR Text(20)" CHECK (typeof(STUFspecDESCR) IN ('text', 'null') AND length(STUFspecDESCR) <= 20)
);
CREATE TABLE TAB_checksCASH (
  chpID INTEGER PRIMARY KEY AUTOINCREMENT,
  chpDESCR VARCHAR(20) COLLATE FOLDCASE CONSTRAINT "TAB_checksCASH.chpDESCR Text(20)" CHECK (typeof(chpDESCR) IN ('text', 'null') AND length(chpDESCR) <= 20)
);
CREATE TABLE TAB_payWays (
  paywID INTEGER PRIMARY KEY AUTOINCREMENT,
  paywDESCR VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "TAB_payWays.paywDESCR Text(15)" CHECK (typeof(paywDESCR) IN ('text', 'null') AND length(paywDESCR) <= 15)
);
CREATE TABLE TAB_ROOMS (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DESCRIPTION VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_ROOMS.DESCRIPTION Text(50)" CHECK (typeof(DESCRIPTION) IN ('text', 'null') AND length(DESCRIPTION) <= 50)
);
CREATE TABLE TAB_prjTYPE (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DESCR VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "TAB_prjTYPE.DESCR Text(25)" CHECK (typeof(DESCR) IN ('text', 'null') AND length(DESCR) <= 25)
);
CREATE TABLE TAB_DEBITTO (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DESCRIPTION VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_DEBITTO.DESCRIPTION Text(50)" CHECK (typeof(DESCRIPTION) IN ('text', 'null') AND length(DESCRIPTION) <= 50)
);
CREATE TABLE TAB_worksSTATUS (
  wstatID INTEGER PRIMARY KEY AUTOINCREMENT,
  wstatDESCR VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "TAB_worksSTATUS.wstatDESCR Text(15)" CHECK (typeof(wstatDESCR) IN ('text', 'null') AND length(wstatDESCR) <= 15)
);
CREATE TABLE TAB_StufStatus (
  ID INTEGER PRIMARY KEY,
  DESCRIPTION VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_StufStatus.DESCRIPTION Text(50)" CHECK (typeof(DESCRIPTION) IN ('text', 'null') AND length(DESCRIPTION) <= 50)
);

-- Company profiles ------------------------------------------------------------

CREATE TABLE TAB_COMPANY (
  ID INTEGER PRIMARY KEY,
  DESCRIPTION VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.DESCRIPTION Text(50)" CHECK (typeof(DESCRIPTION) IN ('text', 'null') AND length(DESCRIPTION) <= 50),
  MAIN_ADDRESS VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.MAIN_ADDRESS Text(50)" CHECK (typeof(MAIN_ADDRESS) IN ('text', 'null') AND length(MAIN_ADDRESS) <= 50),
  SECOND_ADDRESS VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.SECOND_ADDRESS Text(50)" CHECK (typeof(SECOND_ADDRESS) IN ('text', 'null') AND length(SECOND_ADDRESS) <= 50),
  PHONE1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.PHONE1 Text(50)" CHECK (typeof(PHONE1) IN ('text', 'null') AND length(PHONE1) <= 50),
  PHONE2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.PHONE2 Text(50)" CHECK (typeof(PHONE2) IN ('text', 'null') AND length(PHONE2) <= 50),
  FAX VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.FAX Text(50)" CHECK (typeof(FAX) IN ('text', 'null') AND length(FAX) <= 50),
  MOBILE VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.MOBILE Text(50)" CHECK (typeof(MOBILE) IN ('text', 'null') AND length(MOBILE) <= 50),
  BANK1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.BANK1 Text(50)" CHECK (typeof(BANK1) IN ('text', 'null') AND length(BANK1) <= 50),
  BANK2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.BANK2 Text(50)" CHECK (typeof(BANK2) IN ('text', 'null') AND length(BANK2) <= 50),
  AFM VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.AFM Text(50)" CHECK (typeof(AFM) IN ('text', 'null') AND length(AFM) <= 50),
  DOY VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.DOY Text(50)" CHECK (typeof(DOY) IN ('text', 'null') AND length(DOY) <= 50),
  PRNTITLE1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.PRNTITLE1 Text(50)" CHECK (typeof(PRNTITLE1) IN ('text', 'null') AND length(PRNTITLE1) <= 50),
  PRNTITLE2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_COMPANY.PRNTITLE2 Text(50)" CHECK (typeof(PRNTITLE2) IN ('text', 'null') AND length(PRNTITLE2) <= 50),
  MYLOGO BLOB CONSTRAINT "TAB_COMPANY.MYLOGO Blob" CHECK (typeof(MYLOGO) IN ('blob', 'null'))
);

-- Master data -----------------------------------------------------------------

CREATE TABLE dataCLIENTS (
  clientID INTEGER PRIMARY KEY AUTOINCREMENT,
  clientCOD VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientCOD Text(15)" CHECK (typeof(clientCOD) IN ('text', 'null') AND length(clientCOD) <= 15),
  clinetNAME VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clinetNAME Text(50)" CHECK (typeof(clinetNAME) IN ('text', 'null') AND length(clinetNAME) <= 50),
  CLcategID INTEGER CONSTRAINT "dataCLIENTS.CLcategID Integer" CHECK (typeof(CLcategID) IN ('integer', 'null') AND CLcategID BETWEEN -2147483648 AND 2147483647),
  clientADRES1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientADRES1 Text(50)" CHECK (typeof(clientADRES1) IN ('text', 'null') AND length(clientADRES1) <= 50),
  clientADRES2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientADRES2 Text(50)" CHECK (typeof(clientADRES2) IN ('text', 'null') AND length(clientADRES2) <= 50),
  clientAFM VARCHAR(10) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientAFM Text(10)" CHECK (typeof(clientAFM) IN ('text', 'null') AND length(clientAFM) <= 10),
  clientDOY VARCHAR(20) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientDOY Text(20)" CHECK (typeof(clientDOY) IN ('text', 'null') AND length(clientDOY) <= 20),
  clientTEL1 VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientTEL1 Text(15)" CHECK (typeof(clientTEL1) IN ('text', 'null') AND length(clientTEL1) <= 15),
  clientTEL2 VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientTEL2 Text(15)" CHECK (typeof(clientTEL2) IN ('text', 'null') AND length(clientTEL2) <= 15),
  clientFAX VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientFAX Text(15)" CHECK (typeof(clientFAX) IN ('text', 'null') AND length(clientFAX) <= 15),
  clientEMAIL VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientEMAIL Text(25)" CHECK (typeof(clientEMAIL) IN ('text', 'null') AND length(clientEMAIL) <= 25),
  clientCONTACT VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientCONTACT Text(50)" CHECK (typeof(clientCONTACT) IN ('text', 'null') AND length(clientCONTACT) <= 50),
  clientConTEL VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientConTEL Text(15)" CHECK (typeof(clientConTEL) IN ('text', 'null') AND length(clientConTEL) <= 15),
  clientConEMAIL VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientConEMAIL Text(25)" CHECK (typeof(clientConEMAIL) IN ('text', 'null') AND length(clientConEMAIL) <= 25),
  clientLOGIS VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientLOGIS Text(50)" CHECK (typeof(clientLOGIS) IN ('text', 'null') AND length(clientLOGIS) <= 50),
  clientLogTEL VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientLogTEL Text(15)" CHECK (typeof(clientLogTEL) IN ('text', 'null') AND length(clientLogTEL) <= 15),
  clientLogEMAIL VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientLogEMAIL Text(25)" CHECK (typeof(clientLogEMAIL) IN ('text', 'null') AND length(clientLogEMAIL) <= 25),
  clientREM LONGTEXT COLLATE FOLDCASE CONSTRAINT "dataCLIENTS.clientREM Memo" CHECK (typeof(clientREM) IN ('text', 'null'))
);

CREATE TABLE dataSUPLLIERS (
  supID INTEGER PRIMARY KEY AUTOINCREMENT,
  supNAME VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supNAME Text(50)" CHECK (typeof(supNAME) IN ('text', 'null') AND length(supNAME) <= 50),
  supADRES1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supADRES1 Text(50)" CHECK (typeof(supADRES1) IN ('text', 'null') AND length(supADRES1) <= 50),
  supADRES2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supADRES2 Text(50)" CHECK (typeof(supADRES2) IN ('text', 'null') AND length(supADRES2) <= 50),
  supTEL VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supTEL Text(15)" CHECK (typeof(supTEL) IN ('text', 'null') AND length(supTEL) <= 15),
  supFAX VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supFAX Text(15)" CHECK (typeof(supFAX) IN ('text', 'null') AND length(supFAX) <= 15),
  supCONTACT VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataSUPLLIERS.supCONTACT Text(25)" CHECK (typeof(supCONTACT) IN ('text', 'null') AND length(supCONTACT) <= 25)
);

CREATE TABLE dataSTUFF (
  stufID INTEGER PRIMARY KEY AUTOINCREMENT,
  stufNAME VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufNAME Text(50)" CHECK (typeof(stufNAME) IN ('text', 'null') AND length(stufNAME) <= 50),
  STUFspecID INTEGER CONSTRAINT "dataSTUFF.STUFspecID Integer" CHECK (typeof(STUFspecID) IN ('integer', 'null') AND STUFspecID BETWEEN -2147483648 AND 2147483647),
  stufADRES1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufADRES1 Text(50)" CHECK (typeof(stufADRES1) IN ('text', 'null') AND length(stufADRES1) <= 50),
  stufADRES2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufADRES2 Text(50)" CHECK (typeof(stufADRES2) IN ('text', 'null') AND length(stufADRES2) <= 50),
  stufTEL VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufTEL Text(15)" CHECK (typeof(stufTEL) IN ('text', 'null') AND length(stufTEL) <= 15),
  stufMOBILE VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufMOBILE Text(15)" CHECK (typeof(stufMOBILE) IN ('text', 'null') AND length(stufMOBILE) <= 15),
  stufAFM VARCHAR(10) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufAFM Text(10)" CHECK (typeof(stufAFM) IN ('text', 'null') AND length(stufAFM) <= 10),
  stufDOY VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufDOY Text(25)" CHECK (typeof(stufDOY) IN ('text', 'null') AND length(stufDOY) <= 25),
  stufREM LONGTEXT COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufREM Memo" CHECK (typeof(stufREM) IN ('text', 'null')),
  stufHCOST DOUBLE CONSTRAINT "dataSTUFF.stufHCOST Float" CHECK (typeof(stufHCOST) IN ('real', 'null')),
  stufHCOSTov DOUBLE CONSTRAINT "dataSTUFF.stufHCOSTov Float" CHECK (typeof(stufHCOSTov) IN ('real', 'null')),
  stufHoursPerDay DOUBLE CONSTRAINT "dataSTUFF.stufHoursPerDay Float" CHECK (typeof(stufHoursPerDay) IN ('real', 'null')),
  stufDayCost DOUBLE CONSTRAINT "dataSTUFF.stufDayCost Float" CHECK (typeof(stufDayCost) IN ('real', 'null')),
  stufDayCharge DOUBLE CONSTRAINT "dataSTUFF.stufDayCharge Float" CHECK (typeof(stufDayCharge) IN ('real', 'null')),
  stufDailyPay DOUBLE CONSTRAINT "dataSTUFF.stufDailyPay Float" CHECK (typeof(stufDailyPay) IN ('real', 'null')),
  stufAMKA VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufAMKA Text(50)" CHECK (typeof(stufAMKA) IN ('text', 'null') AND length(stufAMKA) <= 50),
  stufIKA VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataSTUFF.stufIKA Text(50)" CHECK (typeof(stufIKA) IN ('text', 'null') AND length(stufIKA) <= 50),
  stufSTATUS INTEGER CONSTRAINT "dataSTUFF.stufSTATUS Integer" CHECK (typeof(stufSTATUS) IN ('integer', 'null') AND stufSTATUS BETWEEN -2147483648 AND 2147483647),
  stufHourlyPay DOUBLE CONSTRAINT "dataSTUFF.stufHourlyPay Float" CHECK (typeof(stufHourlyPay) IN ('real', 'null')),
  stufOverHourPay DOUBLE CONSTRAINT "dataSTUFF.stufOverHourPay Float" CHECK (typeof(stufOverHourPay) IN ('real', 'null')),
  stufCustomerChargePerHour DOUBLE CONSTRAINT "dataSTUFF.stufCustomerChargePerHour Float" CHECK (typeof(stufCustomerChargePerHour) IN ('real', 'null'))
);

CREATE TABLE dataMATERIAL (
  matID INTEGER PRIMARY KEY AUTOINCREMENT,
  matGroupID INTEGER CONSTRAINT "dataMATERIAL.matGroupID Integer" CHECK (typeof(matGroupID) IN ('integer', 'null') AND matGroupID BETWEEN -2147483648 AND 2147483647),
  matTYPE VARCHAR(25) COLLATE FOLDCASE CONSTRAINT "dataMATERIAL.matTYPE Text(25)" CHECK (typeof(matTYPE) IN ('text', 'null') AND length(matTYPE) <= 25),
  matDESCR VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataMATERIAL.matDESCR Text(50)" CHECK (typeof(matDESCR) IN ('text', 'null') AND length(matDESCR) <= 50),
  unitID INTEGER CONSTRAINT "dataMATERIAL.unitID Integer" CHECK (typeof(unitID) IN ('integer', 'null') AND unitID BETWEEN -2147483648 AND 2147483647),
  matPCost DOUBLE CONSTRAINT "dataMATERIAL.matPCost Float" CHECK (typeof(matPCost) IN ('real', 'null')),
  matPRetail DOUBLE CONSTRAINT "dataMATERIAL.matPRetail Float" CHECK (typeof(matPRetail) IN ('real', 'null'))
);

CREATE TABLE dataPROJECTS (
  prjID INTEGER PRIMARY KEY AUTOINCREMENT,
  yID INTEGER CONSTRAINT "dataPROJECTS.yID Integer" CHECK (typeof(yID) IN ('integer', 'null') AND yID BETWEEN -2147483648 AND 2147483647),
  mID INTEGER CONSTRAINT "dataPROJECTS.mID Integer" CHECK (typeof(mID) IN ('integer', 'null') AND mID BETWEEN -2147483648 AND 2147483647),
  prjCODE VARCHAR(10) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjCODE Text(10)" CHECK (typeof(prjCODE) IN ('text', 'null') AND length(prjCODE) <= 10),
  prjDESCR1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjDESCR1 Text(50)" CHECK (typeof(prjDESCR1) IN ('text', 'null') AND length(prjDESCR1) <= 50),
  prjDESCR2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjDESCR2 Text(50)" CHECK (typeof(prjDESCR2) IN ('text', 'null') AND length(prjDESCR2) <= 50),
  clientID INTEGER CONSTRAINT "dataPROJECTS.clientID Integer" CHECK (typeof(clientID) IN ('integer', 'null') AND clientID BETWEEN -2147483648 AND 2147483647),
  prjCONTACT VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjCONTACT Text(50)" CHECK (typeof(prjCONTACT) IN ('text', 'null') AND length(prjCONTACT) <= 50),
  prjConTEL VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjConTEL Text(15)" CHECK (typeof(prjConTEL) IN ('text', 'null') AND length(prjConTEL) <= 15),
  zID INTEGER CONSTRAINT "dataPROJECTS.zID Integer" CHECK (typeof(zID) IN ('integer', 'null') AND zID BETWEEN -2147483648 AND 2147483647),
  prjADRES1 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjADRES1 Text(50)" CHECK (typeof(prjADRES1) IN ('text', 'null') AND length(prjADRES1) <= 50),
  prjADRES2 VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjADRES2 Text(50)" CHECK (typeof(prjADRES2) IN ('text', 'null') AND length(prjADRES2) <= 50),
  prjBUJET DOUBLE CONSTRAINT "dataPROJECTS.prjBUJET Float" CHECK (typeof(prjBUJET) IN ('real', 'null')),
  pstaID INTEGER CONSTRAINT "dataPROJECTS.pstaID Integer" CHECK (typeof(pstaID) IN ('integer', 'null') AND pstaID BETWEEN -2147483648 AND 2147483647),
  prjSTART DATETIME CONSTRAINT "dataPROJECTS.prjSTART DateTime" CHECK (prjSTART IS NULL OR typeof(prjSTART) = 'text' AND (prjSTART IS date(prjSTART, '+0 days') OR prjSTART IS datetime(prjSTART, '+0 days'))),
  prjEND DATETIME CONSTRAINT "dataPROJECTS.prjEND DateTime" CHECK (prjEND IS NULL OR typeof(prjEND) = 'text' AND (prjEND IS date(prjEND, '+0 days') OR prjEND IS datetime(prjEND, '+0 days'))),
  prjENDreal DATETIME CONSTRAINT "dataPROJECTS.prjENDreal DateTime" CHECK (prjENDreal IS NULL OR typeof(prjENDreal) = 'text' AND (prjENDreal IS date(prjENDreal, '+0 days') OR prjENDreal IS datetime(prjENDreal, '+0 days'))),
  prjREM LONGTEXT COLLATE FOLDCASE CONSTRAINT "dataPROJECTS.prjREM Memo" CHECK (typeof(prjREM) IN ('text', 'null')),
  prjTypeID INTEGER CONSTRAINT "dataPROJECTS.prjTypeID Integer" CHECK (typeof(prjTypeID) IN ('integer', 'null') AND prjTypeID BETWEEN -2147483648 AND 2147483647),
  stufID INTEGER CONSTRAINT "dataPROJECTS.stufID Integer" CHECK (typeof(stufID) IN ('integer', 'null') AND stufID BETWEEN -2147483648 AND 2147483647)
);

-- Work structure --------------------------------------------------------------

-- The template tree; CTGIDPARENT is 0 for a top-level node.
CREATE TABLE TAB_CTG (
  CTGID INTEGER PRIMARY KEY,
  CTGDESCR VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "TAB_CTG.CTGDESCR Text(50)" CHECK (typeof(CTGDESCR) IN ('text', 'null') AND length(CTGDESCR) <= 50),
  CTGIDPARENT INTEGER CONSTRAINT "TAB_CTG.CTGIDPARENT Integer" CHECK (typeof(CTGIDPARENT) IN ('integer', 'null') AND CTGIDPARENT BETWEEN -2147483648 AND 2147483647)
);

-- A project's branches, each identified by (PRJID, CTGID); CTGIDROOT is 0 for
-- a top branch, else the CTGID of its parent in the same project.
CREATE TABLE prjCTG (
  PRJID INTEGER CONSTRAINT "prjCTG.PRJID Integer" CHECK (typeof(PRJID) IN ('integer', 'null') AND PRJID BETWEEN -2147483648 AND 2147483647),
  CTGID INTEGER CONSTRAINT "prjCTG.CTGID Integer" CHECK (typeof(CTGID) IN ('integer', 'null') AND CTGID BETWEEN -2147483648 AND 2147483647),
  CTGDESCR VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "prjCTG.CTGDESCR Text(50)" CHECK (typeof(CTGDESCR) IN ('text', 'null') AND length(CTGDESCR) <= 50),
  CTGIDROOT INTEGER CONSTRAINT "prjCTG.CTGIDROOT Integer" CHECK (typeof(CTGIDROOT) IN ('integer', 'null') AND CTGIDROOT BETWEEN -2147483648 AND 2147483647)
);

-- Work entries ----------------------------------------------------------------

CREATE TABLE worksDETAIL (
  wID INTEGER PRIMARY KEY AUTOINCREMENT,
  wcardID INTEGER CONSTRAINT "worksDETAIL.wcardID Integer" CHECK (typeof(wcardID) IN ('integer', 'null') AND wcardID BETWEEN -2147483648 AND 2147483647),
  wPLACE VARCHAR(20) COLLATE FOLDCASE CONSTRAINT "worksDETAIL.wPLACE Text(20)" CHECK (typeof(wPLACE) IN ('text', 'null') AND length(wPLACE) <= 20),
  wDESCR VARCHAR(255) COLLATE FOLDCASE CONSTRAINT "worksDETAIL.wDESCR Text(255)" CHECK (typeof(wDESCR) IN ('text', 'null') AND length(wDESCR) <= 255),
  wDATE DATETIME CONSTRAINT "worksDETAIL.wDATE DateTime" CHECK (wDATE IS NULL OR typeof(wDATE) = 'text' AND (wDATE IS date(wDATE, '+0 days') OR wDATE IS datetime(wDATE, '+0 days'))),
  wstatID INTEGER CONSTRAINT "worksDETAIL.wstatID Integer" CHECK (typeof(wstatID) IN ('integer', 'null') AND wstatID BETWEEN -2147483648 AND 2147483647),
  wPRICE DOUBLE CONSTRAINT "worksDETAIL.wPRICE Float" CHECK (typeof(wPRICE) IN ('real', 'null')),
  wPCS DOUBLE CONSTRAINT "worksDETAIL.wPCS Float" CHECK (typeof(wPCS) IN ('real', 'null')),
  wDISCp DOUBLE CONSTRAINT "worksDETAIL.wDISCp Float" CHECK (typeof(wDISCp) IN ('real', 'null')),
  unitID INTEGER CONSTRAINT "worksDETAIL.unitID Integer" CHECK (typeof(unitID) IN ('integer', 'null') AND unitID BETWEEN -2147483648 AND 2147483647),
  CTGID INTEGER CONSTRAINT "worksDETAIL.CTGID Integer" CHECK (typeof(CTGID) IN ('integer', 'null') AND CTGID BETWEEN -2147483648 AND 2147483647),
  PRJID INTEGER CONSTRAINT "worksDETAIL.PRJID Integer" CHECK (typeof(PRJID) IN ('integer', 'null') AND PRJID BETWEEN -2147483648 AND 2147483647),
  DEBITTO_ID INTEGER CONSTRAINT "worksDETAIL.DEBITTO_ID Integer" CHECK (typeof(DEBITTO_ID) IN ('integer', 'null') AND DEBITTO_ID BETWEEN -2147483648 AND 2147483647)
);

CREATE TABLE wmatDETAIL (
  wmatID INTEGER PRIMARY KEY AUTOINCREMENT,
  matID INTEGER CONSTRAINT "wmatDETAIL.matID Integer" CHECK (typeof(matID) IN ('integer', 'null') AND matID BETWEEN -2147483648 AND 2147483647),
  wmatDESCR VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "wmatDETAIL.wmatDESCR Text(30)" CHECK (typeof(wmatDESCR) IN ('text', 'null') AND length(wmatDESCR) <= 30),
  wmatCOST DOUBLE CONSTRAINT "wmatDETAIL.wmatCOST Float" CHECK (typeof(wmatCOST) IN ('real', 'null')),
  wmatPCS DOUBLE CONSTRAINT "wmatDETAIL.wmatPCS Float" CHECK (typeof(wmatPCS) IN ('real', 'null')),
  wmatPRICE DOUBLE CONSTRAINT "wmatDETAIL.wmatPRICE Float" CHECK (typeof(wmatPRICE) IN ('real', 'null')),
  wmatDISCp DOUBLE CONSTRAINT "wmatDETAIL.wmatDISCp Float" CHECK (typeof(wmatDISCp) IN ('real', 'null')),
  CTGID INTEGER CONSTRAINT "wmatDETAIL.CTGID Integer" CHECK (typeof(CTGID) IN ('integer', 'null') AND CTGID BETWEEN -2147483648 AND 2147483647),
  PRJID INTEGER CONSTRAINT "wmatDETAIL.PRJID Integer" CHECK (typeof(PRJID) IN ('integer', 'null') AND PRJID BETWEEN -2147483648 AND 2147483647),
  wDATE DATETIME CONSTRAINT "wmatDETAIL.wDATE DateTime" CHECK (wDATE IS NULL OR typeof(wDATE) = 'text' AND (wDATE IS date(wDATE, '+0 days') OR wDATE IS datetime(wDATE, '+0 days'))),
  DEBITTO_ID INTEGER CONSTRAINT "wmatDETAIL.DEBITTO_ID Integer" CHECK (typeof(DEBITTO_ID) IN ('integer', 'null') AND DEBITTO_ID BETWEEN -2147483648 AND 2147483647)
);

CREATE TABLE wstuffDETAIL (
  stfwID INTEGER PRIMARY KEY AUTOINCREMENT,
  wcardID INTEGER CONSTRAINT "wstuffDETAIL.wcardID Integer" CHECK (typeof(wcardID) IN ('integer', 'null') AND wcardID BETWEEN -2147483648 AND 2147483647),
  stufID INTEGER CONSTRAINT "wstuffDETAIL.stufID Integer" CHECK (typeof(stufID) IN ('integer', 'null') AND stufID BETWEEN -2147483648 AND 2147483647),
  stfLaborPays INTEGER CONSTRAINT "wstuffDETAIL.stfLaborPays Integer" CHECK (typeof(stfLaborPays) IN ('integer', 'null') AND stfLaborPays BETWEEN -2147483648 AND 2147483647),
  stfwHOURS DOUBLE CONSTRAINT "wstuffDETAIL.stfwHOURS Float" CHECK (typeof(stfwHOURS) IN ('real', 'null')),
  stfwHOURSov DOUBLE CONSTRAINT "wstuffDETAIL.stfwHOURSov Float" CHECK (typeof(stfwHOURSov) IN ('real', 'null')),
  stfwTRANSP DOUBLE DEFAULT 0 CONSTRAINT "wstuffDETAIL.stfwTRANSP Float" CHECK (typeof(stfwTRANSP) IN ('real', 'null')),                -- never written by the program; counted in the hours
  PRJID INTEGER CONSTRAINT "wstuffDETAIL.PRJID Integer" CHECK (typeof(PRJID) IN ('integer', 'null') AND PRJID BETWEEN -2147483648 AND 2147483647),
  wDATE DATETIME CONSTRAINT "wstuffDETAIL.wDATE DateTime" CHECK (wDATE IS NULL OR typeof(wDATE) = 'text' AND (wDATE IS date(wDATE, '+0 days') OR wDATE IS datetime(wDATE, '+0 days'))),
  stfMemo VARCHAR(255) COLLATE FOLDCASE CONSTRAINT "wstuffDETAIL.stfMemo Text(255)" CHECK (typeof(stfMemo) IN ('text', 'null') AND length(stfMemo) <= 255)
);

-- Ledgers ---------------------------------------------------------------------

CREATE TABLE "prοjEXPENCES" (                -- Greek small omicron as third letter
  PexpID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER CONSTRAINT "prοjEXPENCES.prjID Integer" CHECK (typeof(prjID) IN ('integer', 'null') AND prjID BETWEEN -2147483648 AND 2147483647),
  PexpDATE DATETIME CONSTRAINT "prοjEXPENCES.PexpDATE DateTime" CHECK (PexpDATE IS NULL OR typeof(PexpDATE) = 'text' AND (PexpDATE IS date(PexpDATE, '+0 days') OR PexpDATE IS datetime(PexpDATE, '+0 days'))),
  TexpID INTEGER CONSTRAINT "prοjEXPENCES.TexpID Integer" CHECK (typeof(TexpID) IN ('integer', 'null') AND TexpID BETWEEN -2147483648 AND 2147483647),
  PexpDESCR VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "prοjEXPENCES.PexpDESCR Text(30)" CHECK (typeof(PexpDESCR) IN ('text', 'null') AND length(PexpDESCR) <= 30),
  PexpAMMOUNT DOUBLE CONSTRAINT "prοjEXPENCES.PexpAMMOUNT Float" CHECK (typeof(PexpAMMOUNT) IN ('real', 'null')),                         -- with VAT included
  PexpVAT DOUBLE CONSTRAINT "prοjEXPENCES.PexpVAT Float" CHECK (typeof(PexpVAT) IN ('real', 'null'))                              -- the VAT contained, as money
);

CREATE TABLE matINVOICES (
  minvID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER CONSTRAINT "matINVOICES.prjID Integer" CHECK (typeof(prjID) IN ('integer', 'null') AND prjID BETWEEN -2147483648 AND 2147483647),
  supID INTEGER CONSTRAINT "matINVOICES.supID Integer" CHECK (typeof(supID) IN ('integer', 'null') AND supID BETWEEN -2147483648 AND 2147483647),
  minvDATE DATETIME CONSTRAINT "matINVOICES.minvDATE DateTime" CHECK (minvDATE IS NULL OR typeof(minvDATE) = 'text' AND (minvDATE IS date(minvDATE, '+0 days') OR minvDATE IS datetime(minvDATE, '+0 days'))),
  minvNO VARCHAR(15) COLLATE FOLDCASE CONSTRAINT "matINVOICES.minvNO Text(15)" CHECK (typeof(minvNO) IN ('text', 'null') AND length(minvNO) <= 15),
  minvDESCR VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "matINVOICES.minvDESCR Text(30)" CHECK (typeof(minvDESCR) IN ('text', 'null') AND length(minvDESCR) <= 30),
  minvCOST DOUBLE CONSTRAINT "matINVOICES.minvCOST Float" CHECK (typeof(minvCOST) IN ('real', 'null')),                            -- total cost before VAT
  minvPRICE DOUBLE CONSTRAINT "matINVOICES.minvPRICE Float" CHECK (typeof(minvPRICE) IN ('real', 'null')),                           -- total price charged, before discount
  minvVATp DOUBLE CONSTRAINT "matINVOICES.minvVATp Float" CHECK (typeof(minvVATp) IN ('real', 'null')),
  minvDISCp DOUBLE CONSTRAINT "matINVOICES.minvDISCp Float" CHECK (typeof(minvDISCp) IN ('real', 'null'))
);

CREATE TABLE projPAYS (
  payID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER CONSTRAINT "projPAYS.prjID Integer" CHECK (typeof(prjID) IN ('integer', 'null') AND prjID BETWEEN -2147483648 AND 2147483647),
  payDATE DATETIME CONSTRAINT "projPAYS.payDATE DateTime" CHECK (payDATE IS NULL OR typeof(payDATE) = 'text' AND (payDATE IS date(payDATE, '+0 days') OR payDATE IS datetime(payDATE, '+0 days'))),
  payDESCR VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "projPAYS.payDESCR Text(30)" CHECK (typeof(payDESCR) IN ('text', 'null') AND length(payDESCR) <= 30),
  payAMMOUNT DOUBLE CONSTRAINT "projPAYS.payAMMOUNT Float" CHECK (typeof(payAMMOUNT) IN ('real', 'null')),
  paywID INTEGER CONSTRAINT "projPAYS.paywID Integer" CHECK (typeof(paywID) IN ('integer', 'null') AND paywID BETWEEN -2147483648 AND 2147483647),                             -- 2: cheque
  payChkNO VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "projPAYS.payChkNO Text(50)" CHECK (typeof(payChkNO) IN ('text', 'null') AND length(payChkNO) <= 50),
  bankID INTEGER CONSTRAINT "projPAYS.bankID Integer" CHECK (typeof(bankID) IN ('integer', 'null') AND bankID BETWEEN -2147483648 AND 2147483647),
  payChkFROM VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "projPAYS.payChkFROM Text(30)" CHECK (typeof(payChkFROM) IN ('text', 'null') AND length(payChkFROM) <= 30),
  payChkTO VARCHAR(30) COLLATE FOLDCASE CONSTRAINT "projPAYS.payChkTO Text(30)" CHECK (typeof(payChkTO) IN ('text', 'null') AND length(payChkTO) <= 30),
  payChkDATE DATETIME CONSTRAINT "projPAYS.payChkDATE DateTime" CHECK (payChkDATE IS NULL OR typeof(payChkDATE) = 'text' AND (payChkDATE IS date(payChkDATE, '+0 days') OR payChkDATE IS datetime(payChkDATE, '+0 days'))),                        -- due date of a cheque, empty for cash
  chpID INTEGER CONSTRAINT "projPAYS.chpID Integer" CHECK (typeof(chpID) IN ('integer', 'null') AND chpID BETWEEN -2147483648 AND 2147483647),
  payGiven VARCHAR(100) COLLATE FOLDCASE CONSTRAINT "projPAYS.payGiven Text(100)" CHECK (typeof(payGiven) IN ('text', 'null') AND length(payGiven) <= 100)
);

CREATE TABLE projINVOICES (
  PinvID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER CONSTRAINT "projINVOICES.prjID Integer" CHECK (typeof(prjID) IN ('integer', 'null') AND prjID BETWEEN -2147483648 AND 2147483647),
  PinvDATE DATETIME CONSTRAINT "projINVOICES.PinvDATE DateTime" CHECK (PinvDATE IS NULL OR typeof(PinvDATE) = 'text' AND (PinvDATE IS date(PinvDATE, '+0 days') OR PinvDATE IS datetime(PinvDATE, '+0 days'))),
  PinvNO VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "projINVOICES.PinvNO Text(50)" CHECK (typeof(PinvNO) IN ('text', 'null') AND length(PinvNO) <= 50),
  PinvDESCR VARCHAR(50) COLLATE FOLDCASE CONSTRAINT "projINVOICES.PinvDESCR Text(50)" CHECK (typeof(PinvDESCR) IN ('text', 'null') AND length(PinvDESCR) <= 50),
  PinvAMMOUNT DOUBLE CONSTRAINT "projINVOICES.PinvAMMOUNT Float" CHECK (typeof(PinvAMMOUNT) IN ('real', 'null')),                         -- net amount
  PinvREDUCp DOUBLE CONSTRAINT "projINVOICES.PinvREDUCp Float" CHECK (typeof(PinvREDUCp) IN ('real', 'null')),                          -- retention, % of the amount
  PinvVATp DOUBLE CONSTRAINT "projINVOICES.PinvVATp Float" CHECK (typeof(PinvVATp) IN ('real', 'null')),
  PinvTAXp DOUBLE CONSTRAINT "projINVOICES.PinvTAXp Float" CHECK (typeof(PinvTAXp) IN ('real', 'null'))                             -- additional tax, % of the amount
);

-- Indexes on the columns used in joins and filters ----------------------------

CREATE INDEX idx_dataPROJECTS_clientID ON dataPROJECTS (clientID);
CREATE INDEX idx_dataPROJECTS_yID ON dataPROJECTS (yID);
CREATE INDEX idx_dataSTUFF_stufSTATUS ON dataSTUFF (stufSTATUS);
CREATE INDEX idx_dataMATERIAL_matGroupID ON dataMATERIAL (matGroupID);
CREATE INDEX idx_TAB_CTG_CTGIDPARENT ON TAB_CTG (CTGIDPARENT);
-- A project has each branch once: a second (PRJID, CTGID) row would count
-- every charge of that branch twice.
CREATE UNIQUE INDEX idx_prjCTG_PRJID_CTGID ON prjCTG (PRJID, CTGID);
CREATE INDEX idx_prjCTG_PRJID_CTGIDROOT ON prjCTG (PRJID, CTGIDROOT);
CREATE INDEX idx_worksDETAIL_PRJID_CTGID ON worksDETAIL (PRJID, CTGID);
CREATE INDEX idx_worksDETAIL_wcardID ON worksDETAIL (wcardID);
CREATE INDEX idx_worksDETAIL_wDATE ON worksDETAIL (wDATE);
CREATE INDEX idx_wmatDETAIL_PRJID_CTGID ON wmatDETAIL (PRJID, CTGID);
CREATE INDEX idx_wmatDETAIL_matID ON wmatDETAIL (matID);
CREATE INDEX idx_wmatDETAIL_wDATE ON wmatDETAIL (wDATE);
CREATE INDEX idx_wstuffDETAIL_PRJID ON wstuffDETAIL (PRJID);
CREATE INDEX idx_wstuffDETAIL_stufID ON wstuffDETAIL (stufID);
CREATE INDEX idx_wstuffDETAIL_wDATE ON wstuffDETAIL (wDATE);
CREATE INDEX "idx_prοjEXPENCES_prjID" ON "prοjEXPENCES" (prjID);
CREATE INDEX "idx_prοjEXPENCES_PexpDATE" ON "prοjEXPENCES" (PexpDATE);
CREATE INDEX idx_matINVOICES_prjID ON matINVOICES (prjID);
CREATE INDEX idx_matINVOICES_minvDATE ON matINVOICES (minvDATE);
CREATE INDEX idx_projPAYS_prjID ON projPAYS (prjID);
CREATE INDEX idx_projPAYS_payDATE ON projPAYS (payDATE);
CREATE INDEX idx_projPAYS_paywID ON projPAYS (paywID);
CREATE INDEX idx_projINVOICES_prjID ON projINVOICES (prjID);
CREATE INDEX idx_projINVOICES_PinvDATE ON projINVOICES (PinvDATE);

-- Saved queries -----------------------------------------------------------------
--
-- Row formulas shared by the sums below (an empty discount, VAT, tax or
-- retention counts as 0; an empty amount adds nothing):
--   charge of a work             wPRICE * wPCS * (1 - wDISCp/100)
--   charge of a material entry   wmatPRICE * wmatPCS * (1 - wmatDISCp/100)
--   cost of a material entry     wmatCOST * wmatPCS
--   charge of a supplier invoice minvPRICE * (1 - minvDISCp/100); its cost minvCOST
--   labour cost of a labour entry  stfLaborPays * stufDayCost        (day wages)
--                                + stfwHOURS * stufHCOST             (normal hours)
--                                + stfwHOURSov * stufHCOSTov         (overtime)
--   cost of an expense           PexpAMMOUNT - PexpVAT (VAT is not a cost)
--   VAT, tax, retention of a customer invoice   PinvAMMOUNT * PinvVATp/100, ...TAXp/100, ...REDUCp/100
--   payments: way 2 is the cheque; every other way counts as cash. A cheque in
--   state 1 ("Εξοφλημένη") is cleared, in state 4 ("Ακάλυπτη") it bounced and
--   pays nothing, in any other state it is open.

-- Z_PROJECT_SUMS: one row per project with every sum the saved queries below
-- report, so that each row formula above is written once. The program does
-- not read it itself.
CREATE VIEW Z_PROJECT_SUMS AS
SELECT P.prjID AS prjID,
  (SELECT total(W.wPRICE * W.wPCS * (1 - ifnull(W.wDISCp, 0) / 100.0))
     FROM worksDETAIL AS W WHERE W.PRJID = P.prjID) AS WorksCharge,
  (SELECT total(M.wmatPRICE * M.wmatPCS * (1 - ifnull(M.wmatDISCp, 0) / 100.0))
     FROM wmatDETAIL AS M WHERE M.PRJID = P.prjID) AS MatEntryCharge,
  (SELECT total(M.wmatCOST * M.wmatPCS) FROM wmatDETAIL AS M WHERE M.PRJID = P.prjID) AS MatEntryCost,
  (SELECT total(I.minvPRICE * (1 - ifnull(I.minvDISCp, 0) / 100.0))
     FROM matINVOICES AS I WHERE I.prjID = P.prjID) AS MatInvoiceCharge,
  (SELECT total(I.minvCOST) FROM matINVOICES AS I WHERE I.prjID = P.prjID) AS MatInvoiceCost,
  (SELECT total(L.stfwHOURS) FROM wstuffDETAIL AS L WHERE L.PRJID = P.prjID) AS LabourHours,
  (SELECT total(L.stfwHOURSov) FROM wstuffDETAIL AS L WHERE L.PRJID = P.prjID) AS LabourOverHours,
  (SELECT total(L.stfLaborPays * S.stufDayCost) FROM wstuffDETAIL AS L
     INNER JOIN dataSTUFF AS S ON S.stufID = L.stufID WHERE L.PRJID = P.prjID) AS LabourDayCost,
  (SELECT total(L.stfwHOURS * S.stufHCOST) FROM wstuffDETAIL AS L
     INNER JOIN dataSTUFF AS S ON S.stufID = L.stufID WHERE L.PRJID = P.prjID) AS LabourHourCost,
  (SELECT total(L.stfwHOURSov * S.stufHCOSTov) FROM wstuffDETAIL AS L
     INNER JOIN dataSTUFF AS S ON S.stufID = L.stufID WHERE L.PRJID = P.prjID) AS LabourOverCost,
  (SELECT total(E.PexpAMMOUNT - ifnull(E.PexpVAT, 0)) FROM "prοjEXPENCES" AS E WHERE E.prjID = P.prjID) AS ExpenseCost,
  (SELECT total(V.PinvAMMOUNT) FROM projINVOICES AS V WHERE V.prjID = P.prjID) AS InvAmount,
  (SELECT total(V.PinvAMMOUNT * ifnull(V.PinvVATp, 0) / 100.0) FROM projINVOICES AS V WHERE V.prjID = P.prjID) AS InvVat,
  (SELECT total(V.PinvAMMOUNT * ifnull(V.PinvTAXp, 0) / 100.0) FROM projINVOICES AS V WHERE V.prjID = P.prjID) AS InvTax,
  (SELECT total(V.PinvAMMOUNT * ifnull(V.PinvREDUCp, 0) / 100.0) FROM projINVOICES AS V WHERE V.prjID = P.prjID) AS InvReduc,
  (SELECT total(Y.payAMMOUNT) FROM projPAYS AS Y
     WHERE Y.prjID = P.prjID AND ifnull(Y.paywID, 0) <> 2) AS PaidCash,
  (SELECT total(Y.payAMMOUNT) FROM projPAYS AS Y
     WHERE Y.prjID = P.prjID AND Y.paywID = 2 AND Y.chpID = 1) AS PaidChequesCleared,
  (SELECT total(Y.payAMMOUNT) FROM projPAYS AS Y
     WHERE Y.prjID = P.prjID AND Y.paywID = 2 AND ifnull(Y.chpID, 0) NOT IN (1, 4)) AS PaidChequesOpen
FROM dataPROJECTS AS P;

-- Z_VIEW_PROJECT: the project sheet. The project selection statement (project
-- with its phase, type, zone, customer and responsible technician) without its
-- pstaID, followed by four of the project's own columns.
CREATE VIEW Z_VIEW_PROJECT AS
SELECT PR.prjID, ST.pstatDESCR, PR.prjCODE, PR.prjDESCR1, PR.prjDESCR2, PR.prjCONTACT, PR.prjConTEL,
  TAB_prjType.DESCR AS PRJTYPE, TAB_Zones.zDESCR AS PRJ_ZONE, dataCLIENTS.clinetNAME AS CustomerName,
  PR.prjSTART AS PrjStartDate, PR.prjEND AS PrjEndDate, PR.prjADRES1 AS PrjAddress1, PR.prjADRES2 AS PrjAddress2,
  dataSTUFF.stufNAME AS ResponName, dataSTUFF.stufTEL AS ResponPhone, dataSTUFF.stufMOBILE AS ResponMobile,
  PR.prjBUJET, PR.prjSTART, PR.prjEND, PR.prjENDreal, PR.prjREM
FROM TAB_prjSTATUS AS ST RIGHT JOIN (dataCLIENTS INNER JOIN (((TAB_prjType RIGHT JOIN dataPROJECTS AS PR
  ON TAB_prjType.ID = PR.prjTypeID) LEFT JOIN TAB_Zones ON PR.zID = TAB_Zones.zID)
  LEFT JOIN dataSTUFF ON PR.stufID = dataSTUFF.stufID) ON dataCLIENTS.clientID = PR.clientID)
  ON ST.pstaID = PR.pstaID;

-- Z_LABOR_TOTALS: per project, the hours of its labour entries and their cost.
--   wHoursTOT normal hours, ovHoursTOT overtime hours, TotalWorkHours both,
--   TotalWorkCost the labour cost (day wages, normal hours and overtime).
CREATE VIEW Z_LABOR_TOTALS AS
SELECT S.prjID, S.LabourHours AS wHoursTOT, S.LabourOverHours AS ovHoursTOT,
  S.LabourHours + S.LabourOverHours AS TotalWorkHours,
  S.LabourDayCost + S.LabourHourCost + S.LabourOverCost AS TotalWorkCost
FROM Z_PROJECT_SUMS AS S;

-- Z_MY_COSTS: the cost lines of a project, every line for every project.
--   GRP 1 materials, 2 labour, 3 expenses; RNAME the line's caption.
CREATE VIEW Z_MY_COSTS AS
SELECT 1 AS GRP, CAST(S.prjID AS INTEGER) AS prjID, S.MatEntryCost AS MYVALUE,
  'Υλικά από εγγραφές υλικών' AS RNAME FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 1, CAST(S.prjID AS INTEGER), S.MatInvoiceCost, 'Υλικά από τιμολόγια προμηθευτών' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), S.LabourDayCost, 'Ημερομίσθια προσωπικού' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), S.LabourHourCost, 'Ώρες κανονικής εργασίας' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), S.LabourOverCost, 'Ώρες υπερωρίας' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 3, CAST(S.prjID AS INTEGER), S.ExpenseCost, 'Γενικά έξοδα έργου (χωρίς ΦΠΑ)' FROM Z_PROJECT_SUMS AS S;

-- Z_PRJ_DEBIT: per project, the totals of the invoices issued to the customer.
--   pInvTOT amounts, pVatTOT VAT, pTaxTOT additional tax, pReducTOT retention,
--   pExtTOT what the invoices add to their amounts (VAT + tax - retention),
--   pInvCharge what the invoices come to (pInvTOT + pExtTOT).
CREATE VIEW Z_PRJ_DEBIT AS
SELECT CAST(S.prjID AS INTEGER) AS prjID, S.InvAmount AS pInvTOT, S.InvVat AS pVatTOT, S.InvTax AS pTaxTOT,
  S.InvVat + S.InvTax - S.InvReduc AS pExtTOT,
  S.InvAmount + S.InvVat + S.InvTax - S.InvReduc AS pInvCharge,
  S.InvReduc AS pReducTOT
FROM Z_PROJECT_SUMS AS S;

-- Z_DEBIT_ALL: the charge lines of a project, every line for every project.
--   GRP 1 works and materials charged (net of discount), GRP 2 what the
--   invoices add (VAT and tax) or take off (retention, negative).
CREATE VIEW Z_DEBIT_ALL AS
SELECT 1 AS GRP, CAST(S.prjID AS INTEGER) AS prjID, S.WorksCharge AS MYVALUE,
  'Χρέωση εργασιών' AS RNAME FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 1, CAST(S.prjID AS INTEGER), S.MatEntryCharge, 'Χρέωση υλικών' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 1, CAST(S.prjID AS INTEGER), S.MatInvoiceCharge, 'Χρέωση υλικών τιμολογίων προμηθευτών' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), S.InvVat, 'ΦΠΑ τιμολογίων' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), S.InvTax, 'Πρόσθετοι φόροι τιμολογίων' FROM Z_PROJECT_SUMS AS S
UNION ALL SELECT 2, CAST(S.prjID AS INTEGER), -S.InvReduc, 'Παρακρατήσεις τιμολογίων' FROM Z_PROJECT_SUMS AS S;

-- Z_ADDON_DEBIT: per project, what the invoices add to the charge of works
-- and materials.
--   pinvVAT VAT, pinvTAX additional tax, REDUC retention, pinvEXTRA the three
--   together (VAT + tax - retention), pInvCharge the charge of works and
--   materials plus pinvEXTRA: what the customer owes in all.
CREATE VIEW Z_ADDON_DEBIT AS
SELECT CAST(S.prjID AS INTEGER) AS prjID, S.InvVat AS pinvVAT, S.InvTax AS pinvTAX, S.InvReduc AS REDUC,
  S.InvVat + S.InvTax - S.InvReduc AS pinvEXTRA,
  S.WorksCharge + S.MatEntryCharge + S.MatInvoiceCharge + S.InvVat + S.InvTax - S.InvReduc AS pInvCharge
FROM Z_PROJECT_SUMS AS S;

-- Z_DEBIT_ANALYSIS: one row per charged work (a work with a price), with its
-- branch, its charge net of discount (DEBIT) and the party it is charged to.
CREATE VIEW Z_DEBIT_ANALYSIS AS
SELECT W.PRJID AS prjID, W.CTGID AS CTGID, C.CTGIDROOT AS CTGIDROOT, C.CTGDESCR AS CTGDESCR,
  W.wDESCR AS WORKDESCRIPTION, W.wPRICE * W.wPCS * (1 - ifnull(W.wDISCp, 0) / 100.0) AS DEBIT,
  D.DESCRIPTION AS DEBITO, W.DEBITTO_ID AS DEBITTO_ID
FROM (worksDETAIL AS W LEFT JOIN prjCTG AS C ON C.PRJID = W.PRJID AND C.CTGID = W.CTGID)
  LEFT JOIN TAB_DEBITTO AS D ON D.ID = W.DEBITTO_ID
WHERE W.wPRICE <> 0;

-- P5_ProjectTOTAL: one row per project, its costs and charges.
--   MatCost materials (entries and supplier invoices), stuffCOST labour,
--   expCOST expenses without VAT; MatCharge materials charged, worksCHARGE
--   works charged, both net of discount; BUJETCHARGE the budget; prjCHARGE
--   the charge of the project, works and materials together.
CREATE VIEW P5_ProjectTOTAL AS
SELECT P.yID, P.prjID, P.prjCODE, P.prjDESCR1, C.clientID, C.clinetNAME AS clientNAME,
  S.MatEntryCost + S.MatInvoiceCost AS MatCost,
  S.LabourDayCost + S.LabourHourCost + S.LabourOverCost AS stuffCOST,
  S.ExpenseCost AS expCOST,
  S.MatEntryCharge + S.MatInvoiceCharge AS MatCharge,
  S.WorksCharge AS worksCHARGE,
  P.prjBUJET AS BUJETCHARGE,
  S.WorksCharge + S.MatEntryCharge + S.MatInvoiceCharge AS prjCHARGE
FROM (dataPROJECTS AS P INNER JOIN Z_PROJECT_SUMS AS S ON S.prjID = P.prjID)
  LEFT JOIN dataCLIENTS AS C ON C.clientID = P.clientID;

-- PP5_prjACCOUNT: one row per project, its account with the customer.
--   TOTALammount, TOTALvat, TOTALtax, TOTALredc: invoiced amounts, their VAT,
--   additional tax and retention; TOTALinvADD what the invoices add (VAT + tax
--   - retention); TOTALprjCHARGE the charge of works and materials;
--   TOTtoPAY = TOTALprjCHARGE + TOTALinvADD; cashTOT payments not by cheque;
--   CHKpTOT cheques cleared; CHKoTOT cheques open; PAYED all three;
--   REST = TOTtoPAY - PAYED.
CREATE VIEW PP5_prjACCOUNT AS
SELECT P.yID, P.prjID, P.prjCODE, P.prjDESCR1, C.clinetNAME AS CLIENTNAME,
  S.InvAmount AS TOTALammount, S.InvVat AS TOTALvat, S.InvTax AS TOTALtax, S.InvReduc AS TOTALredc,
  S.InvVat + S.InvTax - S.InvReduc AS TOTALinvADD,
  S.WorksCharge + S.MatEntryCharge + S.MatInvoiceCharge AS TOTALprjCHARGE,
  S.WorksCharge + S.MatEntryCharge + S.MatInvoiceCharge + S.InvVat + S.InvTax - S.InvReduc AS TOTtoPAY,
  S.PaidCash AS cashTOT, S.PaidChequesCleared AS CHKpTOT, S.PaidChequesOpen AS CHKoTOT,
  S.PaidCash + S.PaidChequesCleared + S.PaidChequesOpen AS PAYED,
  S.WorksCharge + S.MatEntryCharge + S.MatInvoiceCharge + S.InvVat + S.InvTax - S.InvReduc
    - (S.PaidCash + S.PaidChequesCleared + S.PaidChequesOpen) AS REST
FROM (dataPROJECTS AS P INNER JOIN Z_PROJECT_SUMS AS S ON S.prjID = P.prjID)
  LEFT JOIN dataCLIENTS AS C ON C.clientID = P.clientID;

PRAGMA user_version = 1;
