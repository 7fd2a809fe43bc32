// domora-screenshots [--out FOLDER] [SHOT...]: runs the registered shots (all of
// them when none is named) on the current platform, normally "offscreen".

#include "tools/domora-screenshots/shots.h"

#include "framework/appcontext.h"
#include "platform/widgets/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

namespace {
// A function-local static is created on first use. Registrars that run during static
// initialisation in other files therefore always find the table ready, whatever order the files
// are initialised in.
QMap<QString, ShotFunction> &shots()
{
    static QMap<QString, ShotFunction> table;
    return table;
}
} // namespace

ShotRegistrar::ShotRegistrar(const char *name, ShotFunction function)
{
    // A second registration under the same name replaces the first. QMap keeps the names sorted,
    // so shots are listed and run in alphabetical order.
    shots().insert(QString::fromLatin1(name), function);
}

bool ShotContext::save(QWidget *widget, const QString &fileName) const
{
    QApplication::processEvents();
    const QString path = QDir(outputFolder).filePath(fileName + QStringLiteral(".png"));
    // grab renders the widget into a pixmap, and the .png suffix chooses the file format.
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "saved " : "FAILED ") << path << '\n';
    return ok;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(DOMORA_VERSION));
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));

    // PNG files go to the current folder unless --out names another.
    QString output = QDir::currentPath();
    QStringList wanted;
    const QStringList args = QApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        // A trailing --out with no folder after it is taken as a shot name.
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size())
            output = args.at(++i);
        else if (args.at(i) == QLatin1String("--list")) {
            // --list prints the registered names and exits with 0 without running any shot.
            for (const QString &name : shots().keys())
                std::printf("%s\n", qPrintable(name));
            return 0;
        } else
            wanted << args.at(i);
    }
    QDir().mkpath(output);

    int failures = 0;
    for (auto it = shots().cbegin(); it != shots().cend(); ++it) {
        // Named shots that are not registered are passed over without any message.
        if (!wanted.isEmpty() && !wanted.contains(it.key()))
            continue;
        // Each shot gets a new temporary program folder, which is removed when folder goes out of
        // scope at the end of the iteration.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/domora-XXXXXX"));
        QDir(folder.path()).mkpath(QStringLiteral("Set/Default"));
        ShotContext context{folder.path(), output};
        ScriptedPrompter prompter; // no message box may wait for a user
        it.value()(context);
        // Only the first message a shot raised is printed.
        if (!prompter.messages.isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(it.key()), qPrintable(prompter.messages.first().text));
        QApplication::processEvents();
    }
    return failures;
}
