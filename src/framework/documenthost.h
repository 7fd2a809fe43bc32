#pragma once
// What a document window needs of the main window that holds it: the work area
// it lives in, the registry of open windows, the application context and the
// shared services (notification pop-up, company panel, settings file).

#include <QString>

struct AppContext;
class QMdiArea;
class TRPT;
class TXDM;
class QWidget;

class DocumentHost {
public:
    virtual ~DocumentHost();

    virtual QWidget *hostWidget() = 0;             // parent of message boxes and dialogs
    virtual QMdiArea *documentArea() const = 0;     // the work area of document windows
    virtual const AppContext &context() const = 0;
    // The data module whose datasets the windows bind to; nullptr before it exists.
    virtual TXDM *dataModule() const = 0;
    // The report data module (report datasets, templates, preview); nullptr
    // before it exists.
    virtual TRPT *reportModule() const { return nullptr; }

    virtual void RegisterDocumentWindow(const QString &caption, QWidget *window) = 0;
    virtual void UnregisterDocumentWindow(QWidget *window) = 0;

    // Placement: 1 centred on the active window, 2 bottom-right (always 800 ms),
    // 3 top-right, anything else the previous placement.
    virtual void ShowNotification(const QString &header, const QString &text, int durationMs,
                                  int placement) = 0;
    virtual void ShowCurrentCompany() = 0;
    // The company window makes a company current: held for the run and shown.
    virtual void setCurrentCompany(int companyId, const QString &description) = 0;
    // Writes one value into Connect.ini; false (with a message) when it cannot.
    virtual bool WriteSetting(const QString &section, const QString &key, const QString &value,
                              QString *error = nullptr) = 0;

    // The main window of the run, or nullptr before it exists.
    static DocumentHost *current();

protected:
    static void setCurrent(DocumentHost *host);
};
