/*
 * Keeps two process-wide registries: the one current main window, and a table of window factories
 * keyed by class name. A derived host sets itself current and its destructor clears it. create
 * looks a class name up and calls its factory with the host.
 */
#include "framework/documenthost.h"
#include "framework/documentwindowclasses.h"

#include <QHash>

namespace {
DocumentHost *g_host = nullptr;

// A function-local static, so the table is built on first use, even when registrations run during
// the static initialisation of other files.
QHash<QString, DocumentWindowFactory> &factories()
{
    static QHash<QString, DocumentWindowFactory> table;
    return table;
}
} // namespace

DocumentHost::~DocumentHost()
{
    // Only the current host clears the pointer, so destroying any other host leaves the current
    // one in place.
    if (g_host == this)
        g_host = nullptr;
}

DocumentHost *DocumentHost::current() { return g_host; }
void DocumentHost::setCurrent(DocumentHost *host) { g_host = host; }

void DocumentWindowClasses::add(const QString &className, DocumentWindowFactory factory)
{
    factories().insert(className, std::move(factory));
}

void DocumentWindowClasses::remove(const QString &className) { factories().remove(className); }
bool DocumentWindowClasses::contains(const QString &className) { return factories().contains(className); }

QStringList DocumentWindowClasses::names()
{
    // Sorted because a hash gives its keys in no fixed order.
    QStringList list = factories().keys();
    list.sort();
    return list;
}

QWidget *DocumentWindowClasses::create(const QString &className, DocumentHost &host)
{
    const auto it = factories().constFind(className);
    // An unknown name gives nullptr, never a default window.
    return it == factories().constEnd() ? nullptr : (*it)(host);
}
