#pragma once
// Every dataset of the data module, built from the catalogue over one database
// engine and wired to its events: display formats after opening, first values
// of new records, the staff rates before posting, calculated fields, lookups,
// the update-error handler and the notification after a save.
//
// The data module owns one of these for the whole run. Windows reach the
// datasets by name; the operations below are the module's own (saving,
// discarding and counting changes, the year counters).

#include "data/recorddefaults.h"
#include "data/xdmcatalogue.h"
#include "data/xdmsettings.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/format/clock.h"

#include <QHash>
#include <QStringList>
#include <QLocale>
#include <QObject>

#include <functional>
#include <memory>

class Engine;
class UpdateErrorHandler;

class XdmDatasets : public QObject {
    Q_OBJECT

public:
    // A pop-up notice: header, text, how long it stays (ms), where it shows.
    using Notifier = std::function<void(const QString &header, const QString &text, int durationMs, int placement)>;

    struct Services {
        const Clock *clock = nullptr;              // nullptr: the system clock
        QLocale locale = programLocale();          // month names of the labels
        UpdateErrorHandler *updateErrors = nullptr;
        Notifier notify;                           // nullptr: saves are silent
    };

    XdmDatasets(Engine *engine, const XdmSettings &settings, const Services &services, QObject *parent = nullptr);
    ~XdmDatasets() override;

    // A new connection replaces the old one in every dataset.
    void setEngine(Engine *engine);
    // The main window's notice and the update-error dialog, once they exist.
    void setNotifier(Notifier notify) { m_services.notify = std::move(notify); }
    void setUpdateErrorHandler(UpdateErrorHandler *handler);

    // Settings read again after the settings dialog: formats apply from the
    // next open, defaults from the next new record.
    void setSettings(const XdmSettings &settings) { m_settings = settings; }
    const XdmSettings &settings() const { return m_settings; }

    Dataset *dataset(const QString &name) const;       // nullptr when there is none
    CachedDataset *cached(const QString &name) const;  // nullptr when it is not cached
    DirectQuery *query(const QString &name) const;     // nullptr when it is not direct
    CachedDataset *fooDataSet() const { return cached(QStringLiteral("FooDataSet")); }
    QList<CachedDataset *> cachedDatasets() const;

    // Closes every cached dataset (on reconnecting). Pending changes pass the
    // guard (pendingchanges.h); the names of the datasets kept open because
    // their changes were kept, empty when all closed.
    QStringList closeCachedDatasets(PendingChanges pending = PendingChanges::Ask);
    // The open cached datasets that hold changes not yet saved (edits in
    // progress are posted first).
    QList<CachedDataset *> datasetsWithPendingChanges() const;

    // The next number of this year's counter of projects or customers, stored
    // at once. A year without its row counts from 0 and stores nothing.
    int nextYearCounter(RecordDefaults::YearCounter counter);

    // Saving, discarding and counting changes; on a closed dataset (or none)
    // they do nothing and report no changes.
    CachedDataset::SaveResult saveChanges(CachedDataset *dataset,
                                          CachedDataset::SaveMode mode = CachedDataset::SaveMode::Plain);
    void cancelChanges(CachedDataset *dataset);
    int pendingChangeCount(CachedDataset *dataset);

    // The display formats of a dataset's fields, by the given rules. The data
    // module runs the standard rules after opening its datasets; the report
    // data module runs the report rules on its totals.
    static void applyDisplayFormats(Dataset &dataset, XdmCatalogue::DisplayFormats rules,
                                    const DisplayFormatSettings &formats);

    // Gives a dataset the initial statement, fields and events of its
    // catalogue entry. The data
    // module's own datasets get theirs on construction; the report data module
    // configures its totals queries (XdmCatalogue::reportTotals()) with it.
    void configure(Dataset &dataset, const XdmCatalogue::DatasetDefinition &definition);

    static const QString NotificationText;

private:
    void build();
    QList<Field> fieldsOf(const XdmCatalogue::DatasetDefinition &definition) const;
    RecordDefaults::DefaultsContext defaultsContext();
    void notifySaved(const Dataset &dataset);

    Engine *m_engine = nullptr;
    XdmSettings m_settings;
    Services m_services;
    std::unique_ptr<Clock> m_systemClock;
    QList<Dataset *> m_datasets;             // in catalogue order, owned as children
    QHash<QString, Dataset *> m_byName;
};
