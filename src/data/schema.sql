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
-- References between tables are logical only: a ledger row keeps prjID -1
-- until a project is chosen, so no foreign key is declared.
-- Names are kept exactly as the program spells them (clinetNAME,
-- dataSUPLLIERS, PexpAMMOUNT, and prοjEXPENCES with a Greek omicron).

-- Lookup tables ---------------------------------------------------------------

CREATE TABLE TAB_Years (
  yID INTEGER PRIMARY KEY AUTOINCREMENT,      -- the year itself: 2010
  yDESCR VARCHAR(4) COLLATE FOLDCASE,
  PRGCOUNT INTEGER,                           -- last project number handed out in the year
  CUSCOUNT INTEGER                            -- last customer number handed out in the year
);
CREATE TABLE TAB_Months (
  mID INTEGER PRIMARY KEY AUTOINCREMENT,      -- the month number, 1 to 12
  mDESCR VARCHAR(15) COLLATE FOLDCASE
);
CREATE TABLE TAB_Zones (zID INTEGER PRIMARY KEY AUTOINCREMENT, zDESCR VARCHAR(25) COLLATE FOLDCASE);
CREATE TABLE TAB_Banks (bankID INTEGER PRIMARY KEY AUTOINCREMENT, bankDESCR VARCHAR(50) COLLATE FOLDCASE);
CREATE TABLE TAB_Units (unitID INTEGER PRIMARY KEY AUTOINCREMENT, unitDESCR VARCHAR(5) COLLATE FOLDCASE);
CREATE TABLE TAB_prjEXPENC (TexpID INTEGER PRIMARY KEY AUTOINCREMENT, TexpDESCR VARCHAR(30) COLLATE FOLDCASE);
CREATE TABLE TAB_matGROUPS (matGroupID INTEGER PRIMARY KEY AUTOINCREMENT, matGroupDESCR VARCHAR(25) COLLATE FOLDCASE);
CREATE TABLE TAB_ClientCATEG (CLcategID INTEGER PRIMARY KEY AUTOINCREMENT, CLcategDESCR VARCHAR(15) COLLATE FOLDCASE);
CREATE TABLE TAB_prjSTATUS (pstaID INTEGER PRIMARY KEY AUTOINCREMENT, pstatDESCR VARCHAR(15) COLLATE FOLDCASE);
CREATE TABLE TAB_StufSPECS (STUFspecID INTEGER PRIMARY KEY AUTOINCREMENT, STUFspecDESCR VARCHAR(20) COLLATE FOLDCASE);
CREATE TABLE TAB_checksCASH (chpID INTEGER PRIMARY KEY AUTOINCREMENT, chpDESCR VARCHAR(20) COLLATE FOLDCASE);
CREATE TABLE TAB_payWays (paywID INTEGER PRIMARY KEY AUTOINCREMENT, paywDESCR VARCHAR(15) COLLATE FOLDCASE);
CREATE TABLE TAB_ROOMS (ID INTEGER PRIMARY KEY AUTOINCREMENT, DESCRIPTION VARCHAR(50) COLLATE FOLDCASE);
CREATE TABLE TAB_prjTYPE (ID INTEGER PRIMARY KEY AUTOINCREMENT, DESCR VARCHAR(25) COLLATE FOLDCASE);
CREATE TABLE TAB_DEBITTO (ID INTEGER PRIMARY KEY AUTOINCREMENT, DESCRIPTION VARCHAR(50) COLLATE FOLDCASE);
CREATE TABLE TAB_worksSTATUS (wstatID INTEGER PRIMARY KEY AUTOINCREMENT, wstatDESCR VARCHAR(15) COLLATE FOLDCASE);
CREATE TABLE TAB_StufStatus (ID INTEGER PRIMARY KEY, DESCRIPTION VARCHAR(50) COLLATE FOLDCASE);

-- Company profiles ------------------------------------------------------------

CREATE TABLE TAB_COMPANY (
  ID INTEGER PRIMARY KEY,
  DESCRIPTION VARCHAR(50) COLLATE FOLDCASE,
  MAIN_ADDRESS VARCHAR(50) COLLATE FOLDCASE,
  SECOND_ADDRESS VARCHAR(50) COLLATE FOLDCASE,
  PHONE1 VARCHAR(50) COLLATE FOLDCASE,
  PHONE2 VARCHAR(50) COLLATE FOLDCASE,
  FAX VARCHAR(50) COLLATE FOLDCASE,
  MOBILE VARCHAR(50) COLLATE FOLDCASE,
  BANK1 VARCHAR(50) COLLATE FOLDCASE,
  BANK2 VARCHAR(50) COLLATE FOLDCASE,
  AFM VARCHAR(50) COLLATE FOLDCASE,
  DOY VARCHAR(50) COLLATE FOLDCASE,
  PRNTITLE1 VARCHAR(50) COLLATE FOLDCASE,
  PRNTITLE2 VARCHAR(50) COLLATE FOLDCASE,
  MYLOGO BLOB
);

-- Master data -----------------------------------------------------------------

