// The master data windows over the demo firm: tables and groups, the three
// address books (list and form), the materials catalogue and the company.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "masterdata/addressbookwindow.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/uformcompany.h"
#include "masterdata/uformmaterials.h"
#include "platform/grid/gridtableview.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>

namespace {

// The demo firm's database, made by domora-dbinit beside this program.
bool makeDemoDatabase(const QString &programFolder)
{
    const QString database = QDir(programFolder).filePath(QStringLiteral("Data/DomoraData.mdb"));
    if (QFile::exists(database))
        return true;
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    const int code = QProcess::execute(tool, {database, QStringLiteral("--demo")});
    if (code != 0)
        QTextStream(stderr) << "domora-dbinit failed (" << code << ")\n";
    return code == 0;
}

// Draws a 240×110 image filled with one colour, with bold white 30 pt text centred on it.
QImage drawLogo()
{
    QImage image(240, 110, QImage::Format_RGB32);
    image.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ΑΡΜΟΣ"));
    return image;
}

// Declared main first because dataModule's constructor reads main.context(). The destructor closes
// the windows and clears the pointer while both members still exist.
struct DemoProgram {
    explicit DemoProgram(const ShotContext &shot)
        : main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user")),
          dataModule(main.context().SettingsPath, main.context().DefaultDataSource)
    {
        registerMasterDataWindows();
        main.setDataModule(&dataModule);
        main.setGeometry(0, 0, 1200, 720);
        main.show();
        main.H1_StartClick();
    }
    ~DemoProgram()
    {
        closeAll();
        main.setDataModule(nullptr);
    }

    // Window is the type the qobject_cast checks against, and null comes back on a mismatch.
    // QWidget accepts any window that opened.
    template <class Window>
    Window *open(const char *command)
    {
        main.openDocumentWindow(QLatin1String(command));
        QApplication::processEvents();
        return qobject_cast<Window *>(main.registry().windowOfCommand(QLatin1String(command)));
    }

    // Closes every window and lets them be freed before the next is shown.
    void closeAll()
    {
        main.CloseAllDocumentWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFormMain main;
    TXDM dataModule;
};

} // namespace

DOMORA_SHOT(masterdata)
{
    if (!makeDemoDatabase(shot.programFolder))
        return;
    DemoProgram program(shot);

    // Only the main window is grabbed, with the opened window inside it.
    program.open<QWidget>("ePinakes");
    shot.save(&program.main, QStringLiteral("masterdata-tables"));
    program.closeAll();
    // The superuser flag is set only for the groups window and cleared right after. Every later
    // window opens as an ordinary user.
    program.main.mutableContext().IsSuperUser = true;
    program.open<QWidget>("ActionPinakes");
    shot.save(&program.main, QStringLiteral("masterdata-groups-superuser"));
    program.closeAll();
    program.main.mutableContext().IsSuperUser = false;

    const struct { const char *command; const char *file; } books[] = {
        {"ActionCustomers", "masterdata-customers"},
        {"ActionSuppliers", "masterdata-suppliers"},
        {"ActionPersonel", "masterdata-personnel"},
    };
    // For each book, the list is pictured first. Then source row 1 is made current and the form
    // page is shown for the second picture.
    for (const auto &book : books) {
        auto *window = program.open<TAddressBookWindow>(book.command);
        if (!window)
            continue;
        shot.save(&program.main, QLatin1String(book.file) + QStringLiteral("-list"));
        window->listView()->setCurrentSourceRow(1);
        window->pages()->setCurrentIndex(TAddressBookWindow::FormPage);
        shot.save(&program.main, QLatin1String(book.file) + QStringLiteral("-form"));
        program.closeAll();
    }

    if (auto *materials = program.open<TFormMaterials>("ActionMaterials")) {
        // The first group is made current and GroupClick is called directly, so the catalogue
        // shows that group's materials before the grab.
        materials->groupsView()->setCurrentSourceRow(0);
        materials->GroupClick();
        shot.save(&program.main, QStringLiteral("masterdata-materials"));
        program.closeAll();
    }

    if (auto *company = program.open<TFormCompany>("ActionCompany")) {
        // A logo placed from a file, dropped again after the shots.
        const QString logo = QDir(shot.programFolder).filePath(QStringLiteral("logo.png"));
        // The logo is written into the program folder and then loaded from there, as a user-picked
        // file would be.
        drawLogo().save(logo);
        company->loadLogo(logo);
        shot.save(&program.main, QStringLiteral("masterdata-company-list"));
        // Page 1 is the company card.
        company->pages()->setCurrentIndex(1);
        shot.save(&program.main, QStringLiteral("masterdata-company-card"));
        company->CancelClick();
        program.closeAll();
    }
}
