// The main window's commands and their places: actions, ribbon, quick-access
// toolbar, application menu and status bar panels.

#include "app/frmmain.h"

#include "app/appearance.h"
#include "app/frmmaintabs.h"
#include "platform/widgets/ribbon.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {
// A standard icon at ribbon size, scaled up where the style has it small only.
QIcon largeIcon(const QStyle *style, QStyle::StandardPixmap which)
{
    // Asks the style for a 32-pixel pixmap. When the style only has a smaller one, for example
    // 16×16, it is scaled up smoothly to 32. The 16-pixel pixmap is also kept in the icon, so
    // small places still draw the sharp original.
    const QIcon icon = style->standardIcon(which);
    const QPixmap pixmap = icon.pixmap(32, 32);
    if (pixmap.width() >= 32)
        return icon;
    QIcon scaled(pixmap.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    scaled.addPixmap(icon.pixmap(16, 16));
    return scaled;
}

// The header is bold, and the text follows on the next line. The footer, when given, comes in
// italics after a rule. All three are HTML-escaped, so a "<" in the text is shown as itself and
// not read as a tag.
QString screenTip(const QString &header, const QString &text, const QString &footer = QString())
{
    QString tip = QStringLiteral("<b>%1</b><br>%2").arg(header.toHtmlEscaped(), text.toHtmlEscaped());
    if (!footer.isEmpty())
        tip += QStringLiteral("<hr><i>%1</i>").arg(footer.toHtmlEscaped());
    return tip;
}
} // namespace

