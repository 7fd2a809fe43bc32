/*
 * A context menu of export and layout actions for a main pivot grid that the m_mainPivot callback
 * yields each time one is needed. Each export item runs the shared export file steps with its
 * format's suffix, file filter and extension, writing the grid's fully expanded export table with
 * the matching writer. Save and restore use the folders stored by setFolders. Before each opening,
 * every item is disabled when the callback is empty or yields no grid.
 */
#include "platform/pivot/pivotpopupmenu.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/widgets/exportfilesteps.h"
#include "platform/widgets/prompter.h"


using namespace Qt::StringLiterals;

namespace {

// The suffix, file dialog filter and bare extension of one export format.
struct FormatInfo { const char *suffix; const char *filter; const char *extension; };
FormatInfo infoOf(PivotPopupMenu::Format f)
{
    switch (f) {
    case PivotPopupMenu::Excel: return {"Xls", "*.xls", "xls"};
    case PivotPopupMenu::Text: return {"Txt", "*.txt", "txt"};
    case PivotPopupMenu::Html: return {"Html", "*.html", "html"};
    case PivotPopupMenu::Xml: return {"Xml", "*.xml", "xml"};
    }
    // Reached only for a value outside the enum, which then gets the Excel entry.
    return {"Xls", "*.xls", "xls"};
}

} // namespace

PivotPopupMenu::PivotPopupMenu(MainPivot mainPivot, QWidget *parent)
    : QMenu(parent), m_mainPivot(std::move(mainPivot))
{
    setObjectName(u"PivotPopupMenu"_s);
    Main_ExportTo = addMenu(u"Export to :"_s);
    Main_ExportTo->setObjectName(u"Main_ExportTo"_s);
    // Each item captures its format by value, so all four call MyExportToExcelClick and differ
    // only in format.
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
        // The callback is tested for being set before it is called, and again on every opening, so
        // the items follow whatever it yields at that moment.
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
    // Dialogs are parented to the grid's window when there is a grid, else to this menu's parent.
    return pivot ? pivot->window() : parentWidget();
}

void PivotPopupMenu::showError(const QString &message)
{
    Prompter::current().message(dialogParent(), Prompter::Icon::Critical, u"Σφάλμα"_s, message,
                                QMessageBox::Ok);
}

QString PivotPopupMenu::exportPath(const QString &chosen, Format format)
{
    // Runs the export steps' file name cleaning with this format's extension.
    return ExportFileSteps::cleanedFileName(chosen, QLatin1String(infoOf(format).extension));
}

QString PivotPopupMenu::MyExportToExcelClick(Format format)
{
    // Without a grid it returns an empty string; otherwise whatever the export steps return.
    PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr;
    if (!pivot)
        return QString();
    const FormatInfo info = infoOf(format);
    return ExportFileSteps::run(
        dialogParent(), m_programFolder,
        {QLatin1String(info.suffix), QLatin1String(info.filter), QLatin1String(info.extension)},
        u"θέλεις να ανοίξω το αρχείο \r\n"_s, [pivot, format](const QString &path, QString *error) {
            // The table is built inside the writer callback, so it reflects the grid as it is when
            // the file is written.
            const ExportTable table = pivot->exportTable();   // every group expanded
            switch (format) {
            case Excel: return ExportWriters::writeXls(table, path, error);
            case Text: return ExportWriters::writeText(table, path, error);
            case Html: return ExportWriters::writeHtml(table, path, error);
            case Xml: return ExportWriters::writeXml(table, path, error);
            }
            return false;
        });
}

void PivotPopupMenu::Mnu_PivotSaveClick()
{
    QString error;
    PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr;
    // Only a failed save shows its error; with no grid nothing happens.
    if (pivot && !pivot->savePivotLayout(m_userSettings, &error))
        showError(error);
}

void PivotPopupMenu::Mnu_PivotRestoreClick()
{
    // A failed restore leaves the layout as it was and shows no message.
    if (PivotGrid *pivot = m_mainPivot ? m_mainPivot() : nullptr)
        pivot->restorePivotLayout(m_userSettings, m_defaultSettings);
}
