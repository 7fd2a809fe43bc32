// libFuzzer: a report template file, loaded and laid out without data.
#include "platform/report/reportengine.h"
#include "platform/report/templatefile.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_template";
    static char *argv[] = {name, nullptr};
    // One GUI application, offscreen, is created for the whole process on the first input.
    static QGuiApplication *app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
    (void)app;
    ReportTemplate t;
    QString error;
    // Inputs the parser rejects stop here; only templates it accepts reach the engine.
    if (!TemplateFile::fromXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &t, &error))
        return 0;
    ReportDataSources sources;
    PreparedReport pages;
    // The engine lays the template out with empty data sources, and its result is ignored.
    ReportEngine(t, sources).build(&pages, &error);
    return 0;
}
