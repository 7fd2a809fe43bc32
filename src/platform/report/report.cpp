/*
 * Loads a report's template from its file, builds pages with ReportEngine over the registered data
 * sources, and shows them in a preview. Failures are shown through ReportUi as messages, and the
 * bool result tells the caller. The prepared pages change only after a successful build, and a
 * pane set up by showIn rebuilds through this same object when its page setup changes.
 */
#include "platform/report/report.h"

#include "platform/report/reportengine.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportui.h"
#include "platform/report/templatefile.h"

#include <QFileInfo>

QString Report::notFoundMessage(const QString &path)
{
    // The first letter after the blank is a Latin capital H, as the firm's message has always had it.
    return QStringLiteral(" H φόρμα εκτύπωσης :") + path + QStringLiteral("\r\n")
        + QStringLiteral("ΔΕΝ ΒΡΕΘΗΚΕ - Η ΔΙΑΔΙΚΑΣΙΑ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΟΛΟΚΛΗΡΩΘΕΙ !!!");
}

bool Report::templateExists(const QString &path, QWidget *parent)
{
    // isFile is false both for a missing path and for a folder.
    if (QFileInfo(path).isFile())
        return true;
    ReportUi::current().message(parent, QString(), notFoundMessage(path));
    return false;
}

bool Report::loadFromFile(const QString &path, QWidget *parent)
{
    ReportTemplate t;
    QString error;
    // The path is recorded before loading, so after a failure fileName still names the file that
    // was tried.
    m_fileName = path;
    if (!TemplateFile::load(path, &t, &error)) {
        m_template = ReportTemplate();
        m_template.bands.clear();
        ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
        return false;
    }
    m_template = t;
    return true;
}

bool Report::prepare(QString *error)
{
    PreparedReport pages;
    ReportEngine engine(m_template, m_sources, QFileInfo(m_fileName).absolutePath());
    if (!engine.build(&pages, error))
        return false;
    // Only a successful build replaces the pages, so after a failure the previous pages stay.
    m_prepared = pages;
    return true;
}

bool Report::prepare(QWidget *parent)
{
    QString error;
    if (prepare(&error))
        return true;
    ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
    return false;
}

void Report::showPreview(QWidget *parent)
{
    ReportPreviewWindow window(parent);
    window.setWindowTitle(name());
    showIn(window.preview());
    window.exec();
}

void Report::showIn(ReportPreview *pane)
{
    pane->setReport(m_prepared);
    // The new page settings are written into the template before the build, so they stay even when
    // the build fails.
    pane->setRebuild([this](const ReportPageSettings &page, PreparedReport *out, QString *error) {
        m_template.page = page;
        if (!prepare(error))
            return false;
        *out = m_prepared;
        return true;
    });
}
