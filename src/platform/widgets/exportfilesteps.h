#pragma once
// The steps every export of a grid or pivot table goes through: a save dialog
// that opens in the program's user files folder, the chosen name cleaned and
// given the format's own extension, the file written, and the offer to open
// it with the desktop's default program.

#include <QString>

#include <functional>

class QWidget;

// The save dialog and the desktop's "open"; tests put their own answers in
// place of both.
class ExportFileDialogs {
public:
    virtual ~ExportFileDialogs() = default;
    // The chosen file name, or an empty text when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &folder, const QString &proposedName,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    // Opens the file with its default program; a file nothing opens is not reported.
    virtual void openFile(const QString &path) = 0;

    static ExportFileDialogs &current();
    static void setCurrent(ExportFileDialogs *dialogs); // nullptr restores the real ones
};

namespace ExportFileSteps {

struct Format {
    QString defaultSuffix; // of the save dialog ("xls", "Txt", ...)
    QString filter;        // of the save dialog ("*.xls")
    QString extension;     // of the file written ("xls")
};

// The program's user files folder ("Usr", its name matched in any case).
QString userFilesFolder(const QString &programFolder);

// The name a chosen file is written under: "%", "*", "/" and ">" in the file's
// own name (not its folders, "/" separates them here) made "_", and its
// extension replaced by (or, without one, given) extension.
QString cleanedFileName(const QString &chosen, const QString &extension);

using Writer = std::function<bool(const QString &path, QString *error)>;

// Runs the steps: the dialog, write(path), an error box on failure, then
// openQuestion + the file's name with OK and Cancel. Returns the file
// written, or an empty text when nothing was (cancelled or failed).
QString run(QWidget *parent, const QString &programFolder, const Format &format,
            const QString &openQuestion, const Writer &write);

} // namespace ExportFileSteps
