#pragma once
#include "platform/report/reporttemplate.h"

#include <QObject>
#include <QUndoStack>

// What the designer edits: a template and its undo history. Every change,
// however small, goes through apply(), so that each one can be undone.
class DesignDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(const ReportTemplate &tmpl, QObject *parent = nullptr);
    // The history's last signals, sent while it is destroyed, reach no one.
    ~DesignDocument() override { m_undo.blockSignals(true); }

    const ReportTemplate &reportTemplate() const { return m_template; }
    QUndoStack *undoStack() { return &m_undo; }
    bool isModified() const { return !m_undo.isClean(); }
    void setSaved() { m_undo.setClean(); }

    // Replaces the template with changed, as one undoable step named text.
    void apply(const ReportTemplate &changed, const QString &text);
    // Starts over on another template, forgetting the history.
    void reset(const ReportTemplate &tmpl);

    // Shorthands for the usual edits.
    void setObject(int band, int object, const ReportObject &o, const QString &text);
    void setBand(int band, const ReportBand &b, const QString &text);
    int addObject(int band, const ReportObject &o); // returns its index
    void removeObject(int band, int object);
    int addBand(BandKind kind); // returns its index
    void removeBand(int band);
    void moveBand(int from, int to);

    // A name not yet used in the template: prefix followed by the first free number.
    QString freeName(const QString &prefix) const;

Q_SIGNALS:
    void changed();

private:
    friend class TemplateChange;
    void set(const ReportTemplate &t);

    ReportTemplate m_template;
    QUndoStack m_undo;
};
