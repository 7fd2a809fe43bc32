#pragma once
// The record navigator: buttons that move through, insert, delete, edit, post,
// cancel and re-read the records of a RecordNavigation, keep a bookmark, and
// ask for the filter. Which buttons show is set per window.

#include <QFlags>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class RecordNavigation;

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x1, PriorPage = 0x2, Prior = 0x4, Next = 0x8, NextPage = 0x10, Last = 0x20,
        Insert = 0x40, Delete = 0x80, Edit = 0x100, Post = 0x200, Cancel = 0x400, Refresh = 0x800,
        SetBookmark = 0x1000, GotoBookmark = 0x2000, Filter = 0x4000,
        AllButtons = 0x7FFF,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit RecordNavigator(QWidget *parent = nullptr);

    void setNavigation(RecordNavigation *navigation);
    RecordNavigation *navigation() const { return m_navigation; }
    // A window that hides the delete button forbids deleting the records
    // (RecordNavigation::setDeletingAllowed), from the keyboard too.
    void setButtons(Buttons buttons);
    Buttons buttons() const { return m_buttons; }
    void setPageSize(int records) { m_pageSize = std::max(1, records); }
    int pageSize() const { return m_pageSize; }
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    QToolButton *button(Button which) const { return m_buttonWidgets.value(which); }
    QString positionText() const;
    // Does what the button does (as a click on it would).
    void trigger(Button which);

Q_SIGNALS:
    void filterRequested();

private:
    void updateState();
    void run(const std::function<void()> &action);

    QPointer<RecordNavigation> m_navigation;
    QHash<int, QToolButton *> m_buttonWidgets;
    QLabel *m_position;
    Buttons m_buttons = AllButtons;
    int m_pageSize = 10;
    bool m_confirmDelete = true;
    quint64 m_bookmark = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordNavigator::Buttons)
