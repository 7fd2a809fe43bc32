/*
 * Keeps the report template being designed, together with its undo history. Each edit method
 * copies the current template, changes the copy and hands it to apply(), which pushes a
 * TemplateChange holding the template before and after the edit. Pushing runs redo() at once, so
 * set() installs the new template and emits changed(). Undo and redo also go through set(), while
 * reset() swaps in a new template and discards the history.
 */
#include "platform/report/designer/designdocument.h"

#include <QUndoCommand>

// One change as the template before and after it: templates are small, and a
// snapshot can never drift from what was really done.
class TemplateChange : public QUndoCommand {
public:
    TemplateChange(DesignDocument *doc, const ReportTemplate &before, const ReportTemplate &after, const QString &text)
        : QUndoCommand(text)
        , m_doc(doc)
        , m_before(before)
        , m_after(after)
    {
    }

    // Both directions go through set(), so listeners get changed() whichever way the history
    // moves.
    void undo() override { m_doc->set(m_before); }
    void redo() override { m_doc->set(m_after); }

private:
    DesignDocument *m_doc;
    ReportTemplate m_before, m_after;
};

DesignDocument::DesignDocument(const ReportTemplate &tmpl, QObject *parent)
    : QObject(parent)
    , m_template(tmpl)
{
}

void DesignDocument::set(const ReportTemplate &t)
{
    m_template = t;
    Q_EMIT changed();
}

void DesignDocument::apply(const ReportTemplate &changed, const QString &text)
{
    // An edit that leaves the template equal to the current one is dropped, so no empty step is
    // added to the history and the clean state is kept.
    if (changed == m_template)
        return;
    // QUndoStack::push calls redo() on the command, so this push is what installs the new
    // template. The stack owns the command from here on.
    m_undo.push(new TemplateChange(this, m_template, changed, text));
}

void DesignDocument::reset(const ReportTemplate &tmpl)
{
    // The history is cleared first, so no old snapshot can later be undone onto the new template.
    m_undo.clear();
    set(tmpl);
}

void DesignDocument::setObject(int band, int object, const ReportObject &o, const QString &text)
{
    ReportTemplate t = m_template;
    t.bands[band].objects[object] = o;
    apply(t, text);
}

void DesignDocument::setBand(int band, const ReportBand &b, const QString &text)
{
    ReportTemplate t = m_template;
    t.bands[band] = b;
    apply(t, text);
}

int DesignDocument::addObject(int band, const ReportObject &o)
{
    ReportTemplate t = m_template;
    t.bands[band].objects.append(o);
    apply(t, QStringLiteral("Νέο αντικείμενο"));
    // The index is read after apply() from the installed template. The copy has one more object
    // than the current template, so apply() never drops this edit and the new object is always the
    // last one. Example: a band with 3 objects returns 3.
    return int(m_template.bands.at(band).objects.size()) - 1;
}

void DesignDocument::removeObject(int band, int object)
{
    ReportTemplate t = m_template;
    t.bands[band].objects.removeAt(object);
    apply(t, QStringLiteral("Διαγραφή αντικειμένου"));
}

int DesignDocument::addBand(BandKind kind)
{
    ReportTemplate t = m_template;
    ReportBand b;
    b.kind = kind;
    b.name = freeName(bandKindName(kind));
    b.height = isDataBand(kind) ? 6 : 10;
    // A new band goes where the engine expects its kind: after the last band
    // of the same or an earlier kind.
    int at = 0;
    // Example: bands whose kinds have integer values 0, 2, 2, 5 and a new band of kind 2 give at =
    // 3, just after the last kind-2 band. With no bands at all, at stays 0.
    for (int i = 0; i < t.bands.size(); ++i)
        if (int(t.bands.at(i).kind) <= int(kind))
            at = i + 1;
    t.bands.insert(at, b);
    apply(t, QStringLiteral("Νέα ζώνη"));
    return at;
}

void DesignDocument::removeBand(int band)
{
    ReportTemplate t = m_template;
    t.bands.removeAt(band);
    apply(t, QStringLiteral("Διαγραφή ζώνης"));
}

void DesignDocument::moveBand(int from, int to)
{
    // Only to is range-checked here; from must already be a valid index.
    if (from == to || to < 0 || to >= m_template.bands.size())
        return;
    ReportTemplate t = m_template;
    t.bands.move(from, to);
    apply(t, QStringLiteral("Μετακίνηση ζώνης"));
}

QString DesignDocument::freeName(const QString &prefix) const
{
    QStringList used;
    for (const ReportBand &b : m_template.bands) {
        used.append(b.name);
        for (const ReportObject &o : b.objects)
            used.append(o.name);
    }
    // Names are compared ignoring case. Example: with "Text1" and "text2" in use, prefix "Text"
    // yields "Text3".
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!used.contains(name, Qt::CaseInsensitive))
            return name;
    }
}
