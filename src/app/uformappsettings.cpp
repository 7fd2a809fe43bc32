/*
 * Shows the application settings dialog: a tree on the left picks one of five pages in a stacked
 * widget, and a bold header names the page. Each editor is made from a SettingKeys key and added
 * to one of four IniFormStorage groups. Loading and saving go through those groups, which read or
 * write the settings file at m_settingsPath. The file is loaded the first time the dialog is
 * shown. It is saved with the save buttons, and save-and-exit closes the dialog only when the save
 * works.
 */
#include "app/uformappsettings.h"

#include "platform/ini/profilefile.h"
#include "platform/widgets/prompter.h"
#include "platform/widgets/uifont.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The order matters: it is the stacked widget's page index and the index into PageCaptions.
enum Page { StartPage, DatabasePage, DefaultsPage, WorksPage, SpecialPage };

const char *const PageCaptions[] = {
    "Κατά την έναρξη της εφαρμογής", "Database settings", "Προτεινόμενες τιμές", "Για τις εργασίες", "Special",
};

// Every page gets the same margins and left-aligned labels. Its fields keep their size hint unless
// a page changes the policy.
QFormLayout *formOf(QWidget *page)
{
    auto *form = new QFormLayout(page);
    form->setContentsMargins(4, 6, 0, 4);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}
} // namespace

TFormApplicationSettings::TFormApplicationSettings(const QString &settingsPath, QWidget *parent)
    : QDialog(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("FormApplicationSettings"));
    setWindowTitle(QStringLiteral("Application Settings"));
    setFont(uiFont(QStringLiteral("Tahoma"), 9));

    // There are four groups, one per INI section. Index 0 is used by the start page, 1 by the
    // database page, 2 by the defaults, works and special pages, and 3 by the special page.
    m_groups = {IniFormStorage(QStringLiteral("OnStart")), IniFormStorage(QStringLiteral("OLEDB")),
                IniFormStorage(QStringLiteral("DefaultValues")), IniFormStorage(QStringLiteral("Etc"))};

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(172);
    // parent is the index of an earlier entry, or -1 for a top-level item. A parent must come
    // before its children because items.at looks it up. Several items lead to the same page:
    // "Εργα" and "Πελάτες" both show DefaultsPage.
    const struct { const char *text; int parent; Page page; } entries[] = {
        {"Κατά την έναρξη", -1, StartPage}, {"Γενικά", 0, StartPage}, {"Βάση δεδομένων", 0, DatabasePage},
        {"Προτεινόμενες τιμές", -1, DefaultsPage}, {"Εργα", 3, DefaultsPage}, {"Πελάτες", 3, DefaultsPage},
        {"Για τις εργασίες", 3, WorksPage}, {"Special Parameters", -1, SpecialPage}, {"General", 7, SpecialPage},
    };
    QList<QTreeWidgetItem *> items;
    for (const auto &entry : entries) {
        auto *item = entry.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(items.at(entry.parent));
        item->setText(0, QString::fromUtf8(entry.text));
        item->setData(0, Qt::UserRole, int(entry.page));
        items << item;
    }
    // currentItemChanged can pass null when the tree loses its current item, and then the page
    // stays as it is.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("PageHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_header->setFrameShape(QFrame::StyledPanel);
    m_header->setMinimumHeight(24);

    // Pages are added in Page enum order, because showPage uses the enum value as the stack index.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildStartPage());
    m_pages->addWidget(buildDatabasePage());
    m_pages->addWidget(buildDefaultsPage());
    m_pages->addWidget(buildWorksPage());
    m_pages->addWidget(buildSpecialPage());

    auto *right = new QVBoxLayout;
    right->addWidget(m_header);
    right->addWidget(m_pages, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(right, 1);

    auto *load = new QToolButton(this);
    load->setObjectName(QStringLiteral("BtnLoadValues"));
    load->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    load->setToolTip(QStringLiteral("Φόρτωση παραμέτρων"));
    connect(load, &QToolButton::clicked, this, &TFormApplicationSettings::BtnLoadValuesClick);
    auto *saveOnly = new QToolButton(this);
    saveOnly->setObjectName(QStringLiteral("BitBtnSaveOnly"));
    saveOnly->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveOnly->setToolTip(QStringLiteral("Aποθήκευση παραμέτρων")); // the "A" is a Latin capital
    // The lambda drops the bool that BitBtnSaveOnlyClick returns. Only save-and-exit acts on it.
    connect(saveOnly, &QToolButton::clicked, this, [this] { BitBtnSaveOnlyClick(); });
    auto *saveAndExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                        QStringLiteral("Αποθήκευση και επιστροφή"), this);
    saveAndExit->setObjectName(QStringLiteral("BitBtnSaveAndExit"));
    // With auto-default off, neither push button becomes the default, so pressing Enter in a field
    // does not trigger it.
    saveAndExit->setAutoDefault(false);
    connect(saveAndExit, &QPushButton::clicked, this, &TFormApplicationSettings::BitBtnSaveAndExitClick);
    auto *cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("Ακύρωση"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(saveOnly);
    buttons->addStretch(1);
    buttons->addWidget(saveAndExit);
    buttons->addWidget(cancel);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addWidget(status);

    setFixedSize(512, 413);
    // Sets the header text and page before the first show. FormActivate then selects the tree's
    // first item.
    showPage(StartPage);
}

