/*
 * Lets the user filter and pick a project from a grid grouped by phase. The constructor lays four
 * editable filter combos and a search button above the grid. prepare fills the combos' lists from
 * lookup tables, lists every project and focuses the requested one, while BitBtnSeekClick turns
 * the combo texts into conditions and reloads. Both run their database work inside load.
 * loadProjects builds the grid view on its first call only, so later searches just requery the
 * SelectProject dataset under the same view.
 */
#include "projects/uformselectproject.h"

#include "data/xdmdatasets.h"
#include "platform/dataset/dataset.h"
#include "platform/db/sqlliterals.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/widgets/prompter.h"
#include "projects/selectionviews.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// An editable combo that inserts nothing into its list on Enter, so typing a pattern such as 202*
// leaves the list of real values unchanged.
QComboBox *filterBox(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(140);
    return box;
}

// True only for a non-empty run of the ASCII digits 0 to 9: "2024" passes, while "" and "20 24"
// fail.
bool digitsOnly(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

TFormSelectProject::TFormSelectProject(XdmDatasets &datasets, QWidget *parent)
    : TSelectionDialog(datasets, QStringLiteral("Επιλογή έργου"), parent)
    , ForProjectYear(filterBox("ForProjectYear"))
    , ForProjectType(filterBox("ForProjectType"))
    , ForStatus(filterBox("ForStatus"))
    , ForZone(filterBox("ForZone"))
    , BitBtnSeek(new QPushButton(QStringLiteral("Αναζήτηση")))
    , m_grid(new DataGrid)
{
    BitBtnSeek->setObjectName(QStringLiteral("BitBtnSeek"));
    // Not auto-default, so that Enter typed in a filter is not also taken as a press of this
    // button; the filters run the search through their own returnPressed connections.
    BitBtnSeek->setAutoDefault(false);
    auto *filters = new QGroupBox(QStringLiteral("Φίλτρα"));
    auto *row = new QHBoxLayout(filters);
    const QList<QPair<QString, QComboBox *>> fields = {{QStringLiteral("Eτος"), ForProjectYear},
                                                       {QStringLiteral("Τύπος"), ForProjectType},
                                                       {QStringLiteral("Φάση"), ForStatus},
                                                       {QStringLiteral("Ζώνη"), ForZone}};
    for (const auto &[caption, box] : fields) {
        auto *label = new QLabel(caption);
        label->setBuddy(box);
        row->addWidget(label);
        row->addWidget(box, 1);
        // Enter in a filter's edit starts the same search as the button; the result is dropped
        // because a refused search has already shown its message.
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { BitBtnSeekClick(); });
    }
    // Set after the loop, so it overrides the 140 from filterBox for the year box only.
    ForProjectYear->setMinimumWidth(90);
    row->addWidget(BitBtnSeek);
    connect(BitBtnSeek, &QPushButton::clicked, this, [this] { BitBtnSeekClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(m_grid, 1);
    setSizeGripEnabled(true);
    resize(1000, 560);
}

QString TFormSelectProject::baseStatement()
{
    // The customer is joined from the left like the other names: a project
    // whose customer row is gone is still listed, and can still be opened.
    const QStringList pieces = {
        QStringLiteral(" SELECT ST.pstaID, ST.pstatDESCR, PR.prjID, PR.prjCODE, PR.prjDESCR1 "),
        QStringLiteral(" , PR.prjDESCR2, PR.prjCONTACT, PR.prjConTEL"),
        QStringLiteral(" , TAB_prjType.DESCR AS PRJTYPE, TAB_Zones.zDESCR AS PRJ_ZONE "),
        QStringLiteral(" , dataCLIENTS.clinetNAME AS CustomerName, PR.prjSTART AS PrjStartDate "),
        QStringLiteral(" , PR.prjEND AS PrjEndDate, PR.prjADRES1 AS PrjAddress1, PR.prjADRES2 AS PrjAddress2 "),
        QStringLiteral(" , dataSTUFF.stufNAME AS ResponName, dataSTUFF.stufTEL AS ResponPhone "),
        QStringLiteral(" , dataSTUFF.stufMOBILE AS ResponMobile, PR.prjBUJET "),
        QStringLiteral("FROM ((TAB_prjSTATUS AS ST RIGHT "),
        QStringLiteral("JOIN ((TAB_prjType RIGHT JOIN dataPROJECTS AS PR ON TAB_prjType.ID = PR.prjTypeID) "),
        QStringLiteral("LEFT JOIN TAB_Zones ON PR.zID = TAB_Zones.zID) ON ST.pstaID = PR.pstaID) "),
        QStringLiteral("LEFT JOIN dataCLIENTS ON PR.clientID = dataCLIENTS.clientID) "),
        QStringLiteral("LEFT JOIN dataSTUFF ON PR.stufID = dataSTUFF.stufID "),
    };
    // Each piece is followed by CRLF, so the text ends in a line break and loadProjects can append
    // " WHERE 0=0 " directly. The right joins toward dataPROJECTS keep a project whose phase or
    // type row is missing, as the left joins do for the other names.
    QString sql;
    for (const QString &piece : pieces)
        sql += piece + CRLF;
    return sql;
}

// Blank values add nothing. A value with a wildcard becomes a LIKE against the quoted text, a
// whole year is written bare after the digits check, and any other value becomes a quoted
// equality. For example year "202*" gives " AND PR.yID LIKE " followed by the quoted 202%.
std::optional<QString> TFormSelectProject::conditions(const Filters &filters, QString *error)
{
    struct Column {
        QString value;
        QString pattern;    // " AND ... LIKE "
        QString equality;   // " AND ...="
        bool number;
    };
    const Column columns[] = {
        {filters.year, QStringLiteral(" AND PR.yID LIKE "), QStringLiteral(" AND PR.yID="), true},
        {filters.type, QStringLiteral(" AND TAB_prjType.DESCR LIKE "), QStringLiteral(" AND TAB_prjType.DESCR ="), false},
        {filters.status, QStringLiteral(" AND ST.pstatDESCR LIKE "), QStringLiteral(" AND ST.pstatDESCR ="), false},
        {filters.zone, QStringLiteral(" AND TAB_Zones.zDESCR LIKE "), QStringLiteral(" AND TAB_Zones.zDESCR ="), false},
    };
    QString sql;
    for (const Column &c : columns) {
        QString value = c.value.trimmed();
        // The user's * becomes SQL's % before the empty check, so a lone * is kept and becomes the
        // pattern %.
        value.replace(QLatin1Char('*'), QLatin1Char('%'));
        if (value.isEmpty())
            continue;
        // _ counts as a wildcard too, so a type, phase or zone name holding _ is matched as a
        // pattern, not whole.
        if (value.contains(QLatin1Char('%')) || value.contains(QLatin1Char('_'))) {
            sql += c.pattern + SqlLiteral::QuoteText(value) + CRLF;
        } else if (c.number) {
            // Written into the statement bare, so only a number may pass.
            if (!digitsOnly(value)) {
                if (error)
                    *error = QStringLiteral("Το έτος «%1» δεν είναι έγκυρο.\r\nΓράψτε το έτος με αριθμούς (π.χ. 2024) "
                                            "ή ένα μοτίβο με * (π.χ. 202*).")
                                 .arg(c.value.trimmed());
                // One bad year refuses the whole search; no partial conditions are returned.
                return std::nullopt;
            }
            sql += c.equality + value + CRLF;
        } else {
            sql += c.equality + SqlLiteral::QuoteText(value) + CRLF;
        }
    }
    return sql;
}

// Reads the lookup through the shared fooDataSet and copies the field's values as text in row
// order. It closes the dataset before filling the combo, then leaves no item selected and the edit
// empty, so a fresh dialog starts without filters.
void TFormSelectProject::fillList(QComboBox *box, const QString &statement, const QString &field)
{
    Dataset *foo = datasets().fooDataSet();
    box->clear();
    foo->requery(statement);
    QStringList items;
    for (int r = 0; r < foo->rowCount(); ++r)
        items << foo->value(r, field).toString();
    foo->close();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->clearEditText();
}

void TFormSelectProject::loadProjects(const QString &conditions)
{
    Dataset *projects = dataset(QStringLiteral("SelectProject"));
    // " WHERE 0=0 " lets every condition start with AND; with empty conditions every project is
    // listed.
    const QString statement = baseStatement() + QStringLiteral(" WHERE 0=0 ") + conditions;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on both paths. On failure the groups are re-expanded and the
    // exception is rethrown to the enclosing load.
    try {
        projects->requery(statement);   // a failing statement leaves the rows as they were
    } catch (...) {
        QApplication::restoreOverrideCursor();
        expandGroups();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Built only on the first load; later loads reuse its grouping, summaries and column widths
    // over the requeried rows.
    if (!m_view) {
        m_view = SelectionViews::addReadOnlyLevel(
            m_grid, QStringLiteral("SelectProjectGrid"), projects,
            {QStringLiteral("prjDESCR1"), QStringLiteral("prjCODE"), QStringLiteral("PRJTYPE"),
             QStringLiteral("PRJ_ZONE"), QStringLiteral("prjDESCR2"), QStringLiteral("prjCONTACT"),
             QStringLiteral("prjConTEL"), QStringLiteral("CustomerName"), QStringLiteral("PrjStartDate"),
             QStringLiteral("PrjEndDate"), QStringLiteral("PrjAddress1"), QStringLiteral("PrjAddress2"),
             QStringLiteral("ResponName"), QStringLiteral("ResponPhone"), QStringLiteral("ResponMobile")},
            this);
        const int descr = m_view->columnIndex(QStringLiteral("prjDESCR1"));
        // Rows are grouped by phase, with a count of descriptions per group and for the whole
        // list.
        m_view->groupBy(m_view->columnIndex(QStringLiteral("pstatDESCR")));
        m_view->setFooterVisible(true);
        m_view->setGroupFootersVisible(true);
        m_view->setFooterSummary(descr, {SummaryKind::Count, QString()});
        m_view->setGroupSummary(descr, {SummaryKind::Count, QString()});
        m_view->bestFitAll();
        SelectionViews::confirmOnDoubleClick(m_view, this);
    }
    expandGroups();
}

void TFormSelectProject::expandGroups()
{
    if (m_view)
        m_view->expandAll();
}

bool TFormSelectProject::prepare(int projectId)
{
    return load([&] {
        fillList(ForProjectYear, QStringLiteral("SELECT TAB_Years.yID FROM TAB_Years;"), QStringLiteral("yID"));
        fillList(ForProjectType, QStringLiteral("SELECT TAB_prjType.ID, TAB_prjType.DESCR  FROM TAB_prjType"),
                 QStringLiteral("DESCR"));
        fillList(ForZone, QStringLiteral("select zDESCR from Tab_Zones"), QStringLiteral("zDESCR"));
        fillList(ForStatus, QStringLiteral("select pstatDESCR from Tab_prjSTATUS"), QStringLiteral("pstatDESCR"));
        loadProjects(QString());
        // A projectId above 0 that is found becomes current: the dataset moves to the row before
        // and after the groups open, then the view is set to the same source row. An id not found
        // leaves the focus where loading put it.
        if (projectId > 0) {
            Dataset *projects = dataset(QStringLiteral("SelectProject"));
            const int row = projects->locate(QStringLiteral("prjID"), projectId);
            if (row >= 0) {
                projects->moveTo(row);
                expandGroups();
                projects->moveTo(row);
                m_view->setCurrentSourceRow(row);
            }
        }
        // The focus sits on the description, the first column shown, so that
        // the list is not scrolled to a hidden column.
        QTreeView *tree = m_view->treeView();
        const QModelIndex current = tree->currentIndex();
        if (current.isValid())
            tree->setCurrentIndex(current.siblingAtColumn(m_view->columnIndex(QStringLiteral("prjDESCR1"))));
        // After the focus moves, the list is scrolled back to its left edge.
        tree->horizontalScrollBar()->setValue(0);
    });
}

bool TFormSelectProject::BitBtnSeekClick()
{
    QString error;
    // The combos' current texts, typed or chosen, become the conditions; a refused year shows a
    // warning and no statement runs.
    const std::optional<QString> where =
        conditions({ForProjectYear->currentText(), ForProjectType->currentText(), ForStatus->currentText(),
                    ForZone->currentText()},
                   &error);
    if (!where) {
        Prompter::current().message(this, Prompter::Icon::Warning, QStringLiteral("Αναζήτηση"), error);
        return false;
    }
    // The conditions are built before load, so only the query runs under load's error handling.
    return load([&] { loadProjects(*where); });
}
