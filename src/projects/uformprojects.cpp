/*
 * A projects window on the address-book base: a list and a record form over DProjects, with
 * lookups for years, months, zones, types, phases, clients and staff, and a tree of one project's
 * structure read from prjCTG into MyPrjStructure. m_structurePrjID is the project the structure
 * commands act on, set by a double click or a save. m_loadedPrjID is the project whose rows the
 * tree holds, set by LoadStructure. The structure commands run only while both name the same saved
 * project. Branches are added and deleted through ProjectStructure, after which the tree is reread
 * and any new branch focused.
 */
#include "projects/uformprojects.h"

#include "data/xdmdatasets.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "masterdata/recordform.h"
#include "platform/grid/gridtableview.h"
#include "platform/widgets/datasettreeview.h"
#include "projects/projectstructure.h"
#include "projects/selectiondialogs.h"
#include "reports/ufrmrpt.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// This line break joins the two lines of the messages built below.
const QString CRLF = QStringLiteral("\r\n");

// These are the settings handed to the base window: the dataset and its statement, the list level
// and its column order, and the question asked on close when changes are pending.
AddressBookSetup projects()
{
    AddressBookSetup s;
    s.caption = QStringLiteral("Αρχείο Έργων");
    s.dataset = QStringLiteral("DProjects");
    s.statement = QStringLiteral("Select *  from dataPROJECTS ");
    s.levelName = QStringLiteral("ProjectsList");
    s.columns = {QStringLiteral("prjID"),      QStringLiteral("yID"),        QStringLiteral("mID"),
                 QStringLiteral("prjCODE"),    QStringLiteral("prjDESCR1"),  QStringLiteral("prjDESCR2"),
                 QStringLiteral("prjTypeID"),  QStringLiteral("clientID"),   QStringLiteral("prjCONTACT"),
                 QStringLiteral("prjConTEL"),  QStringLiteral("zID"),        QStringLiteral("prjADRES1"),
                 QStringLiteral("prjADRES2"),  QStringLiteral("prjBUJET"),   QStringLiteral("pstaID"),
                 QStringLiteral("prjSTART"),   QStringLiteral("prjEND"),     QStringLiteral("prjENDreal"),
                 QStringLiteral("prjREM"),     QStringLiteral("stufID"),     QStringLiteral("ClientName")};
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Έργων ? !!! ");
    return s;
}

// Turns an invalid or NULL value into 0, so callers treat 0 and below as no record; for example, a
// new project with no prjID yet gives 0.
int intOrZero(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toInt() : 0;
}

} // namespace

TFormProjects::TFormProjects(DocumentHost &host)
    : TAddressBookWindow(host, projects())
{
    // Adding the action to the window itself lets the Insert key add a project while focus is
    // anywhere inside it.
    BtnInsertNew->setShortcut(Qt::Key_Insert);
    BtnInsertNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(BtnInsertNew);

    BarButtonPrintPreview = new QAction(QStringLiteral("Προεπισκόπιση εκτύπωσης"), this);
    BarButtonPrintPreview->setObjectName(QStringLiteral("BarButtonPrintPreview"));
    BarButtonPrintPreview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    dxBarButton_Designer = new QAction(QStringLiteral("Σχεδίαση report"), this);
    dxBarButton_Designer->setObjectName(QStringLiteral("dxBarButton_Designer"));
    dxBarButton_Designer->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    actionsBar()->addSeparator();
    actionsBar()->addAction(BarButtonPrintPreview);
    actionsBar()->addAction(dxBarButton_Designer);
    // Tag 0 previews the project sheet and tag 1 opens it in the report designer.
    connect(BarButtonPrintPreview, &QAction::triggered, this, [this] { BarButtonPrintPreviewClick(0); });
    connect(dxBarButton_Designer, &QAction::triggered, this, [this] { BarButtonPrintPreviewClick(1); });

    Mnu_NewMainCtg = new QAction(QStringLiteral("Εισαγωγή νέας πρότυπης Δομής"), this);
    Mnu_NewMainCtg->setObjectName(QStringLiteral("Mnu_NewMainCtg"));
    Mnu_InsertNewRoom = new QAction(QStringLiteral("Εισαγωγή Χώρου από αρχείο"), this);
    Mnu_InsertNewRoom->setObjectName(QStringLiteral("Mnu_InsertNewRoom"));
    Mnu_InsertNewChildRoom = new QAction(QStringLiteral("Εισαγωγή χώρου - υποφάκελλος στην τρέχουσα"), this);
    Mnu_InsertNewChildRoom->setObjectName(QStringLiteral("Mnu_InsertNewChildRoom"));
    Mnu_DeleteChild = new QAction(QStringLiteral("Διαγραφή τμήματος"), this);
    Mnu_DeleteChild->setObjectName(QStringLiteral("Mnu_DeleteChild"));
    // Because the action is added to the tree below, Ctrl+Delete reaches it while focus is inside
    // the tree.
    Mnu_DeleteChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Mnu_DeleteChild->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(Mnu_NewMainCtg, &QAction::triggered, this, &TFormProjects::Mnu_NewMainCtgClick);
    connect(Mnu_InsertNewRoom, &QAction::triggered, this, [this] { Mnu_InsertNewRoomClick(0); });
    connect(Mnu_InsertNewChildRoom, &QAction::triggered, this, [this] { Mnu_InsertNewRoomClick(1); });
    connect(Mnu_DeleteChild, &QAction::triggered, this, &TFormProjects::Mnu_DeleteChildClick);
}

