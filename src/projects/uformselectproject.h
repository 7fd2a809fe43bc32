#pragma once
// The project selection dialog: filters on year, type, phase and zone above a
// read-only grid of the projects grouped by phase. A double click confirms.

#include "projects/selectiondialog.h"

#include <optional>

class DataGrid;
class GridTableView;
class QComboBox;
class QPushButton;

class TFormSelectProject : public TSelectionDialog {
    Q_OBJECT
public:
    TFormSelectProject(XdmDatasets &datasets, QWidget *parent = nullptr);

    // Fills the filters' lists, lists every project and focuses projectId
    // (when above 0). False when a statement failed (message shown).
    bool prepare(int projectId);

    // "Αναζήτηση" (also Enter in a filter): lists the projects that match.
    // False when the filters were refused or the statement failed; the list
    // then keeps its rows.
    bool BitBtnSeekClick();

    // Every project with its phase, type, zone, customer and responsible
    // technician; a project whose customer row is missing is listed too.
    static QString baseStatement();

    struct Filters {
        QString year, type, status, zone;
    };
    // The conditions the filters give, each " AND ..." followed by CRLF, in
    // the order year, type, phase, zone. A value with "*" or "%" or "_" is a
    // pattern; any other is compared whole. A year compared whole must be
    // digits: anything else gives no conditions and a message in *error.
    static std::optional<QString> conditions(const Filters &filters, QString *error = nullptr);

    QComboBox *ForProjectYear;
    QComboBox *ForProjectType;
    QComboBox *ForStatus;
    QComboBox *ForZone;
    QPushButton *BitBtnSeek;
    DataGrid *grid() const { return m_grid; }
    GridTableView *view() const { return m_view; }

private:
    void fillList(QComboBox *box, const QString &statement, const QString &field);
    void loadProjects(const QString &conditions);
    void expandGroups();

    DataGrid *m_grid;
    GridTableView *m_view = nullptr;
};
