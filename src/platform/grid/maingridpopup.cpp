/*
 * Builds the grid pop-up menu and carries out its commands on the grid that the window's callback
 * returns when a command runs. A grid swapped after construction is therefore still the one acted
 * on, and each command does nothing when the callback gives null. Exports go through
 * ExportFileSteps with the format's suffix and filter and a writer chosen by format. Layout
 * commands go through GridLayoutFile with the folders that setFolders() supplies.
 */
#include "platform/grid/maingridpopup.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/widgets/exportfilesteps.h"
#include "platform/widgets/prompter.h"


namespace {

// Formats is indexed by ExportFormat minus one (Xls = 1 gives index 0), so its order must follow
// the enum.
struct FormatInfo { const char *suffix; const char *filter; };
const FormatInfo Formats[] = { { "xls", "*.xls" }, { "xml", "*.xml" }, { "html", "*.html" } };

} // namespace

MainGridPopup::MainGridPopup(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("MainGridPopup"));
    // Each action gets an object name by which it can be found. The handler runs with the menu as
    // context object, so its connection goes away when the menu is destroyed.
    auto add = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *a = menu->addAction(caption, this, handler);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add(this, "Mnu_Grid_ExpandAll", QStringLiteral("Επέκταση όλων"), [this] { expandAll(); });
    add(this, "Mnu_Grid_CollapseAll", QStringLiteral("Σύμπτηξη"), [this] { collapseAll(); });
    addSeparator();
    QMenu *exportMenu = addMenu(QStringLiteral("Export to ->"));
    exportMenu->menuAction()->setObjectName(QStringLiteral("Mnu_Grid_ExportTo"));
    add(exportMenu, "Mnu_Grid_ExportToXls", QStringLiteral("Excel file"), [this] { exportGrid(Xls); });
    add(exportMenu, "Mnu_Grid_ExportToXml", QStringLiteral("Xml"), [this] { exportGrid(Xml); });
    add(exportMenu, "Mnu_Grid_ExportToHtml", QStringLiteral("Html"), [this] { exportGrid(Html); });
    addSeparator();
    add(this, "MnuSaveLayout", QStringLiteral("Αποθήκευση τρόπου εμφάνισης"), [this] { saveLayout(); });
    add(this, "MnuRestoreLayout", QStringLiteral("Ανάκτηση τρόπου εμφάνισης"), [this] { restoreLayout(); });
    addSeparator();
    add(this, "MnuFixDefaultLayout", QStringLiteral("Προεπιλεγμένη εμφάνιση"), [this] { restoreDefaultLayout(); });
}

void MainGridPopup::setFolders(const QString &programFolder, const QString &userSettingsFolder,
                               const QString &defaultSettingsFolder)
{
    m_programFolder = programFolder;
    m_userSettingsFolder = userSettingsFolder;
    m_defaultSettingsFolder = defaultSettingsFolder;
}

void MainGridPopup::expandAll()
{
    if (DataGrid *g = grid())
        g->expandAll();
}

void MainGridPopup::collapseAll()
{
    if (DataGrid *g = grid())
        g->collapseAll();
}

QString MainGridPopup::exportFileName(const QString &chosen, ExportFormat format)
{
    // Uses the same suffix table as exportGrid, so the name returned for Html (3) carries the
    // "html" suffix that the export uses.
    return ExportFileSteps::cleanedFileName(chosen, QString::fromLatin1(Formats[format - 1].suffix));
}

void MainGridPopup::showError(const QString &message)
{
    Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), message);
}

QString MainGridPopup::exportGrid(ExportFormat format)
{
    DataGrid *g = grid();
    // With no grid or no active view there is nothing to export, and the empty string tells the
    // caller that no file was written.
    if (!g || !g->activeView())
        return QString();
    const FormatInfo &info = Formats[format - 1];
    const QString suffix = QString::fromLatin1(info.suffix);
    // The writer lambda captures the grid and format by value and is called with the chosen path.
    // It returns the writer's success and passes error through for the message.
    return ExportFileSteps::run(
        parentWidget(), m_programFolder, {suffix, QString::fromLatin1(info.filter), suffix},
        QStringLiteral("θέλεις να ανοίξω το αρχείο ?\r\n"), [g, format](const QString &path, QString *error) {
            // The table is built inside the writer, so it is built only once a path has been
            // chosen.
            const ExportTable table = g->exportTable();   // every record, every group expanded
            switch (format) {
            case Xls: return ExportWriters::writeXls(table, path, error);
            case Xml: return ExportWriters::writeXml(table, path, error);
            case Html: return ExportWriters::writeHtml(table, path, error);
            }
            // Reached only for a value outside the enum, which counts as a failed write.
            return false;
        });
}

void MainGridPopup::saveLayout()
{
    DataGrid *g = grid();
    if (!g)
        return;
    QString error;
    // A failed save is reported only when it left an error text; a failure without one stays
    // silent.
    if (!GridLayoutFile::SaveGridLayout(g, m_userSettingsFolder, &error) && !error.isEmpty())
        showError(error);
}

void MainGridPopup::restoreLayout()
{
    DataGrid *g = grid();
    QString error;
    // Only an Unreadable result is shown to the user; every other Restored value passes silently.
    if (g && GridLayoutFile::RestoreGridLayout(g, m_userSettingsFolder, m_defaultSettingsFolder, &error)
                 == GridLayoutFile::Restored::Unreadable)
        showError(error);
}

void MainGridPopup::restoreDefaultLayout()
{
    DataGrid *g = grid();
    QString error;
    // As in restoreLayout, only an Unreadable default layout produces a message.
    if (g && GridLayoutFile::RestoreDefaultGridLayout(g, m_defaultSettingsFolder, &error)
                 == GridLayoutFile::Restored::Unreadable)
        showError(error);
}
