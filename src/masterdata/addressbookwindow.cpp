/*
 * Builds a window with a list tab and a form tab over one cached dataset, configured entirely by
 * an AddressBookSetup. The constructor lays out the tabs and the navigator and wires the toolbar
 * actions. FormCreate then fetches and requeries the dataset, builds the grid and creates the
 * RecordForm whose editors a subclass lays out in BuildForm. m_insertPending is set by
 * BtnInsertNewClick and decides whether PostClick saves in the new-record mode; PostClick,
 * CancelClick and ListDblClick clear it. The toolbar handlers do nothing until FormCreate has made
 * m_form.
 */
#include "masterdata/addressbookwindow.h"

#include "data/xdmdatasets.h"
#include "framework/documenthost.h"
#include "masterdata/recordform.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

// The grid and the navigator are made without a parent; the tab widget and the toolbar take them
// over when they are added.
TAddressBookWindow::TAddressBookWindow(DocumentHost &host, const AddressBookSetup &setup)
    : TMasterDataWindow(host, setup.caption), m_setup(setup), m_pages(new QTabWidget(this)),
      m_list(new DataGrid), m_navigator(new RecordNavigator)
{
    m_pages->setObjectName(QStringLiteral("Pages"));
    // The list becomes tab 0, matching ListPage; the form tab added in FormCreate becomes tab 1,
    // matching FormPage.
    m_pages->addTab(m_list, QStringLiteral("Λίστα"));
    contentLayout()->addWidget(m_pages);

    m_navigator->setButtons(RecordNavigator::First | RecordNavigator::Prior | RecordNavigator::Next
                            | RecordNavigator::Last | RecordNavigator::Delete | RecordNavigator::Edit
                            | RecordNavigator::Post);
    actionsBar()->addSeparator();
    actionsBar()->addWidget(m_navigator);

    connect(Post, &QAction::triggered, this, &TAddressBookWindow::PostClick);
    connect(Cancel, &QAction::triggered, this, &TAddressBookWindow::CancelClick);
    connect(BtnInsertNew, &QAction::triggered, this, &TAddressBookWindow::BtnInsertNewClick);
    // The actions are added to the window itself with the WidgetWithChildrenShortcut context, so
    // Insert and Delete work wherever the focus is inside the window, the list and the form alike.
    if (setup.insertAndDeleteKeys) {
        BtnInsertNew->setShortcut(Qt::Key_Insert);
        BtnInsertNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(BtnInsertNew);
        auto *remove = new QAction(this);
        remove->setObjectName(QStringLiteral("DeleteRecord"));
        remove->setShortcut(Qt::Key_Delete);
        remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Delete goes through the navigator's own Delete button, so it takes the same path as a
        // click on that button.
        connect(remove, &QAction::triggered, this, [this] { m_navigator->trigger(RecordNavigator::Delete); });
        addAction(remove);
    }
}

// buildList adds only this one level, so level 0 is the list.
GridTableView *TAddressBookWindow::listView() const { return m_list->level(0); }

// The order matters: the dataset is requeried before the list and the form are bound to it, so
// both find its fields.
void TAddressBookWindow::FormCreate()
{
    m_pages->setCurrentIndex(ListPage);
    m_insertPending = false;
    m_dataset = cachedDataset(m_setup.dataset);
    OpenLookups();
    // The result is ignored: when changes left pending are kept, the list shows the rows as they
    // were.
    reopen(m_dataset, m_setup.statement);
    buildList();

    // The form is created only here, which is why the toolbar handlers return early before
    // FormCreate has run.
    m_form = new RecordForm(m_dataset, this);
    auto *page = new QWidget;
    BuildForm(page);
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_pages->addTab(scroll, QStringLiteral("Στοιχεία"));
    // Whatever is typed reaches the record before the list shows it.
    connect(m_pages, &QTabWidget::currentChanged, m_form, &RecordForm::submit);
}

