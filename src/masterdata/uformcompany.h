#pragma once
// The firm's own company profiles: a list and a card of the same records, a
// logo picture per company, and the command that makes the selected company
// the current one (stored in Connect.ini and shown in the status bar).

#include "masterdata/masterdatawindow.h"

#include <functional>

class GridTableView;
class QLabel;
class QTabWidget;
class RecordForm;

class TFormCompany : public TMasterDataWindow {
    Q_OBJECT
public:
    explicit TFormCompany(DocumentHost &host);

    QAction *MakeCurrent = nullptr;   // "Επιλέξτε την Εταιρία που θα είναι Τρέχουσα"

    bool InsertPending() const { return m_insertPending; }
    CachedDataset *dataset() const { return m_company; }
    QTabWidget *pages() const { return m_pages; }
    GridTableView *listView() const;
    RecordForm *card() const { return m_card; }
    QLabel *logoPreview() const { return m_logo; }

    void BtnInsertNewClick();
    void PostClick();
    void CancelClick();
    void MakeCurrentClick();
    // Asks for a JPEG or PNG file and places it in the current company's logo.
    void LoadLogoClick();
    // Places the picture of a file in the current company's logo; false, with
    // a message, when the file is no picture.
    bool loadLogo(const QString &path);

    // Where the logo file comes from; tests give their own.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setLogoFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

private:
    void buildList();
    void buildCard();
    void showLogo();
    // Companies still without an identifier get the next free ones above 0.
    void assignIdentifiers();

    CachedDataset *m_company = nullptr;
    bool m_insertPending = false;
    QTabWidget *m_pages;
    DataGrid *m_list;
    RecordForm *m_card = nullptr;
    QLabel *m_logo = nullptr;
    FileChooser m_chooseFile;
};
