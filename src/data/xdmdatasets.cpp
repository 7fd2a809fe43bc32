/*
 * Builds the data module's datasets from the catalogue and wires their events. A first pass
 * creates each dataset, either a direct query or a cached one, as a child of this object and
 * indexes it by name. A second pass gives each its statement, fields and handlers, because lookup
 * fields resolve other datasets by name. The handlers capture this and read m_settings and
 * m_services only when they run, so later calls to setSettings, setNotifier or
 * setUpdateErrorHandler reach datasets that are already built. The FooDataSet dataset is reused by
 * nextYearCounter to read a year's counter and then write it back.
 */
#include "data/xdmdatasets.h"

#include "data/calculatedfields.h"
#include "data/displayformats.h"
#include "data/fieldrow.h"
#include "platform/format/clock.h"

namespace {

// The row whose calculated fields are being set.
class RecordRow : public FieldRow {
public:
    // Holds the record by reference, so it lives only inside the calc-fields handler that wraps
    // the record it was given.
    explicit RecordRow(Record &record) : m_record(record) {}
    QVariant value(const QString &field) const override { return m_record.value(field); }
    void setValue(const QString &field, const QVariant &value) override { m_record.setValue(field, value); }

private:
    Record &m_record;
};

// The record being inserted or edited in a cached dataset.
class CurrentRecord : public FieldRow {
public:
    // Reads and writes go to whichever record the dataset currently has, whether it is being
    // inserted or edited.
    explicit CurrentRecord(CachedDataset &dataset) : m_dataset(dataset) {}
    QVariant value(const QString &field) const override { return m_dataset.value(field); }
    void setValue(const QString &field, const QVariant &value) override { m_dataset.setValue(field, value); }

private:
    CachedDataset &m_dataset;
};

} // namespace

// Body of the after-save notice; the header adds the dataset's name.
const QString XdmDatasets::NotificationText = QStringLiteral(" Οι αλλαγές αποθηκεύθηκαν... ");

XdmDatasets::XdmDatasets(Engine *engine, const XdmSettings &settings, const Services &services, QObject *parent)
    : QObject(parent), m_engine(engine), m_settings(settings), m_services(services)
{
    // Without an injected clock, the object owns a system clock, and m_systemClock keeps alive the
    // clock that m_services.clock points to.
    if (!m_services.clock) {
        m_systemClock = std::make_unique<SystemClock>();
        m_services.clock = m_systemClock.get();
    }
    build();
}

XdmDatasets::~XdmDatasets()
{
    // Lookups hold pointers to other datasets: close all before any goes. The
    // program is ending and its main window has asked about every change.
    for (Dataset *d : m_datasets)
        d->close(PendingChanges::Discard);
}

void XdmDatasets::build()
{
    using XdmCatalogue::DatasetKind;
    const QList<XdmCatalogue::DatasetDefinition> &catalogue = XdmCatalogue::datasets();
    for (const XdmCatalogue::DatasetDefinition &definition : catalogue) {
        // Direct entries become DirectQuery objects and every other kind becomes a CachedDataset,
        // each parented to this object so that Qt deletes it with this object.
        Dataset *d = definition.kind == DatasetKind::Direct ? static_cast<Dataset *>(new DirectQuery(definition.name, this))
                                                           : new CachedDataset(definition.name, this);
        d->setEngine(m_engine);
        m_datasets << d;
        // A repeated name would replace the earlier entry in the hash while both stay in the list.
        m_byName.insert(definition.name, d);
    }
    // Fields second: lookup fields point at datasets built above.
    for (const XdmCatalogue::DatasetDefinition &definition : catalogue)
        configure(*m_byName.value(definition.name), definition);
}

