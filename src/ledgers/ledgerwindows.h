#pragma once
// Makes the ledger windows known to the main window's open commands.

void registerLedgerWindows();
