#pragma once
// The list-and-form window of an address book (customers, suppliers, staff):
// a tab "Λίστα" with every record in a grid and a tab "Στοιχεία" with a form
// of the current record. A new record and a double click on the list lead to
// the form; the toolbar saves or cancels the dataset's cached changes, in the
// new-record mode while a record added with "Νέα εγγραφή" waits to be saved.
// Each member says which dataset, statement, columns and form it has.

#include "masterdata/masterdatawindow.h"

#include <QStringList>

class GridTableView;
class LookupField;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class RecordForm;
class RecordNavigator;

struct AddressBookSetup {
    QString caption;
    QString dataset;          // the data module's dataset
    QString statement;        // given to it when the window is created
    QString levelName;        // the list's grid level ("S_" + name + ".ini")
    QStringList columns;      // the list's columns, in order
    QString countField;       // the footer counts this column; empty: no count
    QString closeQuestion;    // asked under " Επιβεβαίωση" before unsaved changes are lost
    bool groupByBox = false;
    bool listEditable = false;
    bool insertAndDeleteKeys = false;   // Insert adds a record, Del deletes one
};

class TAddressBookWindow : public TMasterDataWindow {
    Q_OBJECT
public:
    TAddressBookWindow(DocumentHost &host, const AddressBookSetup &setup);

    enum Page { ListPage = 0, FormPage = 1 };

    CachedDataset *dataset() const { return m_dataset; }
    bool InsertPending() const { return m_insertPending; }
    QTabWidget *pages() const { return m_pages; }
    DataGrid *listGrid() const { return m_list; }
    GridTableView *listView() const;
    RecordForm *form() const { return m_form; }
    RecordNavigator *navigator() const { return m_navigator; }

    // Members that add steps of their own override these and call them.
    virtual void BtnInsertNewClick();
    virtual void PostClick();
    virtual void CancelClick();
    // A double click on a record of the list.
    virtual void ListDblClick();

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

    // The lookup datasets the member's list and form show.
    virtual void OpenLookups() {}
    // Lays the member's form out on the page (its editors made below).
    virtual void BuildForm(QWidget *page) = 0;
    // Lookup columns and the like of the member's list.
    virtual void ConfigureList(GridTableView *) {}

    // Editors bound to the current record's fields.
    QLineEdit *textEditor(const QString &field);
    QPlainTextEdit *memoEditor(const QString &field);
    LookupField *lookupEditor(const QString &field, const QString &lookupDataset, const QString &keyField,
                              const QString &displayField);
    // Places label and editor pairs side by side on one row of a grid layout.
    static void addPairs(QGridLayout *grid, int row, const QList<QPair<QString, QWidget *>> &pairs);

private:
    void buildList();

    AddressBookSetup m_setup;
    CachedDataset *m_dataset = nullptr;
    bool m_insertPending = false;
    QTabWidget *m_pages;
    DataGrid *m_list;
    RecordForm *m_form = nullptr;
    RecordNavigator *m_navigator;
};
