/*
 * The company-profile window. FormCreate opens the Company dataset over TAB_COMPANY, fills in two
 * missing captions, then builds two tabs over that one dataset: a list tab, whose grid draws the
 * logo column as a picture, and a card tab, a RecordForm of text editors plus a logo preview.
 * Typed card values reach the dataset through RecordForm::submit, which runs before insert, post
 * and close and on every tab change. The preview follows the dataset through three signals.
 * Posting first gives rows without an ID numbers above both the local and the database maximum,
 * then saves; m_insertPending picks the save mode and is cleared after each post or cancel.
 */
#include "masterdata/uformcompany.h"

#include "data/xdm.h"
#include "framework/documenthost.h"
#include "masterdata/recordform.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetroles.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Column of the stored logo bytes; it is shared by the list column, the preview and loadLogo.
const char *const LogoField = "MYLOGO";
// Least row height the logo column asks for in sizeHint, so a picture is not squeezed into a text
// line.
constexpr int LogoRowHeight = 44;

// The logo column: the stored picture drawn scaled into its cell.
class LogoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The background, selection and focus are still drawn, but without the item's text under
        // the picture.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // The raw stored bytes are read through the RawValue role; an empty or unreadable value
        // gives a null image and leaves only the background.
        const QImage image = QImage::fromData(index.data(DatasetRole::RawValue).toByteArray());
        if (image.isNull())
            return;
        // For example, a 100x40 cell gives a 96x36 room at (x+2, y+2); a 200x100 picture scales to
        // 72x36 and is drawn 12 pixels in from the room's left edge.
        const QRect room = option.rect.adjusted(2, 2, -2, -2);
        const QImage scaled = image.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(QPoint(room.x() + (room.width() - scaled.width()) / 2,
                                  room.y() + (room.height() - scaled.height()) / 2),
                           scaled);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // expandedTo keeps any larger base size but never goes below 90 by LogoRowHeight.
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(90, LogoRowHeight));
    }

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;   // a picture is placed from a file, not typed
    }
};

// Default file chooser; a cancelled dialog returns an empty path, which LoadLogoClick treats as
// nothing to do.
QString chooseLogoFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Λογότυπο εταιρίας"), QString(),
                                        QStringLiteral("Εικόνες (*.jpg *.jpeg *.png)"));
}

} // namespace

// Only the widgets and actions are made here; the dataset is opened in FormCreate, so every click
// handler first checks m_company for null.
TFormCompany::TFormCompany(DocumentHost &host)
    : TMasterDataWindow(host, QStringLiteral("Στοιχεία Εταιρίας")), m_pages(new QTabWidget(this)),
      m_list(new DataGrid), m_chooseFile(chooseLogoFile)
{
    MakeCurrent = new QAction(style()->standardIcon(QStyle::SP_DialogApplyButton),
                              QStringLiteral("Επιλέξτε την Εταιρία που θα είναι Τρέχουσα"), this);
    MakeCurrent->setObjectName(QStringLiteral("MakeCurrent"));
    actionsBar()->addAction(MakeCurrent);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addTab(m_list, QStringLiteral("Λίστα "));
    contentLayout()->addWidget(m_pages);

    connect(Post, &QAction::triggered, this, &TFormCompany::PostClick);
    connect(Cancel, &QAction::triggered, this, &TFormCompany::CancelClick);
    connect(BtnInsertNew, &QAction::triggered, this, &TFormCompany::BtnInsertNewClick);
    connect(MakeCurrent, &QAction::triggered, this, &TFormCompany::MakeCurrentClick);
}

// Level 0 exists only after buildList has called addLevel.
GridTableView *TFormCompany::listView() const { return m_list->level(0); }

void TFormCompany::FormCreate()
{
    m_company = cachedDataset(QStringLiteral("Company"));
    reopen(m_company, QStringLiteral("select * from TAB_COMPANY"));
    // Captions the table leaves without a label.
    for (const auto &[field, label] : {std::pair{"BANK2", "Τράπεζα 2"}, std::pair{LogoField, "Λογότυπο jpg"}}) {
        // A field the table lacks (index below 0) or one that already has a label is left alone.
        const int index = m_company->fieldIndex(QLatin1String(field));
        if (index >= 0 && m_company->field(index).label.isEmpty())
            m_company->setLabel(index, QString::fromUtf8(label));
    }
    // buildCard connects to the dataset's signals, so the dataset must already be open here.
    buildList();
    buildCard();
    setMainGrid(m_list);
}