void TFormProjects::FormCreate()
{
    // -1 for both means no project is chosen and no structure is loaded, so the structure group
    // starts disabled.
    m_structurePrjID = -1;
    m_loadedPrjID = -1;
    dxBarButton_Designer->setEnabled(host().context().IsSuperUser);
    // updateStructureCommands below reads this dataset to choose which structure commands are
    // enabled.
    m_structure = cachedDataset(QStringLiteral("MyPrjStructure"));
    TAddressBookWindow::FormCreate();
    updateStructureCommands();
}

void TFormProjects::OpenLookups()
{
    for (const char *name : {"Years", "Months", "Zones", "Types"})
        openIfClosed(cachedDataset(QLatin1String(name)));
    // These three are requeried on every opening, so rows changed elsewhere show up; the four
    // above are opened only when closed.
    const QList<QPair<QString, QString>> requeried = {
        {QStringLiteral("PrjStatus"), QStringLiteral("select * from TAB_prjSTATUS")},
        {QStringLiteral("DClients"), QStringLiteral("Select *  from dataCLIENTS")},
        {QStringLiteral("LookUpStuff"), QStringLiteral("select * from dataSTUFF Where stufStatus=1 ")},
    };
    // Another window's unsaved edits of the same rows are asked about first.
    for (const auto &[name, statement] : requeried)
        datasets().dataset(name)->requery(statement);
}

// Each id column in the list shows the description from the matching lookup dataset instead of the
// number.
void TFormProjects::ConfigureList(GridTableView *view)
{
    setLookupColumn(view, QStringLiteral("yID"), datasets().dataset(QStringLiteral("Years")), QStringLiteral("yID"),
                    QStringLiteral("yDESCR"));
    setLookupColumn(view, QStringLiteral("mID"), datasets().dataset(QStringLiteral("Months")), QStringLiteral("mID"),
                    QStringLiteral("mDESCR"));
    setLookupColumn(view, QStringLiteral("prjTypeID"), datasets().dataset(QStringLiteral("Types")),
                    QStringLiteral("ID"), QStringLiteral("DESCR"));
    setLookupColumn(view, QStringLiteral("clientID"), datasets().dataset(QStringLiteral("DClients")),
                    QStringLiteral("clientID"), QStringLiteral("clinetNAME"));
    setLookupColumn(view, QStringLiteral("zID"), datasets().dataset(QStringLiteral("Zones")), QStringLiteral("zID"),
                    QStringLiteral("zDESCR"));
    setLookupColumn(view, QStringLiteral("pstaID"), datasets().dataset(QStringLiteral("PrjStatus")),
                    QStringLiteral("pstaID"), QStringLiteral("pstatDESCR"));
    setLookupColumn(view, QStringLiteral("stufID"), datasets().dataset(QStringLiteral("LookUpStuff")),
                    QStringLiteral("stufID"), QStringLiteral("stufNAME"));
}

