/*
 * Runs the export sequence (save dialog, name cleaning, writing, offer to open) through a
 * replaceable ExportFileDialogs. current() returns the object installed by setCurrent() or else a
 * built-in one using QFileDialog and QDesktopServices; run() fetches it once and uses it for both
 * the dialog and the opening.
 */
#include "platform/widgets/exportfilesteps.h"

#include "platform/widgets/prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

class SystemExportDialogs : public ExportFileDialogs {
public:
    QString saveFileName(QWidget *parent, const QString &folder, const QString &proposedName,
                         const QString &filter, const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, QString(), QDir(folder).filePath(proposedName), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        // A cancelled dialog or an empty selection gives an empty text.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
            ? dialog.selectedFiles().constFirst() : QString();
    }
    void openFile(const QString &path) override
    {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

// setCurrent() only stores this pointer and nothing deletes it, so the caller keeps the object
// alive while it is installed.
ExportFileDialogs *g_dialogs = nullptr;

} // namespace

ExportFileDialogs &ExportFileDialogs::current()
{
    static SystemExportDialogs system;
    return g_dialogs ? *g_dialogs : system;
}

void ExportFileDialogs::setCurrent(ExportFileDialogs *dialogs)
{
    g_dialogs = dialogs;
}

namespace ExportFileSteps {

QString userFilesFolder(const QString &programFolder)
{
    // An empty program folder means the working directory. A subfolder named "USR" in any case is
    // returned in its own spelling; otherwise the path of "Usr" is returned whether it exists or
    // not.
    const QDir dir(programFolder.isEmpty() ? QDir::currentPath() : programFolder);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(QLatin1String("USR"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(QStringLiteral("Usr"));
}

QString cleanedFileName(const QString &chosen, const QString &extension)
{
    const QFileInfo info(chosen);
    QString name = info.fileName();
    for (QChar c : {u'%', u'*', u'/', u'>'})
        name.replace(c, u'_');
    // Only the last dot cuts the name: "report.v1.txt" with "xls" becomes "report.v1.xls". A name
    // whose only dot comes first, like ".data", is kept whole and becomes ".data.xls".
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot > 0)
        name.truncate(dot);
    name += u'.' + extension;
    return info.dir().filePath(name);
}

QString run(QWidget *parent, const QString &programFolder, const Format &format,
            const QString &openQuestion, const Writer &write)
{
    ExportFileDialogs &dialogs = ExportFileDialogs::current();
    const QString chosen = dialogs.saveFileName(parent, userFilesFolder(programFolder), QStringLiteral("_MyFile_"),
                                                format.filter, format.defaultSuffix);
    if (chosen.isEmpty())
        return QString();
    const QString path = cleanedFileName(chosen, format.extension);

    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = write(path, &error);
    // The cursor is restored before any message box, whether the write worked or not.
    QApplication::restoreOverrideCursor();
    if (!written) {
        Prompter::current().message(parent, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), error);
        return QString();
    }
    if (Prompter::current().message(parent, Prompter::Icon::Question, QStringLiteral("Επιβεβαίωση"),
                                    openQuestion + QDir::toNativeSeparators(path),
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok)
        dialogs.openFile(path);
    // The path is returned whether or not the file was opened.
    return path;
}

} // namespace ExportFileSteps
