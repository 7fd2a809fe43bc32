#pragma once
// Makes the master data windows known to the main window's open commands.

void registerMasterDataWindows();
