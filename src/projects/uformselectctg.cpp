/*
 * Shows template nodes in a read-only tree so the user can pick one. prepare titles the dialog
 * from the first parent value, requeries the SelectCtg dataset with statementFor's text inside
 * load, then binds the tree by CTGID, CTGIDPARENT and CTGDESCR and expands it, so the tree stays
 * empty until prepare has run.
 */
#include "projects/uformselectctg.h"

#include "platform/dataset/dataset.h"
#include "platform/widgets/datasettreeview.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TFormSelectCtg::TFormSelectCtg(XdmDatasets &datasets, QWidget *parent)
    : TSelectionDialog(datasets, QString(), parent)
    , m_tree(new DatasetTreeView)
{
    m_tree->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(makeButtons());
    // Activating a row accepts the dialog directly, so a double click confirms without the
    // buttons.
    connect(m_tree, &DatasetTreeView::rowActivated, this, &QDialog::accept);
    setFixedSize(380, 440);
}

QString TFormSelectCtg::statementFor(int parentValue, int otherParent)
{
    // Lists the nodes whose parent is either value, both written into the text bare; for example 0
    // and 5 give the top nodes together with the children of node 5.
    return QStringLiteral("SELECT TAB_CTG.CTGID, TAB_CTG.CTGDESCR, TAB_CTG.CTGIDPARENT \r\nFROM TAB_CTG \r\n"
                          "WHERE (((TAB_CTG.CTGIDPARENT)=%1)) \r\n OR (((TAB_CTG.CTGIDPARENT)=%2)) ")
        .arg(parentValue)
        .arg(otherParent);
}

bool TFormSelectCtg::prepare(int parentValue, int otherParent)
{
    setWindowTitle(parentValue == 0 ? QStringLiteral("Επιλογή αρχικής δομής")
                                    : QStringLiteral("Επέλεξε το τμήμα της δομής "));
    return load([&] {
        Dataset *nodes = dataset(QStringLiteral("SelectCtg"));
        requery(nodes, statementFor(parentValue, otherParent));
        m_tree->bind(nodes, QStringLiteral("CTGID"), QStringLiteral("CTGIDPARENT"), QStringLiteral("CTGDESCR"));
        m_tree->expandEverything();
    });
}
