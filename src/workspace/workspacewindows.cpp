/*
 * Registers the project workspace window under its class name for the open commands.
 */
#include "workspace/workspacewindows.h"

#include "framework/documentwindowclasses.h"
#include "workspace/uformmanagement.h"

void registerWorkspaceWindows()
{
    registerDocumentWindowClass<TFormManagement>(QStringLiteral("TFormManagement"));
}
