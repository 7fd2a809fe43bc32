/*
 * Builds a ribbon-style header from plain Qt widgets. The top row holds an application button that
 * drops its menu and a quick-access toolbar. Below it is a fixed-height tab widget, each page
 * holding a row of RibbonGroup widgets. Each page's row ends with a stretch, and addGroup()
 * inserts new groups before it, so groups stay packed to the left in the order added. A
 * RibbonGroup lays buttons in columns: large and menu buttons take a column each, while
 * consecutive small actions share a grid column of up to three.
 */
#include "platform/widgets/ribbon.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
}

RibbonGroup::RibbonGroup(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 1);
    outer->setSpacing(1);
    m_columns = new QHBoxLayout;
    m_columns->setSpacing(2);
    // Stretch factor 1 gives the button columns all spare height, which keeps the caption at the
    // bottom of the group.
    outer->addLayout(m_columns, 1);
    auto *caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setEnabled(true);
    outer->addWidget(caption);
}

QToolButton *RibbonGroup::makeButton(QAction *action, bool large)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(LargeIcon, LargeIcon));
        // Large buttons grow vertically to fill the group's height; small ones grow horizontally
        // so the buttons of a column share one width.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(SmallIcon, SmallIcon));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    return button;
}

QToolButton *RibbonGroup::addLargeAction(QAction *action)
{
    // A large button closes the open small column, so the next small action starts a fresh column
    // to its right.
    m_smallColumn = nullptr;
    // A long caption goes on two lines under its icon, as ribbons do, rather
    // than being cut short.
    const QString caption = action->iconText();
    // Splits at the space nearest the middle, with ties kept at the earlier space. Example:
    // "Export to spreadsheet" has 21 characters, so the middle is 10; the spaces at 6 and 9 are 4
    // and 1 away, giving "Export to\nspreadsheet". Captions of 14 characters or fewer, captions
    // that already break, and captions without a space past index 0 stay as they are. The action's
    // own icon text changes, so every widget showing it sees the break.
    if (caption.size() > 14 && !caption.contains(QLatin1Char('\n'))) {
        int split = -1;
        for (int i = 0; i < caption.size(); ++i) {
            if (caption.at(i) == QLatin1Char(' ') && (split < 0 || qAbs(i - caption.size() / 2) < qAbs(split - caption.size() / 2)))
                split = i;
        }
        if (split > 0)
            action->setIconText(caption.left(split) + QLatin1Char('\n') + caption.mid(split + 1));
    }
    QToolButton *button = makeButton(action, true);
    m_columns->addWidget(button);
    return button;
}

QToolButton *RibbonGroup::addSmallAction(QAction *action)
{
    // A new grid column starts when none is open or the open one already holds three buttons.
    if (!m_smallColumn || m_smallCount == 3) {
        m_smallColumn = new QGridLayout;
        m_smallColumn->setSpacing(0);
        m_columns->addLayout(m_smallColumn);
        m_smallCount = 0;
    }
    QToolButton *button = makeButton(action, false);
    // Each small button goes in the next row of column 0 of the open grid.
    m_smallColumn->addWidget(button, m_smallCount++, 0);
    return button;
}

QToolButton *RibbonGroup::addMenuButton(const QString &caption, QMenu *menu, const QIcon &icon)
{
    // Like a large button, a menu button takes its own column and closes the small column.
    m_smallColumn = nullptr;
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setIcon(icon);
    button->setMenu(menu);
    // Any click drops the menu; the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(LargeIcon, LargeIcon));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_columns->addWidget(button);
    return button;
}

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    m_applicationButton = new QToolButton(this);
    m_applicationButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_applicationButton->setAutoRaise(true);
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setIconSize(QSize(24, 24));
    m_applicationMenu = new QMenu(this);
    m_applicationButton->setMenu(m_applicationMenu);
    top->addWidget(m_applicationButton);

    m_quickAccess = new QToolBar(this);
    m_quickAccess->setObjectName(QStringLiteral("RibbonQuickAccess"));
    m_quickAccess->setIconSize(QSize(SmallIcon, SmallIcon));
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_quickAccess->setMovable(false);
    m_quickAccess->setFloatable(false);
    top->addWidget(m_quickAccess, 1);
    layout->addLayout(top);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDocumentMode(true);
    // The fixed vertical policy keeps the tabs at their size hint instead of taking height from
    // the rest of the window.
    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_tabs);
}

int Ribbon::addTab(const QString &title)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("RibbonPage"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(6);
    // addGroup() relies on this stretch staying the last item of the row.
    row->addStretch(1);
    return m_tabs->addTab(page, title);
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &title)
{
    QWidget *page = m_tabs->widget(tab);
    // The cast holds only for pages made by addTab(), whose layout is a QHBoxLayout ending in a
    // stretch.
    auto *row = static_cast<QHBoxLayout *>(page->layout());
    auto *group = new RibbonGroup(title, page);
    // count() - 1 is the stretch's index, so the group lands just before it, after all earlier
    // groups.
    row->insertWidget(row->count() - 1, group); // before the closing stretch
    return group;
}

int Ribbon::tabCount() const { return m_tabs->count(); }
QString Ribbon::tabTitle(int tab) const { return m_tabs->tabText(tab); }

QList<RibbonGroup *> Ribbon::groups(int tab) const
{
    QList<RibbonGroup *> result;
    if (QWidget *page = m_tabs->widget(tab))
        result = page->findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
    return result;
}

int Ribbon::currentTab() const { return m_tabs->currentIndex(); }
QString Ribbon::currentTabTitle() const { return m_tabs->tabText(m_tabs->currentIndex()); }
void Ribbon::setCurrentTab(int tab) { m_tabs->setCurrentIndex(tab); }

bool Ribbon::setCurrentTab(const QString &title)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        // When titles repeat, the first matching tab is brought to the front.
        if (m_tabs->tabText(i) == title) {
            m_tabs->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}