// The list is built once, on the first call, and then shared. Each entry gives the action's object
// name, its caption, the window class string and the icon. createActions makes one action per
// entry, and triggering it passes the entry's name to openDocumentWindow.
const QList<TFormMain::OpenCommand> &TFormMain::openCommands()
{
    static const QList<OpenCommand> commands = {
        {QStringLiteral("ActionCompany"), QStringLiteral("Εταιρία"), QStringLiteral("TFormCompany"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("ActionProjects"), QStringLiteral("Έργα"), QStringLiteral("TFormProjects"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("ActionCustomers"), QStringLiteral("Πελάτες"), QStringLiteral("TFormCustomers"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("ActionPersonel"), QStringLiteral("Προσωπικό"), QStringLiteral("TFormPersonel"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("ActionSuppliers"), QStringLiteral("Προμηθευτές"), QStringLiteral("TFormSuppliers"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("ActionMaterials"), QStringLiteral("Υλικά"), QStringLiteral("TFormMaterials"), QStyle::SP_FileDialogListView},
        {QStringLiteral("ePinakes"), QStringLiteral("Καθορισμός πινάκων"), QStringLiteral("TFrmPinakes"), QStyle::SP_FileDialogListView},
        {QStringLiteral("ActionPinakes"), QStringLiteral("Ομάδες"), QStringLiteral("TFrmOmades"), QStyle::SP_FileDialogListView},
        {QStringLiteral("ActionProjectCtg"), QStringLiteral("Δομές"), QStringLiteral("TFormProjectCtg"), QStyle::SP_DirLinkIcon},
        {QStringLiteral("ActionProjectManagement"), QStringLiteral("Διαχείριση Εργου"), QStringLiteral("TFormManagement"), QStyle::SP_ComputerIcon},
        {QStringLiteral("ActionMaterialInvoices"), QStringLiteral("Τιμολόγια Υλικών"), QStringLiteral("TFormMaterialInvoices"), QStyle::SP_FileIcon},
        {QStringLiteral("ActionProjectExpens"), QStringLiteral("Γενικά Εξοδα έργων"), QStringLiteral("TFormProjectExpens"), QStyle::SP_FileIcon},
        {QStringLiteral("ActionLaborData"), QStringLiteral("Απασχόληση προσωπικού"), QStringLiteral("TFormLaborData"), QStyle::SP_FileIcon},
        {QStringLiteral("ActionProjectINVOICES"), QStringLiteral("Τιμολόγια έργου"), QStringLiteral("TFormProjectINVOICES"), QStyle::SP_FileIcon},
        {QStringLiteral("ActionProjectPays"), QStringLiteral("Πληρωμές έργου απο πελάτη"), QStringLiteral("TFormProjectPays"), QStyle::SP_FileIcon},
        {QStringLiteral("ActionTotalsReports"), QStringLiteral("Συγκεντρωτικές καταστάσεις"), QStringLiteral("TFormTotalReports"), QStyle::SP_FileDialogInfoView},
    };
    return commands;
}

// The object name is the key that action() and the ribbon and menu builders use to find the action
// again. The action is parented to the frame, which owns it.
QAction *TFormMain::makeAction(const char *name, const QString &text, const QString &hint)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        a->setToolTip(hint);
    addAction(a); // shortcuts work wherever the focus is in the frame
    return a;
}

// Searches direct children only, and needs the exact name given to makeAction. Any other name
// gives null.
QAction *TFormMain::action(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// Must run before createRibbon and createQuickAccess, which look up these actions and m_windowList
// by name.
void TFormMain::createActions()
{
    QStyle *s = style();
    QAction *a = makeAction("ActionConnect", QStringLiteral("Σύνδεση"));
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    a->setIcon(largeIcon(s, QStyle::SP_DriveNetIcon));
    connect(a, &QAction::triggered, this, &TFormMain::H1_StartClick);

    a = makeAction("Telos", QStringLiteral("Tέλος")); // the "T" is a Latin capital
    a->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    a->setIcon(largeIcon(s, QStyle::SP_DialogCloseButton));
    a->setToolTip(screenTip(QStringLiteral("Τέλος εφαρμογής"),
                            QStringLiteral("Τερματίζει την εφαρμογή μετά από επιβεβαίωση στο παράθυρο διαλόγου που ακολουθεί"),
                            QStringLiteral("Τέλος εφαρμογής")));
    // Goes through QWidget::close, so the window's close handling runs as it does for the
    // title-bar button.
    connect(a, &QAction::triggered, this, &QWidget::close);

    a = makeAction("SetParams", QStringLiteral("Παράμετροι εφαρμογής"));
    a->setIcon(largeIcon(s, QStyle::SP_FileDialogDetailedView));
    a->setToolTip(screenTip(QStringLiteral("Επιλογή εταιρίας και Παράμετροι"),
                            QStringLiteral("Επιλογή εταιρίας βάση των επιλογών που υπάρχουν στο αρχείο Connect.ini στην περιοχή [Areas] και παράμετροι έναρξης")));
    connect(a, &QAction::triggered, this, &TFormMain::SetParamsExecute);

    // Exclusive, so checking one colour scheme unchecks the one checked before.
    m_schemeGroup = new QActionGroup(this);
    m_schemeGroup->setExclusive(true);
    for (const QString &name : Appearance::schemeNames()) {
        // The object name is the scheme name plus "Style", so "Blue" becomes "BlueStyle". The
        // ribbon looks for BlueStyle, BlackStyle and SilverStyle, so those buttons appear only
        // when schemeNames yields these three names.
        a = makeAction((name + QStringLiteral("Style")).toLatin1().constData(), name);
        a->setCheckable(true);
        a->setIcon(Appearance::schemeIcon(name));
        m_schemeGroup->addAction(a);
        // Each lambda holds its own copy of the name, so every action applies its own scheme.
        connect(a, &QAction::triggered, this, [this, name] { ApplyColorScheme(name); });
    }

    a = makeAction("dxBarSetSkins", QStringLiteral("Activate Skins"));
    a->setCheckable(true);
    a->setIcon(largeIcon(s, QStyle::SP_DesktopIcon));
    // Connected to toggled and not to triggered, so setSkins also runs when code calls setChecked,
    // not only on a click.
    connect(a, &QAction::toggled, this, &TFormMain::setSkins);

    // There are two actions with the same text and handler. The Large one goes on the ribbon, and
    // the other goes in the quick-access Admin menu.
    for (const char *name : {"LargeBarButtonHelpManual", "BarButtonHelpManual"}) {
        a = makeAction(name, QStringLiteral("Οδηγίες εφαρμογής"));
        a->setIcon(largeIcon(s, QStyle::SP_DialogHelpButton));
        connect(a, &QAction::triggered, this, &TFormMain::openUserManual);
    }
    a = makeAction("About", QStringLiteral("Σχετικά"));
    a->setIcon(largeIcon(s, QStyle::SP_MessageBoxInformation));
    connect(a, &QAction::triggered, this, &TFormMain::showAbout);

    for (const OpenCommand &open : openCommands()) {
        a = makeAction(open.name.toLatin1().constData(), open.caption);
        a->setIcon(largeIcon(s, open.icon));
        const QString name = open.name;
        connect(a, &QAction::triggered, this, [this, name] { openDocumentWindow(name); });
    }
    // These lookups must follow the loop, because the actions exist only once it has run.
    action(QStringLiteral("ActionCompany"))->setToolTip(QStringLiteral("Στοιχεία της εταιρίας"));
    action(QStringLiteral("ePinakes"))->setIconText(QStringLiteral("Πίνακες")); // its ribbon caption

    a = makeAction("ActionCloseAllWindows", QStringLiteral("Κλείσιμο όλων"));
    a->setIcon(largeIcon(s, QStyle::SP_DialogDiscardButton));
    connect(a, &QAction::triggered, this, &TFormMain::CloseAllDocumentWindows);
    // F6 reaches this action from anywhere in the frame, because makeAction added it to the
    // window.
    a = makeAction("ActionBack", QStringLiteral("Κλείσιμο"), QStringLiteral("Kλείσιμο και επιστροφή (F6)"));
    a->setShortcut(QKeySequence(Qt::Key_F6));
    a->setIcon(largeIcon(s, QStyle::SP_ArrowBack));
    connect(a, &QAction::triggered, this, &TFormMain::closeActiveDocumentWindow);

    a = makeAction("ActionSuperUser", QStringLiteral("Super User"),
                   QStringLiteral("Extra λειτουργίες μόνο για τον Super User"));
    a->setIcon(largeIcon(s, QStyle::SP_BrowserReload));
    connect(a, &QAction::triggered, this, &TFormMain::ActionSuperUserExecute);
    a = makeAction("ActionTile", QStringLiteral("Κάθετη Τακτοποίηση"));
    connect(a, &QAction::triggered, this, &TFormMain::tileDocumentWindows);
    a = makeAction("ActionCascade", QStringLiteral("Οριζόντια Τακτοποίηση"));
    connect(a, &QAction::triggered, this, &TFormMain::cascadeDocumentWindows);

    // The menu starts empty. fillWindowList fills it each time it is about to open, so it lists
    // the windows open at that moment.
    m_windowList = new QMenu(QStringLiteral("Επιλογή"), this);
    m_windowList->setObjectName(QStringLiteral("dxBarListWindows"));
    m_windowList->setIcon(largeIcon(s, QStyle::SP_TitleBarNormalButton));
    connect(m_windowList, &QMenu::aboutToShow, this, &TFormMain::fillWindowList);
}

// Installs the ribbon as the window's menu widget and lays out three tabs of large buttons. It
// also fills the application menu. Every name used must already exist from createActions.
void TFormMain::createRibbon()
{
    m_ribbon = new Ribbon(this);
    setMenuWidget(m_ribbon);
    auto add = [this](RibbonGroup *group, const char *name) { group->addLargeAction(action(QLatin1String(name))); };

    // addTab returns the tab's index, which addGroup needs to place each group.
    const int app = m_ribbon->addTab(MainTabs::Application);
    RibbonGroup *g = m_ribbon->addGroup(app, QString());
    for (const char *name : {"ActionConnect", "Telos", "SetParams", "ActionCompany"})
        add(g, name);
    g = m_ribbon->addGroup(app, QStringLiteral("Εμφάνιση"));
    for (const char *name : {"BlueStyle", "BlackStyle", "SilverStyle", "dxBarSetSkins"})
        add(g, name);
    g = m_ribbon->addGroup(app, QStringLiteral("Υποστήριξη"));
    add(g, "LargeBarButtonHelpManual");
    add(g, "About");

    const int files = m_ribbon->addTab(MainTabs::Files);
    g = m_ribbon->addGroup(files, QStringLiteral("Βασικά αρχεία"));
    for (const char *name : {"ActionProjects", "ActionCustomers", "ActionPersonel", "ActionSuppliers", "ActionMaterials"})
        add(g, name);
    g = m_ribbon->addGroup(files, QStringLiteral("Βοηθητικά αρχεία"));
    for (const char *name : {"ePinakes", "ActionPinakes", "ActionProjectCtg"})
        add(g, name);
    g = m_ribbon->addGroup(files, QStringLiteral("Παράθυρα"));
    // The same menu object is later added to the quick-access Admin menu, so both show one list.
    g->addMenuButton(m_windowList->title(), m_windowList, m_windowList->icon());
    // These two actions also sit in the Management tab's "*" group. Because they are the same
    // QAction objects, their enabled state and shortcut are shared.
    g->addSmallAction(action(QStringLiteral("ActionCloseAllWindows")));
    g->addSmallAction(action(QStringLiteral("ActionBack")));

    const int manage = m_ribbon->addTab(MainTabs::Management);
    g = m_ribbon->addGroup(manage, QStringLiteral("Έργο"));
    add(g, "ActionProjectManagement");
    g = m_ribbon->addGroup(manage, QStringLiteral("Πολλαπλά έργα"));
    for (const char *name : {"ActionMaterialInvoices", "ActionProjectExpens", "ActionLaborData",
                             "ActionProjectINVOICES", "ActionProjectPays"})
        add(g, name);
    g = m_ribbon->addGroup(manage, QStringLiteral("Εκτυπώσεις"));
    add(g, "ActionTotalsReports");
    g = m_ribbon->addGroup(manage, QStringLiteral("*"));
    g->addSmallAction(action(QStringLiteral("ActionCloseAllWindows")));
    g->addSmallAction(action(QStringLiteral("ActionBack")));

    // Application menu, and the ribbon's own pop-up menu.
    QMenu *menu = m_ribbon->applicationMenu();
    menu->addAction(action(QStringLiteral("ActionConnect")));
    menu->addSeparator();
    menu->addAction(action(QStringLiteral("SetParams")));
    menu->addSeparator();
    menu->addAction(action(QStringLiteral("ActionSuperUser")));
    menu->addSeparator();
    menu->addAction(action(QStringLiteral("Telos")));
    // Adds a section heading with no items under it in this code.
    menu->addSection(QStringLiteral("Πρόσφατες εργασίες"));
    m_ribbon->applicationButton()->setIcon(largeIcon(style(), QStyle::SP_ComputerIcon));
    // The tooltip copies the window title as it is now. A later change of title does not reach it.
    m_ribbon->applicationButton()->setToolTip(windowTitle());
    // A right-click on the ribbon shows its own actions, and here that is only ActionSuperUser.
    m_ribbon->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_ribbon->addAction(action(QStringLiteral("ActionSuperUser")));
}

void TFormMain::createQuickAccess()
{
    QToolBar *bar = m_ribbon->quickAccessBar();
    // Builds one quick-access drop-down. A "-" name adds a separator, and any other name adds the
    // action of that name. The returned menu lets the caller add more items, as the Admin menu
    // does.
    auto addMenu = [this, bar](const QString &title, std::initializer_list<const char *> names) {
        auto *menu = new QMenu(title, this);
        for (const char *name : names) {
            if (qstrcmp(name, "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
        auto *button = new QToolButton(bar);
        button->setText(title);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        bar->addWidget(button);
        return menu;
    };
    addMenu(QStringLiteral("Αρχείο"), {"ActionConnect", "SetParams", "-", "Telos"});
    // Two drop-downs share the title "New SubItem". One holds project commands and the other holds
    // the file lists.
    addMenu(QStringLiteral("New SubItem"), {"ActionProjectManagement", "ActionProjectPays",
                                            "ActionMaterialInvoices", "ActionProjectExpens", "ActionLaborData"});
    addMenu(QStringLiteral("New SubItem"), {"ActionPersonel", "ActionCustomers", "ActionSuppliers",
                                            "ActionMaterials", "ActionProjects", "ePinakes", "ActionPinakes"});
    QMenu *admin = addMenu(QStringLiteral("Admin"), {"About", "BarButtonHelpManual", "ActionSuperUser",
                                                     "ActionTile", "ActionCascade"});
    admin->addMenu(m_windowList);
    bar->addAction(action(QStringLiteral("ActionBack")));
}

// Adds four label panels to the status bar. Their stretch factors 2, 4, 1 and 0 share the spare
// width, so the database panel grows twice as fast as the company panel and the user-mode panel
// does not grow.
void TFormMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    auto panel = [bar](const char *name, int minimum, int width, int stretch) {
        auto *label = new QLabel(bar);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(minimum);
        // resize sets only a starting width. Once the label is in the bar, the status bar's layout
        // decides its real width.
        label->resize(width, label->height());
        bar->addWidget(label, stretch);
        return label;
    };
    m_company = panel("StatusCompany", 50, 75, 2);
    m_database = panel("StatusDatabase", 10, 75, 4);
    m_date = panel("StatusDate", 12, 33, 1);
    m_userMode = panel("StatusUserMode", 15, 15, 0);
    // The user-mode panel is fixed to the width of one "W" plus 10 pixels, but never less than 15.
    // For example, an 11-pixel "W" gives 21 pixels.
    m_userMode->setFixedWidth(qMax(15, m_userMode->fontMetrics().horizontalAdvance(QStringLiteral("W")) + 10));
    m_userMode->setAlignment(Qt::AlignCenter);
    m_company->setText(QStringLiteral("Eταιρία : "));
    m_database->setText(QStringLiteral("DB :"));
    m_date->setText(QStringLiteral("Hμ.: "));
}