// Each declared field is copied into a plain Field, dropping lookupDataset. A lookup's source
// becomes the dataset of that name, or nullptr if no dataset has that name.
QList<Field> XdmDatasets::fieldsOf(const XdmCatalogue::DatasetDefinition &definition) const
{
    QList<Field> fields;
    for (const XdmCatalogue::CatalogueField &declared : definition.fields) {
        Field f = declared;
        if (f.kind == FieldKind::Lookup)
            f.lookup.source = dataset(declared.lookupDataset);
        fields << f;
    }
    return fields;
}

void XdmDatasets::configure(Dataset &d, const XdmCatalogue::DatasetDefinition &definition)
{
    // An empty statement stays empty until its window sets one.
    d.setStatement(definition.statement);
    d.setFields(fieldsOf(definition));

    // The rules are copied into the handler, but the format settings are read at each open, so new
    // settings take effect from the next open.
    if (definition.formats != XdmCatalogue::DisplayFormats::None) {
        const auto rules = definition.formats;
        d.setAfterOpen([this, rules](Dataset &opened) { applyDisplayFormats(opened, rules, m_settings.formats); });
    }
    // Only datasets for which CalculatedFields has formulas get a handler, and the locale is read
    // each time fields are calculated.
    if (const CalculatedFields::Handler formulas = CalculatedFields::forDataset(definition.name)) {
        d.setOnCalcFields([this, formulas](Record &record) {
            RecordRow row(record);
            formulas(row, m_services.locale);
        });
    }

    // Everything below applies only to cached datasets; direct queries stop here.
    auto *cachedSet = qobject_cast<CachedDataset *>(&d);
    if (!cachedSet)
        return;
    // A cached dataset with no table is never saved, so it is made read-only.
    cachedSet->setReadOnly(!definition.isSaved());
    cachedSet->setUpdateErrorHandler(m_services.updateErrors);
    if (const RecordDefaults::Handler defaults = RecordDefaults::forDataset(definition.name)) {
        // A fresh context is built for every new record, so the record gets the current settings
        // and clock.
        cachedSet->setOnNewRecord([this, defaults](CachedDataset &inserted) {
            CurrentRecord row(inserted);
            defaults(row, defaultsContext());
        });
    }
    // Only DStuff derives its staff rates, and it does so before each post.
    if (definition.name == QLatin1String("DStuff")) {
        cachedSet->setBeforePost([](CachedDataset &posted) {
            CurrentRecord row(posted);
            RecordDefaults::deriveStaffRates(row);
        });
    }
    // Unsaved datasets have no save to report.
    if (definition.isSaved() && definition.notifiesAfterSave)
        cachedSet->setAfterApplyUpdates([this](CachedDataset &saved) { notifySaved(saved); });
}

void XdmDatasets::applyDisplayFormats(Dataset &dataset, XdmCatalogue::DisplayFormats rules,
                                      const DisplayFormatSettings &formats)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field &f = dataset.field(i);
        // The pattern depends on each field's type and name, the rules and the format settings.
        dataset.setDisplayFormat(i, DisplayFormatRules::patternFor(f.type, f.name, rules, formats));
    }
}

void XdmDatasets::notifySaved(const Dataset &dataset)
{
    // Saves stay silent when the setting is off or when no notifier has been set yet.
    if (!m_settings.showMessageAfterPost || !m_services.notify)
        return;
    // Placement 2: the bottom right of the screen, for 800 ms.
    m_services.notify(QStringLiteral("Ενημέρωση ") + dataset.name(), NotificationText, 800, 2);
}

RecordDefaults::DefaultsContext XdmDatasets::defaultsContext()
{
    RecordDefaults::DefaultsContext context;
    context.clock = m_services.clock;
    context.settings = m_settings;
    context.locale = m_services.locale;
    // Both callbacks capture this, so the context must not outlive this object.
    context.nextYearCounter = [this](RecordDefaults::YearCounter counter) { return nextYearCounter(counter); };
    context.currentMaterialGroup = [this]() -> QVariant {
        const Dataset *groups = dataset(QStringLiteral("MatGroups"));
        // Gives a null QVariant when MatGroups is missing or closed, or when it has no current
        // row.
        if (!groups || !groups->isOpen() || groups->currentRow() < 0)
            return {};
        return groups->value(QStringLiteral("matGroupID"));
    };
    return context;
}

