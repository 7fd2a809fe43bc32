#pragma once
// The filter pop-up of a field: its values with how many rows hold each, a
// search box that narrows the list, and a check per value. OK keeps the
// field's kind of list: an exclude list (values that appear later show) unless
// the field already had an include list.

#include <QFrame>

class PivotTable;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class PivotFilterPopup : public QFrame {
    Q_OBJECT
public:
    PivotFilterPopup(PivotTable *table, const QString &field, QWidget *parent = nullptr);

    QString field() const { return m_field; }
    QLineEdit *searchBox() const { return m_search; }
    QListWidget *list() const { return m_list; }

    // Items by the text shown (the value's text and its count).
    QListWidgetItem *itemForKey(const QString &key) const;
    void setChecked(const QString &key, bool checked);
    void setAllChecked(bool checked);
    // Applies the checks to the field's filter and closes.
    void apply();

private:
    void search(const QString &text);
    void syncAllItem();

    PivotTable *m_table;
    QString m_field;
    QLineEdit *m_search;
    QListWidget *m_list;
    QListWidgetItem *m_all = nullptr;
    bool m_updating = false;
};
