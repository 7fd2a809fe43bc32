/*
 * Registers both projects windows under their class names so the main window's open commands can
 * create them.
 */
#include "projects/projectswindows.h"

#include "framework/documentwindowclasses.h"
#include "projects/uformprojectctg.h"
#include "projects/uformprojects.h"

void registerProjectsWindows()
{
    registerDocumentWindowClass<TFormProjectCtg>(QStringLiteral("TFormProjectCtg"));
    registerDocumentWindowClass<TFormProjects>(QStringLiteral("TFormProjects"));
}