void XdmDatasets::setEngine(Engine *engine)
{
    m_engine = engine;
    for (Dataset *d : m_datasets)
        d->setEngine(engine);
}

void XdmDatasets::setUpdateErrorHandler(UpdateErrorHandler *handler)
{
    // Also stored in m_services so that datasets configured later, such as the report totals, get
    // the same handler.
    m_services.updateErrors = handler;
    for (CachedDataset *d : cachedDatasets())
        d->setUpdateErrorHandler(handler);
}

Dataset *XdmDatasets::dataset(const QString &name) const
{
    return m_byName.value(name);
}

CachedDataset *XdmDatasets::cached(const QString &name) const
{
    return qobject_cast<CachedDataset *>(dataset(name));
}

DirectQuery *XdmDatasets::query(const QString &name) const
{
    return qobject_cast<DirectQuery *>(dataset(name));
}

QList<CachedDataset *> XdmDatasets::cachedDatasets() const
{
    QList<CachedDataset *> list;
    for (Dataset *d : m_datasets) {
        if (auto *c = qobject_cast<CachedDataset *>(d))
            list << c;
    }
    return list;
}

QStringList XdmDatasets::closeCachedDatasets(PendingChanges pending)
{
    QStringList kept;
    for (CachedDataset *d : cachedDatasets()) {
        // A false result from close means its changes were kept and it stayed open.
        if (!d->close(pending))
            kept << d->name();
    }
    return kept;
}

QList<CachedDataset *> XdmDatasets::datasetsWithPendingChanges() const
{
    QList<CachedDataset *> list;
    for (CachedDataset *d : cachedDatasets()) {
        // A closed dataset counts as having no changes, even if its count is non-zero.
        if (d->isOpen() && d->pendingChangeCount() > 0)
            list << d;
    }
    return list;
}

int XdmDatasets::nextYearCounter(RecordDefaults::YearCounter counter)
{
    const QString year = QString::number(m_services.clock->now().date().year());
    // Projects reads PRGCOUNT; any other counter reads CUSCOUNT.
    const QString column = counter == RecordDefaults::YearCounter::Projects ? QStringLiteral("PRGCOUNT")
                                                                             : QStringLiteral("CUSCOUNT");
    // Assumes FooDataSet exists and is cached. Its previous statement is replaced, so it is closed
    // before being pointed at the select.
    CachedDataset &foo = *fooDataSet();
    foo.close();
    foo.setStatement(QStringLiteral("SELECT PRGCOUNT, CUSCOUNT FROM TAB_YEARS WHERE YID = ") + year);
    foo.open();
    // No row for the year, or no number yet, counts as 0.
    int next = 1;
    if (!foo.isEmpty()) {
        foo.first();
        next = foo.value(column).toInt() + 1;
    }
    foo.close();
    foo.setStatement(QStringLiteral("UPDATE TAB_YEARS SET ") + column + QLatin1Char('=') + QString::number(next)
                     + QStringLiteral(" WHERE (((YID)= ") + year + QStringLiteral("))"));
    // The second statement is executed rather than opened, because it returns no rows.
    foo.execute();
    return next;
}

CachedDataset::SaveResult XdmDatasets::saveChanges(CachedDataset *dataset, CachedDataset::SaveMode mode)
{
    // With no dataset, the result is a default-constructed SaveResult.
    return dataset ? dataset->saveChanges(mode) : CachedDataset::SaveResult();
}

void XdmDatasets::cancelChanges(CachedDataset *dataset)
{
    if (dataset)
        dataset->cancelChanges();
}

int XdmDatasets::pendingChangeCount(CachedDataset *dataset)
{
    // A null dataset counts as having no changes.
    return dataset ? dataset->pendingChangeCount() : 0;
}
