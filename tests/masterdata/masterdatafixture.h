#pragma once
// A program folder in a temporary directory with a fresh database (schema,
// first rows and a few master records), the real main window and data module
// over it, and a scripted prompter that answers every question.

#include "app/frmmain.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "masterdata/masterdatawindows.h"
#include "platform/dataset/updateerror.h"
#include "platform/db/sqliteengine.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../common/skippingupdateerrors.h"

class MasterDataFixture {
public:
    explicit MasterDataFixture(const char *extraRows = nullptr)
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Set/Default"));
        root.mkpath(QStringLiteral("Data"));
        database = root.filePath(QStringLiteral("Data/DomoraData.mdb"));
        SchemaScript::createDatabase(database);
        if (extraRows)
            sql(QString::fromUtf8(extraRows));
        // A locked database answers within a second.
        ProfileFile::writeValue(root.filePath(QStringLiteral("Connect.ini")), QStringLiteral("OLEDB"),
                                QStringLiteral("TimeOut_Text"), QStringLiteral("1"));
        prompter = std::make_unique<ScriptedPrompter>();
        main = std::make_unique<TFormMain>(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
        xdm = std::make_unique<TXDM>(main->context().SettingsPath, main->context().DefaultDataSource);
        main->setDataModule(xdm.get());
        xdm->datasets().setUpdateErrorHandler(&updateErrors);
        main->resize(1000, 700);
        main->show();
        registerMasterDataWindows();
    }

    ~MasterDataFixture()
    {
        main.reset();
        xdm.reset();
    }

    // Opens a window of the class as the main window's command does.
    template <class Window>
    Window *open(const char *command)
    {
        main->openDocumentWindow(QLatin1String(command));
        return qobject_cast<Window *>(main->registry().windowOfCommand(QLatin1String(command)));
    }

    // A second connection, as another program on the same file.
    std::unique_ptr<SqliteEngine> otherConnection()
    {
        auto db = std::make_unique<SqliteEngine>();
        ConnectionValues v;
        v.provider = QStringLiteral("SQLite");
        v.dataSource = database;
        v.timeoutSeconds = 1;
        db->open(v);
        return db;
    }

    void sql(const QString &statements) { otherConnection()->executeNative(statements); }

    // The values of one column of a query, joined with "|"; nulls as "∅".
    QString column(const QString &query)
    {
        auto db = otherConnection();
        const ResultSet rs = db->query(query);
        QStringList out;
        for (const auto &row : rs.rows)
            out << (row.at(0).isValid() ? row.at(0).toString() : QStringLiteral("∅"));
        return out.join(QLatin1Char('|'));
    }

    static bool isOpen(QWidget *window) { return window && window->isVisible(); }

    // Closes the window's frame as the user would.
    static void close(QWidget *window)
    {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        else
            window->close();
    }

    SkippingUpdateErrors updateErrors;
    QTemporaryDir dir;
    QString database;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TXDM> xdm;
};