// The box starts in the key's dialog default state (inDialog), and loading the file then replaces
// that state. Its object name is the key's field name.
QCheckBox *TFormApplicationSettings::checkBox(const BoolKey &key)
{
    auto *box = new QCheckBox(key.caption());
    box->setObjectName(key.field());
    box->setChecked(key.inDialog);
    return box;
}

QLineEdit *TFormApplicationSettings::lineEdit(const TextKey &key)
{
    // A text key keeps its dialog default as UTF-8 bytes, so the bytes are decoded here.
    auto *edit = new QLineEdit(QString::fromUtf8(key.inDialog));
    edit->setObjectName(key.field());
    return edit;
}

QLineEdit *TFormApplicationSettings::lineEdit(const IntKey &key)
{
    auto *edit = new QLineEdit(QString::number(key.inDialog));
    edit->setObjectName(key.field());
    return edit;
}

// The box accepts 0 to 99.99 with two decimals. setValue clamps any default outside that range, so
// 24 shows as 24.00 and 120 would show as 99.99.
QDoubleSpinBox *TFormApplicationSettings::numberBox(const RealKey &key)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(key.field());
    box->setRange(0.0, 99.99);
    box->setDecimals(2);
    box->setGroupSeparatorShown(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(80);
    box->setValue(key.inDialog);
    return box;
}

QWidget *TFormApplicationSettings::buildStartPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    IniFormStorage &group = m_groups[0];
    using namespace SettingKeys;
    // The four check boxes sit on full-width rows with no separate label, because their captions
    // are their own text.
    for (const BoolKey &key : {SaveParamsOnExit_Checked, ShowMessageAfterPost_Checked, LoadStyle_Checked,
                               SetSkins_Checked}) {
        QCheckBox *box = checkBox(key);
        form->addRow(box);
        group.add(box);
    }
    // The growth policy is set on the whole form, so the format fields widen to the page.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const TextKey &key : {Format_Integer_Text, Format_Float_Text, Format_Percent_Text, Format_Date_Text}) {
        QLineEdit *edit = lineEdit(key);
        form->addRow(key.caption(), edit);
        group.add(edit);
    }
    return page;
}

QWidget *TFormApplicationSettings::buildDatabasePage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    IniFormStorage &group = m_groups[1];
    using namespace SettingKeys;
    QLineEdit *provider = lineEdit(Provider_Text);
    QLineEdit *password = lineEdit(Password_Text);
    // A password is not shown on screen.
    password->setEchoMode(QLineEdit::Password);
    QLineEdit *user = lineEdit(UserID_Text);
    QLineEdit *source = lineEdit(DataSource_Text);
    QLineEdit *timeout = lineEdit(TimeOut_Text);
    timeout->setMaximumWidth(60);
    QCheckBox *keepOpen = checkBox(KeepConnectionOpen_Checked);
    QCheckBox *autoConnect = checkBox(AutoConnect_Checked);
    form->addRow(Provider_Text.caption(), provider);
    form->addRow(Password_Text.caption(), password);
    form->addRow(UserID_Text.caption(), user);
    auto *note = new QLabel(QStringLiteral("Εάν η βάση ΔΕΝ βρίσκεται κάτω από το Data"));
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(DataSource_Text.caption(), source);
    form->addRow(TimeOut_Text.caption(), timeout);
    form->addRow(keepOpen);
    form->addRow(autoConnect);
    // add returns the group, which lets the calls be chained. All seven editors go in group 1.
    group.add(provider).add(password).add(user).add(source).add(timeout).add(keepOpen).add(autoConnect);
    return page;
}