void TFormProjects::BuildForm(QWidget *page)
{
    auto *fields = new QWidget;
    auto *grid = new QGridLayout(fields);
    QLineEdit *code = textEditor(QStringLiteral("prjCODE"));
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    addPairs(grid, 0, {{QStringLiteral("Κωδικός έργου"), code}});
    addPairs(grid, 1, {{QStringLiteral("Ετος"), lookupEditor(QStringLiteral("yID"), QStringLiteral("Years"),
                                                              QStringLiteral("yID"), QStringLiteral("yDESCR"))},
                       {QStringLiteral("Μήνας"), lookupEditor(QStringLiteral("mID"), QStringLiteral("Months"),
                                                               QStringLiteral("mID"), QStringLiteral("mDESCR"))}});
    // A label and an editor across the width of the two columns of pairs.
    auto wide = [grid](int row, const QString &label, QWidget *editor) {
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(editor, row, 1, 1, 3);
    };
    wide(2, QStringLiteral("Περιγραφή"), textEditor(QStringLiteral("prjDESCR1")));
    wide(3, QString(), textEditor(QStringLiteral("prjDESCR2")));
    addPairs(grid, 4, {{QStringLiteral("Yπεύθυνος Τεχνικός"),
                        lookupEditor(QStringLiteral("stufID"), QStringLiteral("LookUpStuff"), QStringLiteral("stufID"),
                                     QStringLiteral("stufNAME"))}});
    addPairs(grid, 5, {{QStringLiteral("Τύπος"), lookupEditor(QStringLiteral("prjTypeID"), QStringLiteral("Types"),
                                                               QStringLiteral("ID"), QStringLiteral("DESCR"))},
                       {QStringLiteral("Φάση έργου"),
                        lookupEditor(QStringLiteral("pstaID"), QStringLiteral("PrjStatus"), QStringLiteral("pstaID"),
                                     QStringLiteral("pstatDESCR"))}});
    wide(6, QStringLiteral("Πελάτης"),
         lookupEditor(QStringLiteral("clientID"), QStringLiteral("DClients"), QStringLiteral("clientID"),
                      QStringLiteral("clinetNAME")));
    addPairs(grid, 7, {{QStringLiteral("Υπεύθυνος έργου"), textEditor(QStringLiteral("prjCONTACT"))},
                       {QStringLiteral("Τηλ. υπευθύνου"), textEditor(QStringLiteral("prjConTEL"))}});
    addPairs(grid, 8, {{QStringLiteral("Ζώνη"), lookupEditor(QStringLiteral("zID"), QStringLiteral("Zones"),
                                                              QStringLiteral("zID"), QStringLiteral("zDESCR"))}});
    addPairs(grid, 9, {{QStringLiteral("Οδός Αριθμός"), textEditor(QStringLiteral("prjADRES1"))},
                       {QStringLiteral("Τ.Κ. - Πόλη"), textEditor(QStringLiteral("prjADRES2"))}});
    addPairs(grid, 10, {{QStringLiteral("Προϋπολογισμός"), textEditor(QStringLiteral("prjBUJET"))}});
    auto *assigned = new QLabel(QStringLiteral("Ημερ. Ανάθεσης"));
    // This label stands alone in column 1 as a heading over the date row that follows.
    grid->addWidget(assigned, 11, 1);
    addPairs(grid, 12, {{QStringLiteral("Ημερ. Εναρξης :"), textEditor(QStringLiteral("prjSTART"))},
                        {QStringLiteral("Ημερ. Παράδοσης"), textEditor(QStringLiteral("prjEND"))}});
    addPairs(grid, 13, {{QStringLiteral("Τελική ημ. Παράδοσης"), textEditor(QStringLiteral("prjENDreal"))}});
    auto *remarks = new QLabel(QStringLiteral("Παρατηρήσεις"));
    grid->addWidget(remarks, 14, 0, Qt::AlignTop);
    grid->addWidget(memoEditor(QStringLiteral("prjREM")), 14, 1, 1, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    // Columns 1 and 3 share the spare width equally, and row 14 takes the spare height, so the
    // remarks editor grows with the window.
    grid->setRowStretch(14, 1);

    m_structureGroup = new QGroupBox(QStringLiteral("Το έργο παρακολουθώ σε δομή:"));
    auto *groupLayout = new QVBoxLayout(m_structureGroup);
    m_tree = new DatasetTreeView;
    m_tree->setObjectName(QStringLiteral("PrjStructureTree"));
    groupLayout->addWidget(m_tree);
    // The tree nests each branch under the row whose CTGID equals its CTGIDROOT.
    m_tree->bind(m_structure, QStringLiteral("CTGID"), QStringLiteral("CTGIDROOT"), QStringLiteral("CTGDESCR"));
    // A renamed branch is saved at once.
    connect(m_tree, &DatasetTreeView::editPosted, this,
            [this] { saveChanges(m_structure, CachedDataset::SaveMode::Plain); });
    // The same four actions form the tree's pop-up menu; updateStructureCommands keeps the first
    // two enabled or disabled.
    m_tree->addActions({Mnu_NewMainCtg, Mnu_InsertNewRoom, Mnu_InsertNewChildRoom, Mnu_DeleteChild});
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(fields);
    splitter->addWidget(m_structureGroup);
    // The form fields take three fifths of the width and the structure tree two fifths.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

// A new ProjectStructure is built on each call, over the engine that fooDataSet uses.
ProjectStructure TFormProjects::structure() const
{
    return ProjectStructure(*datasets().fooDataSet()->engine());
}

// Rereads the structure rows of projectId, with -1 used when there is no project. m_loadedPrjID
// records which project the rows belong to, and the commands are re-enabled to match.
void TFormProjects::LoadStructure(int projectId)
{
    bool loaded = false;
    guarded([&] {
        loaded = m_structure->requery(QStringLiteral("SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=")
                                      + QString::number(projectId) + QStringLiteral("))"));
    });
    // A renamed branch that could not be saved and is kept keeps its project's
    // structure in the tree, and the commands keep acting on that one.
    if (loaded)
        m_loadedPrjID = projectId;
    else if (!m_structure->isOpen())
        m_loadedPrjID = -1;
    if (m_tree)
        m_tree->expandEverything();
    updateStructureCommands();
}

void TFormProjects::updateStructureCommands()
{
    // An empty structure allows only a first template branch; once it has rows, only rooms from
    // the room table can be added.
    const bool hasRows = m_structure && m_structure->isOpen() && m_structure->rowCount() > 0;
    Mnu_NewMainCtg->setEnabled(!hasRows);
    Mnu_InsertNewRoom->setEnabled(hasRows);
    // The commands act on StructurePrjID: only while the tree shows that
    // project, and only a project that is saved.
    if (m_structureGroup)
        m_structureGroup->setEnabled(m_structurePrjID > 0 && m_loadedPrjID == m_structurePrjID);
}

void TFormProjects::ListDblClick()
{
    // The base class shows the double-clicked project, and its number then becomes the structure
    // project.
    TAddressBookWindow::ListDblClick();
    m_structurePrjID = intOrZero(dataset()->value(QStringLiteral("prjID")));
    if (m_structurePrjID <= 0)
        m_structurePrjID = -1;   // a project not saved yet has no structure
    LoadStructure(m_structurePrjID);
}

void TFormProjects::BtnInsertNewClick()
{
    // The tree is emptied and disabled before the base class appends the new row, so no earlier
    // project's structure stays editable beside an unsaved project.
    pages()->setCurrentIndex(FormPage);
    LoadStructure(-1);
    if (m_structureGroup)
        m_structureGroup->setEnabled(false);
    TAddressBookWindow::BtnInsertNewClick();
}

void TFormProjects::PostClick()
{
    // The project added is current again after its save, so that its
    // structure is the one loaded: found as the one number not known before.
    const bool adding = InsertPending();
    // These are the numbers present before the save; afterwards the new project is the row whose
    // number is not among them. For example, known {3,5,8} and rows 3,5,8,9 give 9.
    QSet<qint64> known;
    if (adding) {
        for (int r = 0; r < dataset()->rowCount(); ++r) {
            const QVariant id = dataset()->value(r, QStringLiteral("prjID"));
            if (id.isValid())
                known.insert(id.toLongLong());
        }
    }
    TAddressBookWindow::PostClick();
    // Renamed branches still pending are saved together with the project.
    saveChanges(m_structure, CachedDataset::SaveMode::Plain);
    // Only a save that went through moves the structure to the current project.
    if (dataset()->hasPendingChanges())
        return;
    if (adding) {
        for (int r = 0; r < dataset()->rowCount(); ++r) {
            const QVariant id = dataset()->value(r, QStringLiteral("prjID"));
            if (id.isValid() && !known.contains(id.toLongLong())) {
                dataset()->moveTo(r);
                break;
            }
        }
    }
    const int saved = intOrZero(dataset()->value(QStringLiteral("prjID")));
    // The tree is reread only when the saved project differs from the one it shows, so saving
    // another edit of the same project keeps the tree and its focus.
    if (saved > 0 && (saved != m_structurePrjID || m_loadedPrjID != saved)) {
        m_structurePrjID = saved;
        LoadStructure(m_structurePrjID);
    }
    updateStructureCommands();
}

void TFormProjects::CancelClick()
{
    TAddressBookWindow::CancelClick();
}

QVariant TFormProjects::focusedBranchValue(const QString &field) const
{
    // With no focused branch this returns an invalid value, which intOrZero turns into 0 for the
    // callers.
    if (!m_structure || !m_structure->isOpen() || m_structure->currentRow() < 0)
        return QVariant();
    return m_structure->value(field);
}

void TFormProjects::Mnu_NewMainCtgClick()
{
    // This is the same condition that enables the structure group, checked again before anything
    // is read or written.
    if (m_structurePrjID <= 0 || m_loadedPrjID != m_structurePrjID)
        return;
    // The dialog lists template nodes under parentValue or under the focused branch; with nothing
    // focused both are 0, and the top-level templates are listed.
    const int parentValue = intOrZero(focusedBranchValue(QStringLiteral("CTGIDROOT")));
    const int focusedId = intOrZero(focusedBranchValue(QStringLiteral("CTGID")));
    if (!PickTemplateNode(datasets(), parentValue, focusedId, host().hostWidget()))
        return;
    const QVariant templateId = datasets().dataset(QStringLiteral("SelectCtg"))->value(QStringLiteral("CTGID"));
    if (!templateId.isValid() || templateId.isNull())
        return;   // confirmed over an empty list
    const int projectId = m_structurePrjID;
    int added = 0;
    // added stays 0 if AddMainBranch fails; the tree is still reread, and focusBranch then leaves
    // the focus where it is.
    guarded([&] { added = structure().AddMainBranch(projectId, templateId.toInt(), parentValue); });
    LoadStructure(m_structurePrjID);
    focusBranch(added);
}

void TFormProjects::focusBranch(int branchId)
{
    // When the number is not among the loaded rows the row is -1 and the current row is kept.
    const int row = branchId > 0 && m_structure->isOpen() ? m_structure->locate(QStringLiteral("CTGID"), branchId) : -1;
    if (row >= 0)
        m_structure->moveTo(row);
}

void TFormProjects::Mnu_InsertNewRoomClick(int tag)
{
    if (m_structurePrjID <= 0 || m_loadedPrjID != m_structurePrjID)
        return;
    // Tag 0 puts the room under the project's top branch, which is looked up only when some branch
    // is focused; tag 1 puts it under the focused branch. A failed lookup stops the command before
    // the dialog opens.
    int topId = 0;
    if (focusedBranchValue(QStringLiteral("CTGIDROOT")).isValid()
        && !guarded([&] { topId = structure().TopBranchID(m_structurePrjID); }))
        return;
    const int focusedId = intOrZero(focusedBranchValue(QStringLiteral("CTGID")));
    if (!PickRoom(datasets(), host().hostWidget()))
        return;
    const QVariant room = datasets().dataset(QStringLiteral("Rooms"))->value(QStringLiteral("DESCRIPTION"));
    if (!room.isValid() || room.isNull())
        return;   // confirmed over an empty list
    // Tag 1 passes the room's name through childRoomName, so the length is checked on the name
    // that will actually be stored.
    const QString name = tag == 0 ? room.toString() : ProjectStructure::childRoomName(room.toString());
    // The check runs before any write, so a name even one character over DescriptionSize is
    // refused with both lengths shown, and nothing is added.
    if (name.size() > ProjectStructure::DescriptionSize) {
        Prompter::current().message(
            host().hostWidget(), Prompter::Icon::Warning, QStringLiteral("Εισαγωγή χώρου"),
            QStringLiteral("Η περιγραφή «%1» έχει %2 χαρακτήρες, ενώ το τμήμα δέχεται έως %3.\r\n"
                           "Συντομεύστε το όνομα του χώρου στον πίνακα χώρων και δοκιμάστε ξανά.")
                .arg(name)
                .arg(name.size())
                .arg(ProjectStructure::DescriptionSize));
        return;
    }
    const int projectId = m_structurePrjID;
    int added = 0;
    guarded([&] { added = structure().AddRoom(projectId, name, tag == 0 ? topId : focusedId); });
    LoadStructure(m_structurePrjID);
    focusBranch(added);
}

// Falls back to the current row's description when the project number is not in the list.
QString TFormProjects::projectDescription(int projectId) const
{
    const int row = dataset()->locate(QStringLiteral("prjID"), projectId);
    return row >= 0 ? dataset()->value(row, QStringLiteral("prjDESCR1")).toString()
                    : dataset()->value(QStringLiteral("prjDESCR1")).toString();
}

void TFormProjects::Mnu_DeleteChildClick()
{
    if (m_structurePrjID <= 0 || m_loadedPrjID != m_structurePrjID)
        return;
    const QVariant branch = focusedBranchValue(QStringLiteral("CTGID"));
    if (!branch.isValid() || branch.isNull())
        return;   // nothing focused: nothing to delete
    const int P = m_structurePrjID;
    const int C = branch.toInt();
    const QString D = focusedBranchValue(QStringLiteral("CTGDESCR")).toString();
    // The project named is the one whose structure the tree shows.
    const QString N = projectDescription(P);

    ProjectStructure::Use use;
    // If the usage counts cannot be read, no delete is attempted.
    if (!guarded([&] { use = structure().BranchUse(P, C); }))
        return;
    // The first nonzero count picks the refusal, in this order: works under the branch, materials
    // under it, materials on it, works on it. When all four are zero the text is empty and the
    // delete may go on; for example, worksUnder 0 and materialsUnder 2 give the materials-under
    // text.
    const QString refusal = use.worksUnder > 0
        ? QStringLiteral("Tα περιεχόμενα της αρχικής δομής ") + D + CRLF
              + QStringLiteral("έχουν χρησιμοποιηθεί στις εργασίες έργου.")
        : use.materialsUnder > 0
        ? QStringLiteral("Tα περιεχόμενα της αρχικής δομής ") + D + CRLF
              + QStringLiteral("έχουν χρησιμοποιηθεί στις κινήσεις υλικών έργου.")
        : use.materialsOn > 0 ? QStringLiteral("H περιγραφή της δομής ") + D + CRLF
                                    + QStringLiteral("έχει χρησιμοποιηθεί στις κινήσεις υλικών έργου.")
        : use.worksOn > 0 ? QStringLiteral("H περιγραφή της δομής ") + D + CRLF
                                + QStringLiteral("έχει χρησιμοποιηθεί στις εργασίες έργου.")
                          : QString();
    if (!refusal.isEmpty()) {
        Prompter::current().message(host().hostWidget(), Prompter::Icon::Information,
                                    QStringLiteral("Η διαγραφή ΔΕΝ επιτρέπεται"), refusal);
        return;
    }
    const QString question =
        QStringLiteral("Να γίνει διαγραφή του τμήματος ") + D + CRLF + QStringLiteral(" από την δομή του έργου ") + N;
    // Two confirmations in a row, each with No as the default; any answer but Yes on either one
    // stops the delete.
    for (const QString &caption : {QStringLiteral("Επιβεβαίωση"), QStringLiteral("Τελευταία επιβεβαίωση διαγραφής")}) {
        if (ask(caption, question, Prompter::Icon::Warning, QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // The tree is reread even if DeleteBranch fails, so it shows what the database holds.
    guarded([&] { structure().DeleteBranch(P, C); });
    LoadStructure(m_structurePrjID);
}

void TFormProjects::BarButtonPrintPreviewClick(int tag)
{
    // Without a report module the command does nothing.
    TRPT *rpt = host().reportModule();
    if (!rpt)
        return;
    // This is the current project's number, which is invalid when the list has no current row; it
    // is passed on as it is.
    const QVariant prjID = dataset()->value(QStringLiteral("prjID"));
    guarded([&] {
        rpt->runProjectSheet(prjID, host().context().settings.CompanyID,
                             tag == 0 ? ReportMode::Preview : ReportMode::Design, host().hostWidget());
    });
}

void TFormProjects::FormClose(QCloseEvent *event)
{
    TAddressBookWindow::FormClose(event);
    // The report module's project dataset is closed only when the base class accepted the close.
    if (event->isAccepted() && host().reportModule())
        host().reportModule()->vProject().close();
}