void TFormCompany::buildList()
{
    GridTableView *view = m_list->addLevel(QStringLiteral("CompanyList"), QString(), DatasetModel::of(m_company));
    view->setGroupByBoxVisible(false);
    const int id = view->columnIndex(QStringLiteral("ID"));
    // The ID column is hidden and also withheld from the column chooser, so the user cannot show
    // it again.
    view->setColumnVisible(id, false);
    view->configureColumn(QStringLiteral("ID"), [](GridColumn &c) { c.offeredInChooser = false; });
    const int logo = view->columnIndex(QString::fromLatin1(LogoField));
    view->treeView()->setItemDelegateForColumn(logo, new LogoDelegate(view));
    view->bindNavigation(new DatasetNavigation(m_company, view));
    // Double-clicking the logo cell loads a file instead of editing, since the delegate makes no
    // editor; the clicked index is mapped to its source column before it is compared.
    connect(view->treeView(), &QAbstractItemView::doubleClicked, this, [this, view, logo](const QModelIndex &index) {
        if (view->proxy()->mapToSource(index).column() == logo)
            LoadLogoClick();
    });
    // Best fit first, then a cap: a 340-pixel column drops to 200 and a 120-pixel one stays; the
    // logo column is then fixed at 100.
    view->bestFitAll();
    // Long bank accounts and titles should not push the logo out of sight.
    for (int c = 0; c < view->columnCount(); ++c)
        view->setColumnWidth(c, std::min(view->columnWidth(c), 200));
    view->setColumnWidth(logo, 100);
}

void TFormCompany::buildCard()
{
    // The card edits the same dataset as the list, so both show the same current row.
    m_card = new RecordForm(m_company, this);
    auto *page = new QWidget;
    auto *card = new QWidget(page);
    card->setFixedWidth(455);
    auto *form = new QFormLayout(card);
    const struct { const char *field; const char *label; } rows[] = {
        {"DESCRIPTION", "Επωνυμία"}, {"MAIN_ADDRESS", "Διεύθυνση"}, {"SECOND_ADDRESS", "Τ.Κ. Πόλη"},
        {"PHONE1", "Τηλ. 1"}, {"PHONE2", "Τηλ.2"}, {"FAX", "FAX"}, {"MOBILE", "Κινητό"},
        {"BANK1", "Τράπεζα 1"}, {"BANK2", "Τράπεζα 2"}, {"AFM", "ΑΦΜ"}, {"DOY", "ΔΟΥ"},
        {"PRNTITLE1", "Τίτλος 1"}, {"PRNTITLE2", "Τίτλος 2"},
    };
    // Each row gets a text editor that textEditor makes and binds to its field; the array order is
    // the on-screen order.
    for (const auto &row : rows)
        form->addRow(QString::fromUtf8(row.label), m_card->textEditor(QLatin1String(row.field)));

    auto *logoRow = new QWidget;
    auto *logoLayout = new QHBoxLayout(logoRow);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("LogoPreview"));
    // The 160x80 size is also the box that showLogo scales pictures into, less 4 pixels each way.
    m_logo->setFixedSize(160, 80);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setAlignment(Qt::AlignCenter);
    auto *load = new QPushButton(QStringLiteral("Φόρτωση..."));
    load->setToolTip(QStringLiteral("Φόρτωση λογοτύπου από αρχείο JPEG ή PNG"));
    connect(load, &QPushButton::clicked, this, &TFormCompany::LoadLogoClick);
    logoLayout->addWidget(m_logo);
    logoLayout->addWidget(load, 0, Qt::AlignTop);
    logoLayout->addStretch(1);
    form->addRow(QStringLiteral("Λογότυπο jpg"), logoRow);

    auto *outer = new QVBoxLayout(page);
    outer->addWidget(card);
    outer->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The stretch under the fixed-width card keeps it at the top while the resizable scroll area
    // follows the window.
    m_pages->addTab(scroll, QStringLiteral("Κάρτα"));

    // The preview is refreshed when the row moves, when the current row's values change (as after
    // loadLogo posts) and when the dataset is reset.
    connect(m_company, &Dataset::currentRowChanged, this, &TFormCompany::showLogo);
    connect(m_company, &Dataset::rowChanged, this, &TFormCompany::showLogo);
    connect(m_company, &Dataset::resetDone, this, &TFormCompany::showLogo);
    // Switching tabs writes the card's typed values into the dataset, so the list shows them.
    connect(m_pages, &QTabWidget::currentChanged, m_card, &RecordForm::submit);
    showLogo();
}

void TFormCompany::showLogo()
{
    // There is nothing to draw into until buildCard has made the preview.
    if (!m_logo)
        return;
    // A closed dataset or one with no current row gives a null image, which shows the placeholder
    // text.
    const QImage image = m_company->isOpen() && m_company->currentRow() >= 0
        ? QImage::fromData(m_company->value(QString::fromLatin1(LogoField)).toByteArray())
        : QImage();
    if (image.isNull()) {
        m_logo->setPixmap(QPixmap());
        m_logo->setText(QStringLiteral("Χωρίς λογότυπο"));
        return;
    }
    // For example, a 400x100 logo in the 156x76 box becomes 156x39.
    m_logo->setPixmap(QPixmap::fromImage(image.scaled(m_logo->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)));
}

void TFormCompany::LoadLogoClick()
{
    // The logo is written into the current row, so an open dataset with a row is required.
    if (!m_company || !m_company->isOpen() || m_company->currentRow() < 0)
        return;
    const QString path = m_chooseFile ? m_chooseFile(this) : QString();
    if (!path.isEmpty())
        loadLogo(path);
}

