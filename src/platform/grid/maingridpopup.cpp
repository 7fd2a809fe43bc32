#include "platform/grid/maingridpopup.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/widgets/prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

class DialogFileChooser : public ExportFileChooser {
public:
    QString chooseSaveFile(QWidget *parent, const QString &folder, const QString &proposedName,
                           const QString &filter, const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, QString(), QDir(folder).filePath(proposedName), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? dialog.selectedFiles().constFirst() : QString();
    }
    void openFile(const QString &path) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

struct FormatInfo { const char *suffix; const char *filter; };
const FormatInfo Formats[] = { { "xls", "*.xls" }, { "xml", "*.xml" }, { "html", "*.html" } };

} // namespace

MainGridPopup::MainGridPopup(QWidget *parent)
    : QMenu(parent), m_dialogChooser(std::make_unique<DialogFileChooser>())
{
    setObjectName(QStringLiteral("MainGridPopup"));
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

MainGridPopup::~MainGridPopup() = default;

void MainGridPopup::setFolders(const QString &programFolder, const QString &userSettingsFolder,
                               const QString &defaultSettingsFolder)
{
    m_programFolder = programFolder;
    m_userSettingsFolder = userSettingsFolder;
    m_defaultSettingsFolder = defaultSettingsFolder;
}

void MainGridPopup::setFileChooser(ExportFileChooser *chooser)
{
    m_chooser = chooser;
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

QString MainGridPopup::userFilesFolder(const QString &programFolder)
{
    const QDir dir(programFolder);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(QLatin1String("USR"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(QStringLiteral("Usr"));
}

QString MainGridPopup::exportFileName(const QString &chosen, ExportFormat format)
{
    // Only the name itself: on this system "/" separates folders.
    const QFileInfo info(chosen);
    QString name = info.fileName();
    for (QChar c : { u'%', u'*', u'/', u'>' })
        name.replace(c, u'_');
    // The extension is replaced (or added when there is none).
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot > 0)
        name.truncate(dot);
    name += u'.' + QString::fromLatin1(Formats[format - 1].suffix);
    return info.dir().filePath(name);
}

void MainGridPopup::showError(const QString &message)
{
    Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), message);
}

QString MainGridPopup::exportGrid(ExportFormat format)
{
    DataGrid *g = grid();
    if (!g || !g->activeView())
        return QString();
    ExportFileChooser *chooser = m_chooser ? m_chooser : m_dialogChooser.get();
    const FormatInfo &info = Formats[format - 1];
    const QString chosen = chooser->chooseSaveFile(parentWidget(), userFilesFolder(m_programFolder),
                                                   QStringLiteral("_MyFile_"), QString::fromLatin1(info.filter),
                                                   QString::fromLatin1(info.suffix));
    if (chosen.isEmpty())
        return QString();
    const QString path = exportFileName(chosen, format);

    QString error;
    bool written = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ExportTable table = g->exportTable();   // every record, every group expanded
        switch (format) {
        case Xls: written = ExportWriters::writeXls(table, path, &error); break;
        case Xml: written = ExportWriters::writeXml(table, path, &error); break;
        case Html: written = ExportWriters::writeHtml(table, path, &error); break;
        }
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        showError(error);
        return QString();
    }
    if (Prompter::current().message(this, Prompter::Icon::Question, QStringLiteral("Επιβεβαίωση"),
                                    QStringLiteral("θέλεις να ανοίξω το αρχείο ?\r\n") + path,
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok)
        chooser->openFile(path);
    return path;
}

void MainGridPopup::saveLayout()
{
    DataGrid *g = grid();
    if (!g)
        return;
    QString error;
    if (!GridLayoutFile::SaveGridLayout(g, m_userSettingsFolder, &error) && !error.isEmpty())
        showError(error);
}

void MainGridPopup::restoreLayout()
{
    DataGrid *g = grid();
    if (g && GridLayoutFile::RestoreGridLayout(g, m_userSettingsFolder, m_defaultSettingsFolder)
                 == GridLayoutFile::Restored::Unreadable)
        showError(QStringLiteral("Το αρχείο εμφάνισης \"%1\" δεν διαβάζεται· η εμφάνιση μένει ως έχει.")
                      .arg(GridLayoutFile::fileName(g->activeLevelName())));
}

void MainGridPopup::restoreDefaultLayout()
{
    DataGrid *g = grid();
    if (g && GridLayoutFile::RestoreDefaultGridLayout(g, m_defaultSettingsFolder)
                 == GridLayoutFile::Restored::Unreadable)
        showError(QStringLiteral("Το αρχείο εμφάνισης \"%1\" δεν διαβάζεται· η εμφάνιση μένει ως έχει.")
                      .arg(GridLayoutFile::fileName(g->activeLevelName())));
}
