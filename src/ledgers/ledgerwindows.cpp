/*
 * Registers each of the five ledger window classes under its own class name, so the main window's
 * open commands can find them.
 */
#include "ledgers/ledgerwindows.h"

#include "framework/documentwindowclasses.h"
#include "ledgers/uformlabordata.h"
#include "ledgers/uformmaterialinvoices.h"
#include "ledgers/uformprojectexpens.h"
#include "ledgers/uformprojectinvoices.h"
#include "ledgers/uformprojectpays.h"

void registerLedgerWindows()
{
    registerDocumentWindowClass<TFormLaborData>(QStringLiteral("TFormLaborData"));
    registerDocumentWindowClass<TFormProjectExpens>(QStringLiteral("TFormProjectExpens"));
    registerDocumentWindowClass<TFormMaterialInvoices>(QStringLiteral("TFormMaterialInvoices"));
    registerDocumentWindowClass<TFormProjectPays>(QStringLiteral("TFormProjectPays"));
    registerDocumentWindowClass<TFormProjectINVOICES>(QStringLiteral("TFormProjectINVOICES"));
}
