#pragma once
#include "platform/report/designer/designcanvas.h"

#include <QDialog>

class DesignDocument;
class PropertyEditor;
class QListWidget;
class QTreeWidget;
class Report;

// The visual editor of a report's template: the bands listed and
// reorderable, the design surface, the properties of what is selected, the
// named datasets with their fields to drag in, undo and redo for every
// change, a preview through the real engine. Saving writes the template
// back to the report's file.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesigner(Report &report, QWidget *parent = nullptr);

    // Opens the designer modally on the report; true when it saved the template.
    static bool design(Report &report, QWidget *parent = nullptr);

    DesignDocument *document() const { return m_doc; }
    DesignCanvas *canvas() const { return m_canvas; }
    PropertyEditor *properties() const { return m_properties; }
    QListWidget *bandList() const { return m_bands; }
    QTreeWidget *dataTree() const { return m_data; }
    bool hasSaved() const { return m_saved; }

public Q_SLOTS:
    bool save();
    void newTemplate();
    void preview();
    void addBand(BandKind kind);
    void removeBand();
    void moveBand(int step);
    void reject() override; // closing asks about unsaved changes

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool confirmDiscard();
    void refreshBands();
    void refreshTitle();
    QWidget *buildLeftPanel();
    void buildToolBar(class QToolBar *bar);

    Report &m_report;
    DesignDocument *m_doc;
    DesignCanvas *m_canvas;
    PropertyEditor *m_properties;
    QListWidget *m_bands = nullptr;
    QTreeWidget *m_data = nullptr;
    QList<QAction *> m_toolActions;
    bool m_saved = false;
};
