#pragma once
// A program folder in a temporary directory with a fresh database (schema and
// first rows, optionally the demo firm, then the test's own rows), settings of
// the test's choosing, the real main window and data module over it, and a
// scripted prompter that answers every question.

#include "../../tools/domora-dbinit/demodata.h"
#include "app/frmmain.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "data/xdmdatasets.h"
#include "framework/documentwindowclasses.h"
#include "platform/dataset/updateerror.h"
#include "platform/grid/datagrid.h"
#include "platform/db/sqliteengine.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"
#include "workspace/uformmanagement.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "../common/skippingupdateerrors.h"

struct WorkspaceSetup {
    bool demo = false;
    const char *rows = nullptr;
    std::map<QString, QString> defaultValues;   // keys of the section DefaultValues
};

class WorkspaceFixture {
public:
    explicit WorkspaceFixture(const WorkspaceSetup &setup = {})
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Set/Default"));
        root.mkpath(QStringLiteral("Data"));
        database = root.filePath(QStringLiteral("Data/DomoraData.mdb"));
        SchemaScript::createDatabase(database);
        if (setup.demo)
            DemoData::fillDemoFirm(*otherConnection());
        if (setup.rows)
            sql(QString::fromUtf8(setup.rows));
        const QString ini = root.filePath(QStringLiteral("Connect.ini"));
        ProfileFile::writeValue(ini, QStringLiteral("OLEDB"), QStringLiteral("TimeOut_Text"), QStringLiteral("1"));
        // Saves are silent, so that the questions are the only messages.
        ProfileFile::writeValue(ini, QStringLiteral("OnStart"), QStringLiteral("ShowMessageAfterPost_Checked"),
                                QStringLiteral("0"));
        for (const auto &[key, value] : setup.defaultValues)
            ProfileFile::writeValue(ini, QStringLiteral("DefaultValues"), key, value);
        prompter = std::make_unique<ScriptedPrompter>();
        main = std::make_unique<TFormMain>(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
        xdm = std::make_unique<TXDM>(main->context().SettingsPath, main->context().DefaultDataSource);
        main->setDataModule(xdm.get());
        xdm->datasets().setUpdateErrorHandler(&updateErrors);
        main->resize(1200, 800);
        main->show();
        registerWorkspaceWindows();
        main->openDocumentWindow(QStringLiteral("ActionProjectManagement"));
        window = qobject_cast<TFormManagement *>(main->registry().windowOfCommand(QStringLiteral("ActionProjectManagement")));
    }

    ~WorkspaceFixture()
    {
        main.reset();
        xdm.reset();
    }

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

    // The values of a query's first column joined with "|"; nulls as "∅".
    QString column(const QString &query)
    {
        const ResultSet rs = otherConnection()->query(query);
        QStringList out;
        for (const auto &row : rs.rows)
            out << (row.at(0).isValid() ? row.at(0).toString() : QStringLiteral("∅"));
        return out.join(QLatin1Char('|'));
    }

    CachedDataset *set(const char *name) const { return xdm->datasets().cached(QLatin1String(name)); }

    // The values of one field of a dataset's rows, joined with "|"; nulls as "∅".
    QString values(const char *dataset, const char *field) const
    {
        CachedDataset *d = set(dataset);
        QStringList out;
        for (int r = 0; d->isOpen() && r < d->rowCount(); ++r) {
            const QVariant v = d->value(r, QLatin1String(field));
            out << (v.isValid() ? v.toString() : QStringLiteral("∅"));
        }
        return out.join(QLatin1Char('|'));
    }

    // Runs action on the modal dialog as soon as it shows.
    static void whenShown(const std::function<void(QDialog *)> &action)
    {
        QTimer::singleShot(0, qApp, [action] {
            QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
            action(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        });
    }

    // "Επιλογή έργου": the project dialog confirmed on a project (-1: cancelled).
    void chooseProject(int prjId)
    {
        Dataset *projects = xdm->datasets().dataset(QStringLiteral("SelectProject"));
        whenShown([projects, prjId](QDialog *dialog) {
            if (prjId < 0) {
                dialog->reject();
                return;
            }
            QVERIFY(projects->moveTo(projects->locate(QStringLiteral("prjID"), prjId)));
            dialog->accept();
        });
        window->SelectProjectButton->trigger();
    }

    void showTab(TFormManagement::Tab tab, int level = 0)
    {
        if (DataGrid *g = window->grid(tab))
            g->setActiveLevel(level);
        window->Pg->setCurrentIndex(tab);
    }

    // Clicks the branch of the open project's structure.
    void clickBranch(int ctgId)
    {
        CachedDataset *structure = set("SelProjectCtg");
        QVERIFY(structure->moveTo(structure->locate(QStringLiteral("CTGID"), ctgId)));
        window->Ctg_DBTreeClick();
    }

    // Changes one value of a dataset's row and posts it into the cache.
    void edit(const char *dataset, int row, const char *field, const QVariant &value)
    {
        CachedDataset *d = set(dataset);
        QVERIFY(d->moveTo(row));
        d->setValue(QLatin1String(field), value);
        d->post();
    }

    SkippingUpdateErrors updateErrors;
    QTemporaryDir dir;
    QString database;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TXDM> xdm;
    TFormManagement *window = nullptr;
};