QWidget *TFormApplicationSettings::buildDefaultsPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setVerticalSpacing(2);
    IniFormStorage &group = m_groups[2];
    using namespace SettingKeys;
    for (const IntKey &key : {Default_ExpensID_Text, Default_CustomerID_Text, Default_DebitToID_Text}) {
        QLineEdit *edit = lineEdit(key);
        edit->setFixedWidth(80);
        form->addRow(key.caption(), edit);
        group.add(edit);
    }
    for (const RealKey &key : {Default_VatValue_Value, Default_ForosValue_Value, Default_RetainingValue_Value}) {
        QDoubleSpinBox *box = numberBox(key);
        form->addRow(key.caption(), box);
        group.add(box);
    }
    return page;
}

QWidget *TFormApplicationSettings::buildWorksPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    // The works page uses group 2, the same group as the defaults page, so its fields share the
    // DefaultValues section.
    IniFormStorage &group = m_groups[2];
    using namespace SettingKeys;
    QCheckBox *details = checkBox(GetMaterialDetailsFromFile_Checked);
    form->addRow(details);
    group.add(details);

    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 2, 2, 2);
    for (const BoolKey &key :
         {GetMaterialFromFile_Checked, GetMaterialCostFromFile_Checked, GetMaterialRetailFromFile_Checked}) {
        QCheckBox *box = checkBox(key);
        inner->addWidget(box);
        group.add(box);
    }
    form->addRow(frame);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    int row = 0;
    for (const IntKey &key :
         {Default_WorkStatus_Text, Default_MesureID_Text, Default_QuantityValue_Text, Default_StuffID_Text}) {
        QLineEdit *edit = lineEdit(key);
        edit->setFixedWidth(50);
        auto *label = new QLabel(key.caption());
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
        group.add(edit);
    }
    form->addRow(grid);
    return page;
}

QWidget *TFormApplicationSettings::buildSpecialPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    QCheckBox *superUser = checkBox(SettingKeys::IsSuperUser_Checked);
    form->addRow(superUser);
    // Kept in both sections; the program reads the Etc copy.
    m_groups[2].add(superUser);
    m_groups[3].add(superUser);
    return page;
}

// page must be a Page value from 0 to 4. It indexes both the stack and PageCaptions.
void TFormApplicationSettings::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_header->setText(QString::fromUtf8(PageCaptions[page]));
}

QString TFormApplicationSettings::currentPageCaption() const
{
    return m_header->text();
}

void TFormApplicationSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_activated is never reset in this code, so loading happens only on the first show of this
    // dialog object.
    if (!m_activated) {
        // Once per opening: loading again on every activation would throw away
        // the edits of a user who switched to another window and came back.
        m_activated = true;
        FormActivate();
    }
}

// Loads the values, opens every branch, and selects the first item. Selecting that item shows the
// start page through the currentItemChanged handler.
void TFormApplicationSettings::FormActivate()
{
    BtnLoadValuesClick();
    m_tree->expandAll();
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void TFormApplicationSettings::BtnLoadValuesClick()
{
    // The file is only read here. Each group copies its values into its own widgets.
    const ProfileFile file(m_settingsPath);
    for (const IniFormStorage &group : std::as_const(m_groups))
        group.load(file);
}

// Every group writes into one in-memory file, and the disk is written once at the end. On failure
// the message names the path and the error, and the result is false.
bool TFormApplicationSettings::BitBtnSaveOnlyClick()
{
    ProfileFile file(m_settingsPath);
    for (const IniFormStorage &group : std::as_const(m_groups))
        group.save(file);
    QString error;
    if (file.save(&error))
        return true;
    Prompter::current().message(this, Prompter::Icon::Critical, windowTitle(),
                                QStringLiteral("Δεν ήταν δυνατή η αποθήκευση των ρυθμίσεων στο αρχείο %1.\n%2")
                                    .arg(QDir::toNativeSeparators(m_settingsPath), error));
    return false;
}

void TFormApplicationSettings::BitBtnSaveAndExitClick()
{
    // A save that failed keeps the dialog open, so nothing typed is lost.
    if (BitBtnSaveOnlyClick())
        accept();
}
