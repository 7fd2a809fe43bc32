/*
 * Registers seven master data window classes with registerDocumentWindowClass, each under a string
 * equal to its own class name, so that the name can later create that class.
 */
#include "masterdata/masterdatawindows.h"

#include "framework/documentwindowclasses.h"
#include "masterdata/ufrmomades.h"
#include "masterdata/ufrmpinakes.h"
#include "masterdata/uformcompany.h"
#include "masterdata/uformcustomers.h"
#include "masterdata/uformmaterials.h"
#include "masterdata/uformpersonel.h"
#include "masterdata/uformsuppliers.h"

void registerMasterDataWindows()
{
    registerDocumentWindowClass<TFrmPinakes>(QStringLiteral("TFrmPinakes"));
    registerDocumentWindowClass<TFrmOmades>(QStringLiteral("TFrmOmades"));
    registerDocumentWindowClass<TFormCustomers>(QStringLiteral("TFormCustomers"));
    registerDocumentWindowClass<TFormSuppliers>(QStringLiteral("TFormSuppliers"));
    registerDocumentWindowClass<TFormPersonel>(QStringLiteral("TFormPersonel"));
    registerDocumentWindowClass<TFormMaterials>(QStringLiteral("TFormMaterials"));
    registerDocumentWindowClass<TFormCompany>(QStringLiteral("TFormCompany"));
}
