/*
 * Edits the template tree of categories held in the Ctg dataset. FormCreate reads the largest
 * CTGID once into m_counter, opens Ctg and binds the tree to it. The two pop-up actions call
 * Mnu_NewCtgClick, which settles pending edits, appends a row numbered from the counter and opens
 * it for in-place editing. Post and Cancel save or drop the dataset's changes, and FormClose keeps
 * the window when saving on close fails. FormCreate must have run before the actions do anything,
 * since they return at once while m_ctg is unset or closed.
 */
#include "projects/uformprojectctg.h"

#include "data/xdmdatasets.h"
#include "framework/documenthost.h"
#include "platform/widgets/datasettreeview.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

TFormProjectCtg::TFormProjectCtg(DocumentHost &host)
    : TMasterDataWindow(host, QStringLiteral("Δομές έργων"))
    , m_tree(new DatasetTreeView)
{
    m_tree->setObjectName(QStringLiteral("Ctg_DBTree"));
    contentLayout()->addWidget(m_tree);

    Mnu_NewCtg = new QAction(QStringLiteral("Εισαγωγή νέας δομής"), this);
    Mnu_NewCtg->setObjectName(QStringLiteral("Mnu_NewCtg"));
    Mnu_NewChildCtg = new QAction(QStringLiteral("Εισαγωγή χώρου - υποφάκελλος στην τρέχουσα"), this);
    Mnu_NewChildCtg->setObjectName(QStringLiteral("Mnu_NewChildCtg"));
    connect(Mnu_NewCtg, &QAction::triggered, this, [this] { Mnu_NewCtgClick(1); });
    connect(Mnu_NewChildCtg, &QAction::triggered, this, [this] { Mnu_NewCtgClick(2); });
    m_tree->addAction(Mnu_NewCtg);
    m_tree->addAction(Mnu_NewChildCtg);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(Post, &QAction::triggered, this, &TFormProjectCtg::PostClick);
    connect(Cancel, &QAction::triggered, this, &TFormProjectCtg::CancelClick);
}

void TFormProjectCtg::FormCreate()
{
    BtnInsertNew->setVisible(false);
    // This is the fallback when the table is empty or the query fails; because the counter is
    // raised before use, the first new node then gets 2.
    m_counter = 1;
    guarded([this] {
        CachedDataset *foo = datasets().fooDataSet();
        foo->close();
        foo->setStatement(QStringLiteral(" SELECT MAX(CTGID) AS MAXCTGID FROM TAB_CTG"));
        foo->open();
        // An empty result or a NULL maximum leaves the counter at 1.
        const QVariant max = foo->isEmpty() ? QVariant() : foo->value(0, QStringLiteral("MAXCTGID"));
        foo->close();
        if (max.isValid() && !max.isNull())
            m_counter = max.toInt();
    });
    // The tree opens even when the counter could not be read.
    m_ctg = cachedDataset(QStringLiteral("Ctg"));
    openIfClosed(m_ctg);
    m_tree->bind(m_ctg, QStringLiteral("CTGID"), QStringLiteral("CTGIDPARENT"), QStringLiteral("CTGDESCR"));
    m_tree->setDeleteEnabled(true);
    m_tree->expandEverything();
}

void TFormProjectCtg::Mnu_NewCtgClick(int tag)
{
    if (!m_ctg || !m_ctg->isOpen())
        return;
    // The focused node, read before the question: a sub-folder goes under it
    // even if its own insert is then dropped (it shows at the top level).
    const QVariant focused = m_ctg->value(QStringLiteral("CTGID"));
    if (hasUnsavedChanges(m_ctg)) {
        const auto answer = Prompter::current().message(
            host().hostWidget(), Prompter::Icon::Question, QStringLiteral(" Επιβεβαίωση"),
            QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Δομών ? !!! "),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        // Either way no edits are pending before the new row is appended.
        if (answer == QMessageBox::Ok)
            saveChanges(m_ctg, CachedDataset::SaveMode::Plain);
        else
            guarded([this] { datasets().cancelChanges(m_ctg); });
    }
    // The counter grows before the insert is tried and is not lowered if it fails, so a failed
    // insert uses up a number. With a counter of 7, the new node gets 8.
    ++m_counter;
    const bool added = guarded([&] {
        m_ctg->append();
        m_ctg->setValue(QStringLiteral("CTGID"), m_counter);
        if (tag == 1) {
            m_ctg->setValue(QStringLiteral("CTGIDPARENT"), 0);
            m_ctg->setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Νέα αρχική Δομή - Άλλαξε την περιγραφή"));
        } else {
            // A sub-folder with nothing focused gets parent 0 and so appears as a top-level node.
            m_ctg->setValue(QStringLiteral("CTGIDPARENT"), focused.isValid() ? focused.toInt() : 0);
            m_ctg->setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Yποφάκελλος - Άλλαξε την περιγραφή"));
        }
        m_ctg->post();
    });
    // A failed append or post leaves the row in edit; cancel drops it so the tree does not keep a
    // half-made node, and no editor is opened.
    if (!added) {
        guarded([this] { m_ctg->cancel(); });
        return;
    }
    // The user types the real description over the placeholder.
    m_tree->edit(m_tree->currentIndex());
}

void TFormProjectCtg::PostClick()
{
    if (m_ctg && hasUnsavedChanges(m_ctg))
        saveChanges(m_ctg, CachedDataset::SaveMode::Plain);
}

void TFormProjectCtg::CancelClick()
{
    if (m_ctg)
        guarded([this] { datasets().cancelChanges(m_ctg); });
}

void TFormProjectCtg::FormClose(QCloseEvent *event)
{
    // Only a save that failed on close keeps the window. A save, a discard or no pending changes
    // lets the base class close it.
    if (m_ctg && host().dataModule()
        && resolvePendingChanges(m_ctg, QStringLiteral(" Επιβεβαίωση"),
                                 QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Δομών ? !!! "),
                                 CachedDataset::SaveMode::Plain)
               == Outcome::Failed) {
        event->ignore();   // what the database refused stays, and so does the window
        return;
    }
    TMasterDataWindow::FormClose(event);
}
