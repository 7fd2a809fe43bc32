-- The first rows of a new database: the key-1 rows that new records take as
-- their defaults, payment way 2 (the cheque), the twelve months, the current
-- year's counters and a first company profile.

INSERT INTO TAB_Years (yID, yDESCR, PRGCOUNT, CUSCOUNT)
  VALUES (CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), strftime('%Y', 'now', 'localtime'), 0, 0);

INSERT INTO TAB_Months (mID, mDESCR) VALUES
  (1, 'Ιανουάριος'), (2, 'Φεβρουάριος'), (3, 'Μάρτιος'), (4, 'Απρίλιος'), (5, 'Μάιος'), (6, 'Ιούνιος'),
  (7, 'Ιούλιος'), (8, 'Αύγουστος'), (9, 'Σεπτέμβριος'), (10, 'Οκτώβριος'), (11, 'Νοέμβριος'), (12, 'Δεκέμβριος');

INSERT INTO TAB_Zones (zID, zDESCR) VALUES (1, 'Αθήνα - Κέντρο');
INSERT INTO TAB_Banks (bankID, bankDESCR) VALUES (1, 'Ταμείο');
INSERT INTO TAB_Units (unitID, unitDESCR) VALUES (1, 'τεμ.'), (2, 'm²'), (3, 'm'), (4, 'kg'), (5, 'lt'), (6, 'ώρες');
INSERT INTO TAB_prjEXPENC (TexpID, TexpDESCR) VALUES (1, 'Γενικά έξοδα');
INSERT INTO TAB_matGROUPS (matGroupID, matGroupDESCR) VALUES (1, 'Γενικά υλικά');
INSERT INTO TAB_ClientCATEG (CLcategID, CLcategDESCR) VALUES (1, 'Ιδιώτης');
INSERT INTO TAB_prjSTATUS (pstaID, pstatDESCR) VALUES
  (1, 'Προσφορά'), (2, 'Σε εξέλιξη'), (3, 'Ολοκληρώθηκε'), (4, 'Ακυρώθηκε');
INSERT INTO TAB_StufSPECS (STUFspecID, STUFspecDESCR) VALUES (1, 'Γενικών εργασιών');
INSERT INTO TAB_checksCASH (chpID, chpDESCR) VALUES
  (1, 'Εξοφλημένη'), (2, 'Σε αναμονή'), (3, 'Μεταβιβασμένη'), (4, 'Ακάλυπτη');
INSERT INTO TAB_payWays (paywID, paywDESCR) VALUES (1, 'Μετρητά'), (2, 'Επιταγή'), (3, 'Κατάθεση');
INSERT INTO TAB_prjTYPE (ID, DESCR) VALUES (1, 'Ανακαίνιση');
INSERT INTO TAB_DEBITTO (ID, DESCRIPTION) VALUES (1, 'Πελάτης');
INSERT INTO TAB_worksSTATUS (wstatID, wstatDESCR) VALUES (1, 'Προς εκτέλεση'), (2, 'Σε εξέλιξη'), (3, 'Ολοκληρώθηκε');
INSERT INTO TAB_StufStatus (ID, DESCRIPTION) VALUES (1, 'Ενεργός'), (2, 'Ανενεργός');

INSERT INTO dataSUPLLIERS (supID, supNAME) VALUES (1, 'Διάφοροι προμηθευτές');
INSERT INTO dataCLIENTS (clientID, clientCOD, clinetNAME, CLcategID) VALUES (1, 'Π-000', 'Πελάτες λιανικής', 1);
INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (1, 'Η εταιρεία μου');