CREATE TABLE dataCLIENTS (
  clientID INTEGER PRIMARY KEY AUTOINCREMENT,
  clientCOD VARCHAR(15) COLLATE FOLDCASE,
  clinetNAME VARCHAR(50) COLLATE FOLDCASE,
  CLcategID INTEGER,
  clientADRES1 VARCHAR(50) COLLATE FOLDCASE,
  clientADRES2 VARCHAR(50) COLLATE FOLDCASE,
  clientAFM VARCHAR(10) COLLATE FOLDCASE,
  clientDOY VARCHAR(20) COLLATE FOLDCASE,
  clientTEL1 VARCHAR(15) COLLATE FOLDCASE,
  clientTEL2 VARCHAR(15) COLLATE FOLDCASE,
  clientFAX VARCHAR(15) COLLATE FOLDCASE,
  clientEMAIL VARCHAR(25) COLLATE FOLDCASE,
  clientCONTACT VARCHAR(50) COLLATE FOLDCASE,
  clientConTEL VARCHAR(15) COLLATE FOLDCASE,
  clientConEMAIL VARCHAR(25) COLLATE FOLDCASE,
  clientLOGIS VARCHAR(50) COLLATE FOLDCASE,
  clientLogTEL VARCHAR(15) COLLATE FOLDCASE,
  clientLogEMAIL VARCHAR(25) COLLATE FOLDCASE,
  clientREM LONGTEXT COLLATE FOLDCASE
);

CREATE TABLE dataSUPLLIERS (
  supID INTEGER PRIMARY KEY AUTOINCREMENT,
  supNAME VARCHAR(50) COLLATE FOLDCASE,
  supADRES1 VARCHAR(50) COLLATE FOLDCASE,
  supADRES2 VARCHAR(50) COLLATE FOLDCASE,
  supTEL VARCHAR(15) COLLATE FOLDCASE,
  supFAX VARCHAR(15) COLLATE FOLDCASE,
  supCONTACT VARCHAR(25) COLLATE FOLDCASE
);

CREATE TABLE dataSTUFF (
  stufID INTEGER PRIMARY KEY AUTOINCREMENT,
  stufNAME VARCHAR(50) COLLATE FOLDCASE,
  STUFspecID INTEGER,
  stufADRES1 VARCHAR(50) COLLATE FOLDCASE,
  stufADRES2 VARCHAR(50) COLLATE FOLDCASE,
  stufTEL VARCHAR(15) COLLATE FOLDCASE,
  stufMOBILE VARCHAR(15) COLLATE FOLDCASE,
  stufAFM VARCHAR(10) COLLATE FOLDCASE,
  stufDOY VARCHAR(25) COLLATE FOLDCASE,
  stufREM LONGTEXT COLLATE FOLDCASE,
  stufHCOST DOUBLE,
  stufHCOSTov DOUBLE,
  stufHoursPerDay DOUBLE,
  stufDayCost DOUBLE,
  stufDayCharge DOUBLE,
  stufDailyPay DOUBLE,
  stufAMKA VARCHAR(50) COLLATE FOLDCASE,
  stufIKA VARCHAR(50) COLLATE FOLDCASE,
  stufSTATUS INTEGER,
  stufHourlyPay DOUBLE,
  stufOverHourPay DOUBLE,
  stufCustomerChargePerHour DOUBLE
);

CREATE TABLE dataMATERIAL (
  matID INTEGER PRIMARY KEY AUTOINCREMENT,
  matGroupID INTEGER,
  matTYPE VARCHAR(25) COLLATE FOLDCASE,
  matDESCR VARCHAR(50) COLLATE FOLDCASE,
  unitID INTEGER,
  matPCost DOUBLE,
  matPRetail DOUBLE
);

CREATE TABLE dataPROJECTS (
  prjID INTEGER PRIMARY KEY AUTOINCREMENT,
  yID INTEGER,
  mID INTEGER,
  prjCODE VARCHAR(10) COLLATE FOLDCASE,
  prjDESCR1 VARCHAR(50) COLLATE FOLDCASE,
  prjDESCR2 VARCHAR(50) COLLATE FOLDCASE,
  clientID INTEGER,
  prjCONTACT VARCHAR(50) COLLATE FOLDCASE,
  prjConTEL VARCHAR(15) COLLATE FOLDCASE,
  zID INTEGER,
  prjADRES1 VARCHAR(50) COLLATE FOLDCASE,
  prjADRES2 VARCHAR(50) COLLATE FOLDCASE,
  prjBUJET DOUBLE,
  pstaID INTEGER,
  prjSTART DATETIME,
  prjEND DATETIME,
  prjENDreal DATETIME,
  prjREM LONGTEXT COLLATE FOLDCASE,
  prjTypeID INTEGER,
  stufID INTEGER
);

-- Work structure --------------------------------------------------------------

-- The template tree; CTGIDPARENT is 0 for a top-level node.
CREATE TABLE TAB_CTG (
  CTGID INTEGER PRIMARY KEY,
  CTGDESCR VARCHAR(50) COLLATE FOLDCASE,
  CTGIDPARENT INTEGER
);

