#pragma once
// A small ribbon: an application button with its menu, a quick-access toolbar,
// and tabs of titled groups of tool buttons. Buttons are QActions, so a command
// placed in several spots stays one command with one enabled state.

#include <QWidget>

class QAction;
class QActionGroup;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class QHBoxLayout;
class QGridLayout;

class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    RibbonGroup(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

    // A large button: icon above its caption, one column of its own.
    QToolButton *addLargeAction(QAction *action);
    // A small button: icon beside its caption, stacked three to a column.
    QToolButton *addSmallAction(QAction *action);
    // A button that drops a menu down.
    QToolButton *addMenuButton(const QString &caption, QMenu *menu, const QIcon &icon = {});

private:
    QToolButton *makeButton(QAction *action, bool large);

    QString m_title;
    QHBoxLayout *m_columns;
    QGridLayout *m_smallColumn = nullptr;
    int m_smallCount = 0;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    QMenu *applicationMenu() const { return m_applicationMenu; }
    QToolButton *applicationButton() const { return m_applicationButton; }
    QToolBar *quickAccessBar() const { return m_quickAccess; }

    // Adds a tab; returns its index.
    int addTab(const QString &title);
    RibbonGroup *addGroup(int tab, const QString &title);

    int tabCount() const;
    QString tabTitle(int tab) const;
    QList<RibbonGroup *> groups(int tab) const;
    int currentTab() const;
    QString currentTabTitle() const;
    void setCurrentTab(int tab);
    // Brings the tab with this title to the front; false when there is none.
    bool setCurrentTab(const QString &title);

private:
    QToolButton *m_applicationButton;
    QMenu *m_applicationMenu;
    QToolBar *m_quickAccess;
    QTabWidget *m_tabs;
};
