#pragma once
#include "platform/report/reportdatasource.h"

class Dataset;

// A dataset of the data layer under the name templates know it by. It never
// opens, closes or moves the dataset: a closed one reads as empty, and with
// currentRowOnly the template sees the row that is current in the program.
// Values keep the dataset's display formats.
class DatasetReportSource : public ReportDataSource {
public:
    DatasetReportSource(const QString &name, const Dataset *dataset, bool currentRowOnly = false);

    QString name() const override { return m_name; }
    QStringList fieldNames() const override;
    int rowCount() const override;
    bool currentRowOnly() const override { return m_currentOnly; }
    int currentRow() const override;
    QVariant value(int row, const QString &field) const override;
    QString displayFormat(const QString &field) const override;

private:
    QString m_name;
    const Dataset *m_dataset;
    bool m_currentOnly;
};
