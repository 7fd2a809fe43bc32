#include "platform/pivot/pivotpopupmenu.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/widgets/prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

class SystemDialogs : public PivotExportDialogs {
public:
    QString saveFileName(QWidget *parent, const QString &folder, const QString &proposedName,
                         const QString &filter, const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDirectory(folder);
        dialog.selectFile(proposedName);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? dialog.selectedFiles().constFirst() : QString();
    }
    void openFile(const QString &path) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));   // a file nothing opens is not reported
    }
};

PivotExportDialogs *g_dialogs = nullptr;

struct FormatInfo { const char *suffix; const char *filter; const char *extension; };
FormatInfo infoOf(PivotPopupMenu::Format f)
{
    switch (f) {
    case PivotPopupMenu::Excel: return {"Xls", "*.xls", "xls"};
    case PivotPopupMenu::Text: return {"Txt", "*.txt", "txt"};
    case PivotPopupMenu::Html: return {"Html", "*.html", "html"};
    case PivotPopupMenu::Xml: return {"Xml", "*.xml", "xml"};
    }
    return {"Xls", "*.xls", "xls"};
}

} // namespace

PivotExportDialogs &PivotExportDialogs::current()
{
    static SystemDialogs system;
    return g_dialogs ? *g_dialogs : system;
}

void PivotExportDialogs::setCurrent(PivotExportDialogs *dialogs)
{
    g_dialogs = dialogs;
}

PivotPopupMenu::PivotPopupMenu(MainPivot mainPivot, QWidget *parent)
    : QMenu(parent), m_mainPivot(std::move(mainPivot))
{
    setObjectName(u"PivotPopupMenu"_s);
    Main_ExportTo = addMenu(u"Export to :"_s);
    Main_ExportTo->setObjectName(u"Main_ExportTo"_s);
    auto exportItem = [this](const QString &caption, const QString &name, Format format) {
        QAction *a = Main_ExportTo->addAction(caption, this, [this, format] { MyExportToExcelClick(format); });
        a->setObjectName(name);
        return a;
    };
    MyExportToExcel = exportItem(u"Excel"_s, u"MyExportToExcel"_s, Excel);
    MyExportToText = exportItem(u"Text"_s, u"MyExportToText"_s, Text);
    MyExportToHtml = exportItem(u"Html"_s, u"MyExportToHtml"_s, Html);
    MyExportToXml = exportItem(u"Xml"_s, u"MyExportToXml"_s, Xml);
    addSeparator();
    Mnu_PivotSave = addAction(u"Αποθήκευση τρόπου εμφάνισης"_s, this, &PivotPopupMenu::Mnu_PivotSaveClick);
    Mnu_PivotSave->setObjectName(u"Mnu_PivotSave"_s);
    Mnu_PivotRestore = addAction(u"Ανάκτηση τρόπου εμφάνισης"_s, this, &PivotPopupMenu::Mnu_PivotRestoreClick);
    Mnu_PivotRestore->setObjectName(u"Mnu_PivotRestore"_s);

    // Without a main pivot on the page shown, every item is greyed out.
    connect(this, &QMenu::aboutToShow, this, [this] {
        const bool any = m_mainPivot && m_mainPivot();
        for (QAction *a : {Main_ExportTo->menuAction(), Mnu_PivotSave, Mnu_PivotRestore})
            a->setEnabled(any);
    });
}

void PivotPopupMenu::setFolders(const QString &userSettingsFolder, const QString &defaultSettingsFolder,
                                const QString &programFolder)
{
    m_userSettings = userSettingsFolder;
    m_defaultSettings = defaultSettingsFolder;
    m_programFolder = programFolder;
}

QWidget *PivotPopupMenu::dialogParent() const
{
    PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr;
    return pivot ? pivot->window() : parentWidget();
}

QString PivotPopupMenu::userFilesFolder() const
{
    // The program's "USR" folder, whatever the case of its name.
    const QDir program(m_programFolder.isEmpty() ? QDir::currentPath() : m_programFolder);
    for (const QString &entry : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(u"USR"_s, Qt::CaseInsensitive) == 0)
            return program.filePath(entry) + u'/';
    return program.filePath(u"USR"_s) + u'/';
}

void PivotPopupMenu::showError(const QString &message)
{
    Prompter::current().message(dialogParent(), Prompter::Icon::Critical, u"Σφάλμα"_s, message,
                                QMessageBox::Ok);
}

QString PivotPopupMenu::exportPath(const QString &chosen, Format format)
{
    // Only the file's own name is cleaned: on this system "/" also separates folders.
    const QFileInfo info(chosen);
    QString name = info.fileName();
    for (QChar c : {u'%', u'*', u'/', u'>'})
        name.replace(c, u'_');
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot > 0)
        name.truncate(dot);
    name += u'.' + QLatin1String(infoOf(format).extension);
    return info.dir().filePath(name);
}

QString PivotPopupMenu::MyExportToExcelClick(Format format)
{
    PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr;
    if (!pivot)
        return QString();
    const FormatInfo info = infoOf(format);
    const QString chosen = PivotExportDialogs::current().saveFileName(
        dialogParent(), userFilesFolder(), u"_MyFile_"_s, QLatin1String(info.filter), QLatin1String(info.suffix));
    if (chosen.isEmpty())
        return QString();
    const QString path = exportPath(chosen, format);
    const ExportTable table = pivot->exportTable();
    QString error;
    bool written = false;
    switch (format) {
    case Excel: written = ExportWriters::writeXls(table, path, &error); break;
    case Text: written = ExportWriters::writeText(table, path, &error); break;
    case Html: written = ExportWriters::writeHtml(table, path, &error); break;
    case Xml: written = ExportWriters::writeXml(table, path, &error); break;
    }
    if (!written) {
        showError(error);
        return QString();
    }
    const auto answer = Prompter::current().message(
        dialogParent(), Prompter::Icon::Question, u"Επιβεβαίωση"_s,
        u"θέλεις να ανοίξω το αρχείο \r\n"_s + QDir::toNativeSeparators(path),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok)
        PivotExportDialogs::current().openFile(path);
    return path;
}

void PivotPopupMenu::Mnu_PivotSaveClick()
{
    QString error;
    PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr;
    if (pivot && !pivot->savePivotLayout(m_userSettings, &error))
        showError(error);
}

void PivotPopupMenu::Mnu_PivotRestoreClick()
{
    if (PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr)
        pivot->restorePivotLayout(m_userSettings, m_defaultSettings);
}