-- A project's branches, each identified by (PRJID, CTGID); CTGIDROOT is 0 for
-- a top branch, else the CTGID of its parent in the same project.
CREATE TABLE prjCTG (
  PRJID INTEGER,
  CTGID INTEGER,
  CTGDESCR VARCHAR(50) COLLATE FOLDCASE,
  CTGIDROOT INTEGER
);

-- Work entries ----------------------------------------------------------------

CREATE TABLE worksDETAIL (
  wID INTEGER PRIMARY KEY AUTOINCREMENT,
  wcardID INTEGER,
  wPLACE VARCHAR(20) COLLATE FOLDCASE,
  wDESCR VARCHAR(255) COLLATE FOLDCASE,
  wDATE DATETIME,
  wstatID INTEGER,
  wPRICE DOUBLE,
  wPCS DOUBLE,
  wDISCp DOUBLE,
  unitID INTEGER,
  CTGID INTEGER,
  PRJID INTEGER,
  DEBITTO_ID INTEGER
);

CREATE TABLE wmatDETAIL (
  wmatID INTEGER PRIMARY KEY AUTOINCREMENT,
  matID INTEGER,
  wmatDESCR VARCHAR(30) COLLATE FOLDCASE,
  wmatCOST DOUBLE,
  wmatPCS DOUBLE,
  wmatPRICE DOUBLE,
  wmatDISCp DOUBLE,
  CTGID INTEGER,
  PRJID INTEGER,
  wDATE DATETIME,
  DEBITTO_ID INTEGER
);

CREATE TABLE wstuffDETAIL (
  stfwID INTEGER PRIMARY KEY AUTOINCREMENT,
  wcardID INTEGER,
  stufID INTEGER,
  stfLaborPays INTEGER,
  stfwHOURS DOUBLE,
  stfwHOURSov DOUBLE,
  stfwTRANSP DOUBLE DEFAULT 0,                -- never written by the program; counted in the hours
  PRJID INTEGER,
  wDATE DATETIME,
  stfMemo VARCHAR(255) COLLATE FOLDCASE
);

-- Ledgers ---------------------------------------------------------------------

CREATE TABLE "prοjEXPENCES" (                -- Greek small omicron as third letter
  PexpID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER,
  PexpDATE DATETIME,
  TexpID INTEGER,
  PexpDESCR VARCHAR(30) COLLATE FOLDCASE,
  PexpAMMOUNT DOUBLE,                         -- with VAT included
  PexpVAT DOUBLE                              -- the VAT contained, as money
);

CREATE TABLE matINVOICES (
  minvID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER,
  supID INTEGER,
  minvDATE DATETIME,
  minvNO VARCHAR(15) COLLATE FOLDCASE,
  minvDESCR VARCHAR(30) COLLATE FOLDCASE,
  minvCOST DOUBLE,                            -- total cost before VAT
  minvPRICE DOUBLE,                           -- total price charged, before discount
  minvVATp DOUBLE,
  minvDISCp DOUBLE
);

CREATE TABLE projPAYS (
  payID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER,
  payDATE DATETIME,
  payDESCR VARCHAR(30) COLLATE FOLDCASE,
  payAMMOUNT DOUBLE,
  paywID INTEGER,                             -- 2: cheque
  payChkNO VARCHAR(50) COLLATE FOLDCASE,
  bankID INTEGER,
  payChkFROM VARCHAR(30) COLLATE FOLDCASE,
  payChkTO VARCHAR(30) COLLATE FOLDCASE,
  payChkDATE DATETIME,                        -- due date of a cheque, empty for cash
  chpID INTEGER,
  payGiven VARCHAR(100) COLLATE FOLDCASE
);

CREATE TABLE projINVOICES (
  PinvID INTEGER PRIMARY KEY AUTOINCREMENT,
  prjID INTEGER,
  PinvDATE DATETIME,
  PinvNO VARCHAR(50) COLLATE FOLDCASE,
  PinvDESCR VARCHAR(50) COLLATE FOLDCASE,
  PinvAMMOUNT DOUBLE,                         -- net amount
  PinvREDUCp DOUBLE,                          -- retention, % of the amount
  PinvVATp DOUBLE,
  PinvTAXp DOUBLE                             -- additional tax, % of the amount
);

-- Indexes on the columns used in joins and filters ----------------------------

CREATE INDEX idx_dataPROJECTS_clientID ON dataPROJECTS (clientID);
CREATE INDEX idx_dataPROJECTS_yID ON dataPROJECTS (yID);
CREATE INDEX idx_dataSTUFF_stufSTATUS ON dataSTUFF (stufSTATUS);
CREATE INDEX idx_dataMATERIAL_matGroupID ON dataMATERIAL (matGroupID);
CREATE INDEX idx_TAB_CTG_CTGIDPARENT ON TAB_CTG (CTGIDPARENT);
CREATE INDEX idx_prjCTG_PRJID_CTGID ON prjCTG (PRJID, CTGID);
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
