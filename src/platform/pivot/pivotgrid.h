#pragma once
// A pivot table on screen: the filter, data, column and row areas as strips
// of field buttons above the table body, a field list window, filter pop-ups,
// and the menus of fields and values. It shows a PivotTable, which reads its
// rows from a model and recomputes as they change.

#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/pivotstyle.h"

#include "platform/exportfmt/exporttable.h"

#include <QPointer>
#include <QWidget>

class PivotAreaStrip;
class PivotFieldList;
class PivotFilterPopup;
class PivotTableView;
class QAction;
class QMenu;

class PivotGrid : public QWidget {
    Q_OBJECT
public:
    explicit PivotGrid(QWidget *parent = nullptr);

    // The component name: also the object name and the layout file's stem.
    QString name() const { return objectName(); }
    void setName(const QString &name);

    PivotTable *table() const { return m_table; }
    void setModel(QAbstractItemModel *model) { m_table->setModel(model); }

    void setPivotStyle(const PivotStyle &style);
    const PivotStyle &pivotStyle() const { return m_style; }

    // The menu a right click on the values opens (the window's pivot menu).
    void setPopupMenu(QMenu *menu);

    PivotTableView *view() const { return m_view; }
    PivotAreaStrip *strip(PivotArea area) const;
    PivotFieldList *fieldList() const { return m_fieldList; }
    QAction *fieldListAction() const { return m_fieldListAction; }
    bool isFieldListVisible() const;
    void setFieldListVisible(bool visible);

    PivotFilterPopup *openFilterPopup(const QString &field, QPoint globalPos = {});

    // The layout file "P_" + name + ".ini".
    bool saveLayout(const QString &path, QString *error = nullptr) const { return m_table->saveLayout(path, error); }
    bool restoreLayout(const QString &path) { return m_table->restoreLayout(path); }
    // Writes the user copy of the layout file in the user settings folder.
    bool savePivotLayout(const QString &userSettingsFolder, QString *error = nullptr) const;
    // Reads the user copy, else the default copy; with neither the layout
    // stays as it is (false).
    // False with the layout unchanged when there is no file or it is damaged
    // (*error then says which line).
    bool restorePivotLayout(const QString &userSettingsFolder, const QString &defaultSettingsFolder,
                            QString *error = nullptr);

    // The print preview of the table as shown (A4 landscape), modal.
    void printPreview(const QString &title, const QString &documentName = QString());

    // What an export writes: every group expanded, whatever the screen shows.
    ExportTable exportTable(const QString &title = QString()) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateFieldListAction();

    PivotTable *m_table;
    PivotStyle m_style;
    PivotTableView *m_view;
    PivotAreaStrip *m_filterStrip, *m_dataStrip, *m_columnStrip, *m_rowStrip;
    PivotFieldList *m_fieldList;
    QAction *m_fieldListAction;
};
