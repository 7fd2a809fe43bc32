#pragma once
// The document windows' grid pop-up menu: expand and collapse every group,
// export the main grid to a spreadsheet, XML or HTML file and offer to open
// it, save and restore its layout, and bring back the shipped layout. The
// window tells it which grid is its main grid and where the folders are.

#include <QMenu>

#include <functional>

class DataGrid;

// The file dialog and the opening of a file, replaceable by tests. The
// questions go through the Prompter.
class ExportFileChooser {
public:
    virtual ~ExportFileChooser() = default;
    // A save dialog; an empty result means cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &folder, const QString &proposedName,
                                   const QString &filter, const QString &defaultSuffix) = 0;
    // Opens the file with the desktop's default program; failures are not reported.
    virtual void openFile(const QString &path) = 0;
};

class MainGridPopup : public QMenu {
    Q_OBJECT
public:
    enum ExportFormat { Xls = 1, Xml = 2, Html = 3 };

    explicit MainGridPopup(QWidget *parent = nullptr);
    ~MainGridPopup() override;

    // The grid the menu acts on (the window's main grid; null for none).
    void setMainGrid(std::function<DataGrid *()> mainGrid) { m_mainGrid = std::move(mainGrid); }
    void setFolders(const QString &programFolder, const QString &userSettingsFolder,
                    const QString &defaultSettingsFolder);
    void setFileChooser(ExportFileChooser *chooser);   // nullptr: the real dialog

    void expandAll();
    void collapseAll();
    // Exports the main grid; returns the file written, empty when nothing was.
    QString exportGrid(ExportFormat format);
    void saveLayout();
    void restoreLayout();
    void restoreDefaultLayout();

    // The file name the export writes for a chosen name: "%", "*", "/" (in
    // the name, not the folders) and ">" replaced by "_", the extension
    // replaced by the format's.
    static QString exportFileName(const QString &chosen, ExportFormat format);
    // The user files folder beside the program ("Usr", any case).
    static QString userFilesFolder(const QString &programFolder);

private:
    DataGrid *grid() const { return m_mainGrid ? m_mainGrid() : nullptr; }
    void showError(const QString &message);

    std::function<DataGrid *()> m_mainGrid;
    QString m_programFolder;
    QString m_userSettingsFolder;
    QString m_defaultSettingsFolder;
    ExportFileChooser *m_chooser = nullptr;
    std::unique_ptr<ExportFileChooser> m_dialogChooser;
};
