#pragma once
// The document window classes the program knows, by class name. The main
// window's open commands name a class; a command stays disabled until a factory
// for its class is added here, so no placeholder window is ever shown.
//
//     registerDocumentWindowClass<TFormCustomers>(QStringLiteral("TFormCustomers"));

#include <QString>
#include <QStringList>

#include <functional>

class DocumentHost;
class QWidget;

using DocumentWindowFactory = std::function<QWidget *(DocumentHost &host)>;

class DocumentWindowClasses {
public:
    static void add(const QString &className, DocumentWindowFactory factory);
    static void remove(const QString &className);
    static bool contains(const QString &className);
    static QStringList names();
    // Creates a window of the class; nullptr when the class is unknown.
    static QWidget *create(const QString &className, DocumentHost &host);
};

// For classes derived from TFormDefaultChild: construct, run the creation
// handler (its errors are shown, the window stays), show maximised.
template <class Window>
void registerDocumentWindowClass(const QString &className)
{
    DocumentWindowClasses::add(className, [](DocumentHost &host) -> QWidget * {
        auto *window = new Window(host);
        window->createAndShow();
        return window;
    });
}
