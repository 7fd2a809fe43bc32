#pragma once
// The four selection dialogs, used by the projects window and the project
// workspace. Each opens modally, centred on the opener, for one use. None hands
// a value back: on confirmation the chosen row is the current row of a dataset
// of the data module, and the caller reads the fields it needs from it.
//
//   Operation                  Dataset left on the chosen row   Caller reads
//   PickProject(projectId)     SelectProject                     prjID, prjCODE, prjDESCR1, pstatDESCR
//   PickTemplateNode(p, o)     SelectCtg                         CTGID
//   PickRoom()                 Rooms                             DESCRIPTION
//   PickProjectBranch(prjId)   SelProjectCtg                     CTGID
//
// Each returns true when the user confirmed (a double click on a row, or the
// button "Επιλογή"), false when the dialog was cancelled or closed. A
// confirmation over an empty list returns true with no current row, so the
// caller checks the value it reads (a missing or non-positive project number
// means no project). A statement that fails is shown with the database's
// message, the dialog does not open, and the result is false.
//
//     XdmDatasets &ds = host().dataModule()->datasets();
//     if (PickProject(ds, currentProjectId, this)) {
//         const QVariant id = ds.dataset(QStringLiteral("SelectProject"))->value(QStringLiteral("prjID"));
//         if (id.isValid() && id.toInt() > 0) ...
//     }

class QWidget;
class XdmDatasets;

// "Επιλογή έργου": every project, grouped by phase, with filters on year, type,
// phase and zone. With projectId above 0 that project is focused at opening.
bool PickProject(XdmDatasets &datasets, int projectId, QWidget *opener = nullptr);

// A node of the template tree: the nodes whose parent is parentValue or
// otherParent (both 0: the top-level nodes). Titled "Επιλογή αρχικής δομής"
// when parentValue is 0, "Επέλεξε το τμήμα της δομής " otherwise.
bool PickTemplateNode(XdmDatasets &datasets, int parentValue, int otherParent, QWidget *opener = nullptr);

// "Επιλογή χώρου": a room of TAB_ROOMS.
bool PickRoom(XdmDatasets &datasets, QWidget *opener = nullptr);

// "Επιλογή δομής έργου": a branch of the project's structure. When the
// workspace already holds the project's branches in SelProjectCtg they are
// used as they are, current row included; otherwise they are read for
// projectId.
bool PickProjectBranch(XdmDatasets &datasets, int projectId, QWidget *opener = nullptr);
