#pragma once
#include "platform/report/designer/designcanvas.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

class DesignDocument;
class QFormLayout;

// The properties of what the canvas has selected: an object, a band, or the
// page and the report when nothing is. Each edit is one undoable change.
class PropertyEditor : public QWidget {
    Q_OBJECT
public:
    PropertyEditor(DesignDocument *doc, DesignCanvas *canvas, QWidget *parent = nullptr);

    // The datasets and their fields, offered for bands and expressions.
    void setFields(const QMap<QString, QStringList> &fields)
    {
        m_fields = fields;
        rebuild();
    }
    // Opens the expression editor on a text object's content.
    void editText(int band, int object);

    // The editor of a property by its caption (for tests).
    QWidget *editorFor(const QString &caption) const;

private:
    using Change = std::function<void(ReportTemplate &)>;

    void rebuild();
    void commit(const QString &what, const Change &change);
    void buildObject(int band, int object);
    void buildBand(int band);
    void buildPage();

    void addText(const QString &caption, const QString &value,
                 const std::function<void(ReportTemplate &, const QString &)> &set,
                 const std::function<void()> &more = {});
    void addNumber(const QString &caption, double value, double min, double max,
                   const std::function<void(ReportTemplate &, double)> &set);
    void addCheck(const QString &caption, bool value, const std::function<void(ReportTemplate &, bool)> &set);
    void addChoice(const QString &caption, const QStringList &items, int current,
                   const std::function<void(ReportTemplate &, int)> &set);

    DesignDocument *m_doc;
    DesignCanvas *m_canvas;
    QMap<QString, QStringList> m_fields;
    QWidget *m_form = nullptr;
    QFormLayout *m_layout = nullptr;
};
