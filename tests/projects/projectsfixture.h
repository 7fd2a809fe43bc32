#pragma once
// A program folder in a temporary directory with a fresh database (schema and
// first rows) plus a small firm: three projects, one of them with a customer
// that no longer exists, a template tree, rooms and one structure with
// entries on it. The real main window and data module run over it, and a
// scripted prompter answers every question.

#include "app/frmmain.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "platform/dataset/updateerror.h"
#include "platform/db/sqliteengine.h"
#include "projects/projectswindows.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../common/skippingupdateerrors.h"

inline const char *SmallFirm = R"SQL(
INSERT INTO TAB_Years (yID, yDESCR, PRGCOUNT, CUSCOUNT) VALUES (2003, '2003', 0, 0), (1999, '1999', 0, 0);
INSERT INTO TAB_prjTYPE (ID, DESCR) VALUES (2, '20 Νέα κατασκευή'), (3, 'Επι_σκευή');
INSERT INTO TAB_Zones (zID, zDESCR) VALUES (2, 'Πειραιάς'), (3, 'Άγιος Ο''Νίκος');
INSERT INTO dataCLIENTS (clientID, clientCOD, clinetNAME, CLcategID) VALUES (2, 'Π-002', 'Παπαδόπουλος', 1);
INSERT INTO dataPROJECTS (prjID, yID, prjCODE, prjDESCR1, clientID, zID, pstaID, prjTypeID) VALUES
  (1, 2003, '03-001', 'Ανακαίνιση Μαρουσίου', 2, 2, 2, 2),
  (2, 1999, '99-001', 'Κουζίνα Πατησίων', 2, 3, 3, 3),
  (3, 2003, '03-002', 'Χωρίς πελάτη', 77, 1, 1, 1);
INSERT INTO TAB_CTG (CTGID, CTGDESCR, CTGIDPARENT) VALUES
  (10, 'Υδραυλικές', 0), (11, 'Ύδρευση', 10), (12, 'Αποχέτευση', 10), (13, 'Είδη υγιεινής', 10),
  (14, 'Μπαταρίες', 13), (20, 'Ηλεκτρολογικές', 0), (21, 'Φωτισμός', 20);
INSERT INTO TAB_ROOMS (ID, DESCRIPTION) VALUES (1, 'Σαλόνι'), (2, 'Παιδικό του O''Brien'),
  (3, 'Αίθουσα πολλαπλών χρήσεων ισογείου βόρεια πτέρυγα');
INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES
  (2, 5, 'Κουζίνα', 0), (2, 6, 'Πάγκος', 5), (2, 7, 'Ντουλάπια', 5);
)SQL";

// Answers the update-error dialog: every failed change is skipped (it stays
// pending).
class ProjectsFixture {
public:
    explicit ProjectsFixture(const char *rows = SmallFirm)
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Set/Default"));
        root.mkpath(QStringLiteral("Data"));
        root.mkpath(QStringLiteral("Rpt"));
        database = root.filePath(QStringLiteral("Data/DomoraData.mdb"));
        SchemaScript::createDatabase(database);
        if (rows)
            sql(QString::fromUtf8(rows));
        ProfileFile::writeValue(root.filePath(QStringLiteral("Connect.ini")), QStringLiteral("OLEDB"),
                                QStringLiteral("TimeOut_Text"), QStringLiteral("1"));
        prompter = std::make_unique<ScriptedPrompter>();
        main = std::make_unique<TFormMain>(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
        xdm = std::make_unique<TXDM>(main->context().SettingsPath, main->context().DefaultDataSource);
        main->setDataModule(xdm.get());
        xdm->datasets().setUpdateErrorHandler(&updateErrors);
        main->resize(1100, 750);
        main->show();
        registerProjectsWindows();
    }

    // Opens a window of the class as the main window's command does.
    template <class Window>
    Window *open(const char *command)
    {
        main->openDocumentWindow(QLatin1String(command));
        return qobject_cast<Window *>(main->registry().windowOfCommand(QLatin1String(command)));
    }

    // Closes the window's frame as the user would.
    static void close(QWidget *window)
    {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        else
            window->close();
    }

    ~ProjectsFixture()
    {
        main.reset();
        xdm.reset();
    }

    XdmDatasets &datasets() { return xdm->datasets(); }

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

    // The rows of a query as "a|b|c" lines joined with ";"; nulls as "∅".
    QString rows(const QString &query)
    {
        const ResultSet rs = otherConnection()->query(query);
        QStringList out;
        for (const auto &row : rs.rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << (v.isValid() ? v.toString() : QStringLiteral("∅"));
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    SkippingUpdateErrors updateErrors;
    QTemporaryDir dir;
    QString database;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TXDM> xdm;
};
