#pragma once
// The pivot pop-up menu of a document window: export of the window's main
// pivot table to "Excel", "Text", "Html" or "Xml", and saving and restoring
// its layout. It acts on whatever pivot the window reports when an item is
// chosen, and does nothing when the window shows none.

#include <QMenu>
#include <QString>

#include <functional>

class PivotGrid;

class PivotPopupMenu : public QMenu {
    Q_OBJECT
public:
    enum Format { Excel = 1, Text = 2, Html = 3, Xml = 4 };

    using MainPivot = std::function<PivotGrid *()>;
    explicit PivotPopupMenu(MainPivot mainPivot, QWidget *parent = nullptr);

    // The user and default settings folders (layout files) and the program
    // folder (whose "USR" folder the export dialog opens in).
    void setFolders(const QString &userSettingsFolder, const QString &defaultSettingsFolder,
                    const QString &programFolder);

    QMenu *Main_ExportTo = nullptr;
    QAction *MyExportToExcel = nullptr;
    QAction *MyExportToText = nullptr;
    QAction *MyExportToHtml = nullptr;
    QAction *MyExportToXml = nullptr;
    QAction *Mnu_PivotSave = nullptr;
    QAction *Mnu_PivotRestore = nullptr;

    // The export of the main pivot in one format; the file written, or an
    // empty text when nothing was written.
    QString MyExportToExcelClick(Format format);
    void Mnu_PivotSaveClick();
    void Mnu_PivotRestoreClick();

    // The name a chosen file is written under: "%", "*", "/" and ">" in its
    // name made "_", and its extension made the format's.
    static QString exportPath(const QString &chosen, Format format);

private:
    QWidget *dialogParent() const;
    void showError(const QString &message);

    MainPivot m_mainPivot;
    QString m_userSettings, m_defaultSettings, m_programFolder;
};
