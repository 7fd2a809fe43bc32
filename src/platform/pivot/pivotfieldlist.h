#pragma once
// The field list window of a pivot grid: the fields not shown, to be dragged
// into an area or added to the area chosen below the list. Fields dragged
// onto the list leave the table.

#include "platform/pivot/engine/pivotlayout.h"

#include <QWidget>

class PivotTable;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class PivotFieldList : public QWidget {
    Q_OBJECT
public:
    explicit PivotFieldList(PivotTable *table, QWidget *parent = nullptr);

    QStringList fieldNames() const;   // the hidden fields listed
    QListWidget *list() const { return m_list; }
    QComboBox *areaBox() const { return m_area; }
    QPushButton *addButton() const { return m_add; }

    // Adds the selected field to the area chosen in the box.
    void addSelected();

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void reload();
    void retranslate();

    PivotTable *m_table;
    QLabel *m_hint;
    QListWidget *m_list;
    QPushButton *m_add;
    QComboBox *m_area;
};
