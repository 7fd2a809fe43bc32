/*
 * Each function builds one selection dialog on the stack, lets it load its rows, and runs it only
 * when loading succeeded. Because of the short-circuit &&, a failed prepare returns false without
 * showing anything. The dialog is destroyed on return, so its result lives only in the dataset it
 * left positioned.
 */
#include "projects/selectiondialogs.h"

#include "projects/uformselectctg.h"
#include "projects/uformselectproject.h"
#include "projects/uformselectprojectctg.h"
#include "projects/uformselectroom.h"

bool PickProject(XdmDatasets &datasets, int projectId, QWidget *opener)
{
    TFormSelectProject dialog(datasets, opener);
    return dialog.prepare(projectId) && dialog.run();
}

bool PickTemplateNode(XdmDatasets &datasets, int parentValue, int otherParent, QWidget *opener)
{
    TFormSelectCtg dialog(datasets, opener);
    return dialog.prepare(parentValue, otherParent) && dialog.run();
}

bool PickRoom(XdmDatasets &datasets, QWidget *opener)
{
    TFormSelectRoom dialog(datasets, opener);
    return dialog.prepare() && dialog.run();
}

bool PickProjectBranch(XdmDatasets &datasets, int projectId, QWidget *opener)
{
    TFormSelectProjectCtg dialog(datasets, opener);
    return dialog.prepare(projectId) && dialog.run();
}
