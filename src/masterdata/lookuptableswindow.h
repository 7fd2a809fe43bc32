#pragma once
// A window of small code tables: one grid with a tab per table, each editable
// in place with its own record navigator, and one toolbar that saves or
// cancels the cached changes of all its tables in a fixed order. Closing asks
// about each table's unsaved changes in that order.

#include "masterdata/masterdatawindow.h"

#include <QList>
#include <QStringList>

class GridTableView;
class RecordNavigator;

struct LookupTableTab {
    QString caption;          // tab caption
    QString dataset;          // the data module's dataset
    QStringList columns;      // shown in this order
    QString closeWord;        // follows the base's question at closing
    bool superUserOnly = false;
    bool undeletable = false; // rows cannot be deleted; a click opens the editor
    QString typedKey = {};    // a key the user types into a new row (the year itself)
};

class TLookupTablesWindow : public TMasterDataWindow {
    Q_OBJECT
public:
    // processingOrder names the datasets in the order they are saved,
    // cancelled and asked about.
    TLookupTablesWindow(DocumentHost &host, const QString &caption, const QString &levelPrefix,
                        const QList<LookupTableTab> &tabs, const QStringList &processingOrder);

    DataGrid *grid() const { return m_grid; }
    // The tabs shown (the super-user ones only in the super-user mode).
    const QList<LookupTableTab> &shownTabs() const { return m_shown; }
    GridTableView *view(const QString &dataset) const;
    RecordNavigator *navigator(const QString &dataset) const;

    void PostClick();
    void CancelClick();

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

private:
    void addTab(const LookupTableTab &tab);
    QList<CachedDataset *> inProcessingOrder() const;
    const LookupTableTab *tabOf(const QString &dataset) const;

    QString m_levelPrefix;
    QList<LookupTableTab> m_tabs;
    QList<LookupTableTab> m_shown;
    QStringList m_order;
    DataGrid *m_grid;
    QHash<QString, RecordNavigator *> m_navigators;
};
