#pragma once
// The document windows' grid pop-up menu: expand and collapse every group,
// export the main grid to a spreadsheet, XML or HTML file and offer to open
// it, save and restore its layout, and bring back the shipped layout. The
// window tells it which grid is its main grid and where the folders are.

#include <QMenu>

#include <functional>

class DataGrid;

class MainGridPopup : public QMenu {
    Q_OBJECT
public:
    enum ExportFormat { Xls = 1, Xml = 2, Html = 3 };

    explicit MainGridPopup(QWidget *parent = nullptr);

    // The grid the menu acts on (the window's main grid; null for none).
    void setMainGrid(std::function<DataGrid *()> mainGrid) { m_mainGrid = std::move(mainGrid); }
    void setFolders(const QString &programFolder, const QString &userSettingsFolder,
                    const QString &defaultSettingsFolder);

    void expandAll();
    void collapseAll();
    // Exports the main grid; returns the file written, empty when nothing was.
    QString exportGrid(ExportFormat format);
    void saveLayout();
    void restoreLayout();
    void restoreDefaultLayout();

    // The file name the export writes for a chosen name (ExportFileSteps).
    static QString exportFileName(const QString &chosen, ExportFormat format);

private:
    DataGrid *grid() const { return m_mainGrid ? m_mainGrid() : nullptr; }
    void showError(const QString &message);

    std::function<DataGrid *()> m_mainGrid;
    QString m_programFolder;
    QString m_userSettingsFolder;
    QString m_defaultSettingsFolder;
};