bool TFormCompany::loadLogo(const QString &path)
{
    // A file that cannot be opened leaves bytes empty and gets the same warning as a non-picture.
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        Prompter::current().message(host().hostWidget(), Prompter::Icon::Warning, QStringLiteral("Λογότυπο"),
                                    QStringLiteral("Το αρχείο «%1» δεν είναι εικόνα JPEG ή PNG.")
                                        .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The file is stored whole, as it was read, and posted at once.
    return guarded([&] {
        m_company->setValue(QString::fromLatin1(LogoField), bytes);
        m_company->post();
    });
}

void TFormCompany::BtnInsertNewClick()
{
    if (!m_company)
        return;
    // Typed card values are written into the row being left before the new row is inserted.
    m_card->submit();
    // Setting this before the insert makes the next PostClick save in NewRecord mode.
    m_insertPending = true;
    guarded([this] { m_company->insert(); });
    guarded([this] { m_company->post(); });
}

void TFormCompany::assignIdentifiers()
{
    // A row lacks an ID when its value is invalid or null; highest tracks the largest ID held
    // locally.
    const int idField = m_company->fieldIndex(QStringLiteral("ID"));
    QList<int> missing;
    qint64 highest = 0;
    for (int row = 0; row < m_company->rowCount(); ++row) {
        const QVariant id = m_company->value(row, idField);
        if (!id.isValid() || id.isNull())
            missing << row;
        else
            highest = std::max(highest, id.toLongLong());
    }
    // When every row has an ID, the database is not queried.
    if (missing.isEmpty())
        return;
    // Another workstation may have added companies since they were read.
    CachedDataset *foo = datasets().fooDataSet();
    foo->close();
    foo->setStatement(QStringLiteral("SELECT MAX(ID) AS MAXID FROM TAB_COMPANY"));
    foo->open();
    // An empty result leaves the local maximum; a null MAX converts to 0.
    if (foo->rowCount() > 0)
        highest = std::max(highest, foo->value(0, 0).toLongLong());
    foo->close();

    // For example, with local IDs 3 and 7, two rows missing and a database maximum of 9, the two
    // rows get 10 and 11; the bookmark then returns the user to the row they were on.
    const quint64 kept = m_company->bookmark();
    for (int row : missing) {
        m_company->moveTo(row);
        m_company->setValue(idField, ++highest);
        m_company->post();
    }
    m_company->gotoBookmark(kept);
}

void TFormCompany::PostClick()
{
    if (!m_company)
        return;
    // The save runs only when the post and the ID filling both succeed; the pending-insert flag is
    // cleared either way.
    m_card->submit();
    if (guarded([this] { m_company->post(); assignIdentifiers(); }))
        saveChanges(m_company, m_insertPending ? CachedDataset::SaveMode::NewRecord : CachedDataset::SaveMode::Plain);
    m_insertPending = false;
}

void TFormCompany::CancelClick()
{
    if (!m_company)
        return;
    guarded([this] { datasets().cancelChanges(m_company); });
    // The card is reverted after the dataset is, so it shows the restored values.
    m_card->revert();
    m_insertPending = false;
}

void TFormCompany::MakeCurrentClick()
{
    if (!m_company)
        return;
    // No is the default button; anything but Yes leaves the current company unchanged.
    if (ask(QStringLiteral("Επιβεβαίωση"), QStringLiteral("Να γίνει αυτή η εταιρία τρέχουσα ?"),
            Prompter::Icon::Information, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The identifier the selected row holds now; a company not yet saved has none.
    const int id = m_company->isOpen() && m_company->currentRow() >= 0
        ? m_company->value(QStringLiteral("ID")).toInt()
        : 0;
    // The setting is written before the description is read, so it is stored even when the read
    // fails and the description stays empty.
    host().WriteSetting(QStringLiteral("Etc"), QStringLiteral("CompanyID"), QString::number(id));
    QString description;
    guarded([&] { description = host().dataModule()->ReadCompanyDescription(id); });
    host().setCurrentCompany(id, description);
    host().ShowCurrentCompany();
}

void TFormCompany::FormClose(QCloseEvent *event)
{
    if (m_company && host().dataModule()) {
        // Submitting first makes typed card values count as unsaved changes.
        m_card->submit();
        bool failed = false;
        if (hasUnsavedChanges(m_company)) {
            if (ask(QStringLiteral(" Επιβεβαίωση"),
                    QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Εταιριών ? !!! "))
                == QMessageBox::Yes) {
                // On Yes, IDs are filled and the rows saved in NewRecord mode; if either fails,
                // the event is ignored and the window stays open. On any other answer, the changes
                // are dropped and the window closes.
                failed = !guarded([this] { assignIdentifiers(); })
                    || !saveChanges(m_company, CachedDataset::SaveMode::NewRecord);
            } else {
                guarded([this] { datasets().cancelChanges(m_company); });
            }
        }
        if (failed) {
            event->ignore();
            return;
        }
        // The dataset is closed only once nothing is left to save or the changes were dropped.
        m_company->close();
    }
    TMasterDataWindow::FormClose(event);
}
