/*
 * Shows one project's branches as a read-only tree for picking a branch. prepare reuses the
 * SelProjectCtg dataset when it is already open and only otherwise requeries it with statementFor.
 * It then binds the tree by CTGID, CTGIDROOT and CTGDESCR and expands it, returning whether load
 * succeeded.
 */
#include "projects/uformselectprojectctg.h"

#include "platform/dataset/dataset.h"
#include "platform/widgets/datasettreeview.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TFormSelectProjectCtg::TFormSelectProjectCtg(XdmDatasets &datasets, QWidget *parent)
    : TSelectionDialog(datasets, QStringLiteral("Επιλογή δομής έργου"), parent)
    , m_tree(new DatasetTreeView)
{
    m_tree->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(makeButtons());
    connect(m_tree, &DatasetTreeView::rowActivated, this, &QDialog::accept);
    resize(420, 480);
}

QString TFormSelectProjectCtg::statementFor(int projectId)
{
    // A branch's description is its own (prjCTG.CTGDESCR): branch numbers are
    // not template numbers, so a join with the template would name them wrong.
    return QStringLiteral("SELECT prjCTG.CTGID, prjCTG.CTGDESCR, prjCTG.CTGIDROOT, prjCTG.PRJID \r\n"
                          "FROM prjCTG \r\nWHERE (((prjCTG.PRJID)=%1)) ")
        .arg(projectId);
}

bool TFormSelectProjectCtg::prepare(int projectId)
{
    Dataset *branches = nullptr;
    const bool loaded = load([&] {
        branches = dataset(QStringLiteral("SelProjectCtg"));
        // An open dataset is taken as it is, so projectId matters only when SelProjectCtg is
        // closed.
        if (!branches->isOpen())
            requery(branches, statementFor(projectId));
    });
    // branches stays null when load failed before the dataset was fetched; the tree is then left
    // unbound.
    if (branches)
        m_tree->bind(branches, QStringLiteral("CTGID"), QStringLiteral("CTGIDROOT"), QStringLiteral("CTGDESCR"));
    m_tree->expandEverything();
    return loaded;
}
