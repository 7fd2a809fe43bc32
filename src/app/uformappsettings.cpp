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
enum Page { StartPage, DatabasePage, DefaultsPage, WorksPage, SpecialPage };

const char *const PageCaptions[] = {
    "Κατά την έναρξη της εφαρμογής", "Database settings", "Προτεινόμενες τιμές", "Για τις εργασίες", "Special",
};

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

    m_groups = {IniFormStorage(QStringLiteral("OnStart")), IniFormStorage(QStringLiteral("OLEDB")),
                IniFormStorage(QStringLiteral("DefaultValues")), IniFormStorage(QStringLiteral("Etc"))};

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(172);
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
    connect(saveOnly, &QToolButton::clicked, this, [this] { BitBtnSaveOnlyClick(); });
    auto *saveAndExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                                        QStringLiteral("Αποθήκευση και επιστροφή"), this);
    saveAndExit->setObjectName(QStringLiteral("BitBtnSaveAndExit"));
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
    showPage(StartPage);
}

QCheckBox *TFormApplicationSettings::checkBox(const char *name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QLineEdit *TFormApplicationSettings::lineEdit(const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QDoubleSpinBox *TFormApplicationSettings::numberBox(const char *name, double value)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0.0, 99.99);
    box->setDecimals(2);
    box->setGroupSeparatorShown(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(80);
    box->setValue(value);
    return box;
}

QWidget *TFormApplicationSettings::buildStartPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    IniFormStorage &group = m_groups[0];
    for (QCheckBox *box : {checkBox("SaveParamsOnExit", QStringLiteral("Αποθήκευση επιλογών κατά την έξοδο"), true),
                           checkBox("ShowMessageAfterPost", QStringLiteral("Εμφάνιση μυνήματος μετά την καταχώριση"), false),
                           checkBox("LoadStyle", QStringLiteral("Εφαρμογή της τελευταίας εμφάνισης"), false),
                           checkBox("SetSkins", QStringLiteral("Ενεργοποίηση των Skins"), false)}) {
        form->addRow(box);
        group.add(box);
    }
    const struct { const char *name; const char *label; const char *value; } formats[] = {
        {"Format_Integer", "Εμφάνιση ακέραιων αρ.", "0,.##;(-0,.##);#,.##"},
        {"Format_Float", "Εμφάνιση πραγματικών αρ.", "0,.00;(-0,.00);#,.##"},
        {"Format_Percent", "Εμφάνιση Ποσοστών", "#,.##%"},
        {"Format_Date", "Εμφάνιση Ημερομηνιών", "dd/mm/yyyy"},
    };
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto &format : formats) {
        QLineEdit *edit = lineEdit(format.name, QString::fromUtf8(format.value));
        form->addRow(QString::fromUtf8(format.label), edit);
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
    QLineEdit *provider = lineEdit("Provider", QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    QLineEdit *password = lineEdit("Password", QString());
    // A password is not shown on screen.
    password->setEchoMode(QLineEdit::Password);
    QLineEdit *user = lineEdit("UserID", QStringLiteral("Admin"));
    QLineEdit *source = lineEdit("DataSource", QString());
    QLineEdit *timeout = lineEdit("TimeOut", QStringLiteral("120"));
    timeout->setMaximumWidth(60);
    QCheckBox *keepOpen = checkBox("KeepConnectionOpen", QStringLiteral("Keep Connection Open"), false);
    QCheckBox *autoConnect = checkBox("AutoConnect", QStringLiteral("Αυτόματη σύνδεση κατά την έναρξη."), true);
    form->addRow(QStringLiteral("Provider"), provider);
    form->addRow(QStringLiteral("Password"), password);
    form->addRow(QStringLiteral("User ID"), user);
    auto *note = new QLabel(QStringLiteral("Εάν η βάση ΔΕΝ βρίσκεται κάτω από το Data"));
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(QStringLiteral("Data Source"), source);
    form->addRow(QStringLiteral("TimeOut"), timeout);
    form->addRow(keepOpen);
    form->addRow(autoConnect);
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
    const struct { const char *name; const char *label; } ids[] = {
        {"Default_ExpensID", "Προτεινόμενο ID εξόδου για κάθε νέα εισαγωγή"},
        {"Default_CustomerID", "Προτεινόμενο ID Πελάτη για κάθε νέο έργο"},
        {"Default_DebitToID", "Προτεινόμενο ID για την χρέωση σε:"},
    };
    for (const auto &id : ids) {
        QLineEdit *edit = lineEdit(id.name, QStringLiteral("1"));
        edit->setFixedWidth(80);
        form->addRow(QString::fromUtf8(id.label), edit);
        group.add(edit);
    }
    const struct { const char *name; const char *label; double value; } numbers[] = {
        {"Default_VatValue", "Ποσοστό ΦΠΑ που χρησιμοποιώ συνήθως", 23.00},
        {"Default_ForosValue", "Ποσοστό Φόρου στα τιμολόγια έργων", 2.80},
        {"Default_RetainingValue", "% Παρακράτησης στα τιμολόγια έργων", 1.50},
    };
    for (const auto &number : numbers) {
        QDoubleSpinBox *box = numberBox(number.name, number.value);
        form->addRow(QString::fromUtf8(number.label), box);
        group.add(box);
    }
    return page;
}

QWidget *TFormApplicationSettings::buildWorksPage()
{
    auto *page = new QWidget;
    QFormLayout *form = formOf(page);
    IniFormStorage &group = m_groups[2];
    QCheckBox *details = checkBox("GetMaterialDetailsFromFile", QStringLiteral("Να ισχύουν τα παρακάτω ?"), true);
    form->addRow(details);
    group.add(details);

    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(4, 2, 2, 2);
    // The "H" that opens the first caption is a Latin capital.
    for (QCheckBox *box : {checkBox("GetMaterialFromFile", QStringLiteral("H έρχεται πάντα η περιγραφή του υλικού ?"), true),
                           checkBox("GetMaterialCostFromFile", QStringLiteral("Να έρχεται πάντα η τιμή κόστους απο το αρχείο ?"), true),
                           checkBox("GetMaterialRetailFromFile", QStringLiteral("Να έρχεται πάντα η τιμή πώλησης απο το αρχείο ?"), true)}) {
        inner->addWidget(box);
        group.add(box);
    }
    form->addRow(frame);

    const struct { const char *name; const char *label; } ids[] = {
        {"Default_WorkStatus", "Το ID της κατάστασης για τις εργασίες :"},
        {"Default_MesureID", "Προτεινόμενο ID της μονάδας μέτρησης"},
        {"Default_QuantityValue", "Προτεινόμενη Ποσότητα κίνησης :"},
        {"Default_StuffID", "Προτεινόμενο ID τεχνικού"},
    };
    auto *grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    int row = 0;
    for (const auto &id : ids) {
        QLineEdit *edit = lineEdit(id.name, QStringLiteral("1"));
        edit->setFixedWidth(50);
        auto *label = new QLabel(QString::fromUtf8(id.label));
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
    QCheckBox *superUser = checkBox("IsSuperUser", QStringLiteral("Administrator User ?"), false);
    form->addRow(superUser);
    // Kept in both sections; the program reads the Etc copy.
    m_groups[2].add(superUser);
    m_groups[3].add(superUser);
    return page;
}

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
    if (!m_activated) {
        // Once per opening: loading again on every activation would throw away
        // the edits of a user who switched to another window and came back.
        m_activated = true;
        FormActivate();
    }
}

void TFormApplicationSettings::FormActivate()
{
    BtnLoadValuesClick();
    m_tree->expandAll();
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void TFormApplicationSettings::BtnLoadValuesClick()
{
    const ProfileFile file(m_settingsPath);
    for (const IniFormStorage &group : std::as_const(m_groups))
        group.load(file);
}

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