void TAddressBookWindow::buildList()
{
    GridTableView *view = m_list->addLevel(m_setup.levelName, QString(), DatasetModel::of(m_dataset));
    showColumns(view, m_setup.columns);
    view->setReadOnly(!m_setup.listEditable);
    // A double click leads to the form; typing edits an editable list in place.
    view->treeView()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view->setGroupByBoxVisible(m_setup.groupByBox);
    view->setFooterVisible(true);
    if (!m_setup.countField.isEmpty())
        view->setFooterSummary(view->columnIndex(m_setup.countField), {SummaryKind::Count, QString()});
    ConfigureList(view);

    auto *navigation = new DatasetNavigation(m_dataset, this);
    view->bindNavigation(navigation);
    m_navigator->setNavigation(navigation);
    connect(view->treeView(), &QAbstractItemView::doubleClicked, this, &TAddressBookWindow::ListDblClick);
    view->bestFitAll();
    setMainGrid(m_list);
}

// Submitting first makes text typed into the current record reach it before the new record is
// inserted. The flag is set before the insert, so a later Post uses the new-record mode even when
// the insert failed.
void TAddressBookWindow::BtnInsertNewClick()
{
    if (!m_form)
        return;
    if (m_pages->currentIndex() != FormPage)
        m_pages->setCurrentIndex(FormPage);
    m_form->submit();
    m_insertPending = true;
    guarded([this] { m_dataset->insert(); });
    // Posted at once, also when the insertion failed: an edit left open
    // would otherwise be posted by whatever the user does next.
    guarded([this] { m_dataset->post(); });
}

// A double click shows an existing record, so a following Post saves in the plain mode.
void TAddressBookWindow::ListDblClick()
{
    m_pages->setCurrentIndex(FormPage);
    m_insertPending = false;
}

void TAddressBookWindow::PostClick()
{
    if (!m_form)
        return;
    m_form->submit();
    // For example, "new record" followed by Post saves with NewRecord, while a double click
    // followed by Post saves with Plain.
    saveChanges(m_dataset, m_insertPending ? CachedDataset::SaveMode::NewRecord : CachedDataset::SaveMode::Plain);
    m_insertPending = false;
}

void TAddressBookWindow::CancelClick()
{
    if (!m_form)
        return;
    // An error from cancelChanges is shown; the editors are then reloaded from the record whatever
    // happened.
    guarded([this] { datasets().cancelChanges(m_dataset); });
    m_form->revert();
    m_insertPending = false;
}

// Without a form or a data module there is nothing to ask about, and the base closes the window at
// once.
void TAddressBookWindow::FormClose(QCloseEvent *event)
{
    if (m_form && host().dataModule()) {
        // Submitting first counts text still in an editor as a pending change, so the question
        // covers it.
        m_form->submit();
        if (resolvePendingChanges(m_dataset, QStringLiteral(" Επιβεβαίωση"), m_setup.closeQuestion,
                                  CachedDataset::SaveMode::Plain)
            == Outcome::Failed) {
            event->ignore();   // the changes the database refused stay, and so does the window
            return;
        }
        // The dataset is closed only after its changes were saved, dropped or found absent.
        m_dataset->close();
    }
    TMasterDataWindow::FormClose(event);
}

QLineEdit *TAddressBookWindow::textEditor(const QString &field) { return m_form->textEditor(field); }
QPlainTextEdit *TAddressBookWindow::memoEditor(const QString &field) { return m_form->memoEditor(field); }

LookupField *TAddressBookWindow::lookupEditor(const QString &field, const QString &lookupDataset,
                                              const QString &keyField, const QString &displayField)
{
    return m_form->lookupEditor(field, datasets().dataset(lookupDataset), keyField, displayField);
}

// Each pair takes two grid columns: its label at an even column and its editor at the next one.
// For example, three pairs on row 0 put the labels at columns 0, 2 and 4 and the editors at 1, 3
// and 5. An empty label leaves its column empty, and its editor still takes the odd column. The
// buddy lets the label's mnemonic move the focus to its editor.
void TAddressBookWindow::addPairs(QGridLayout *grid, int row, const QList<QPair<QString, QWidget *>> &pairs)
{
    int column = 0;
    for (const auto &[label, editor] : pairs) {
        if (!label.isEmpty()) {
            auto *caption = new QLabel(label);
            caption->setBuddy(editor);
            grid->addWidget(caption, row, column);
        }
        grid->addWidget(editor, row, column + 1);
        column += 2;
    }
}
