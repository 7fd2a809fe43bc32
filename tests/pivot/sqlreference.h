#pragma once
// The same rows in a real SQLite file, and SQLite's own GROUP BY as the
// reference every pivot cell and total is checked against.

#include "platform/pivot/engine/pivotengine.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

struct TestTable {
    QStringList names;
    QList<QVariantList> rows;   // row-major

    PivotSource source() const;
};

class SqlReference {
public:
    SqlReference(const QString &path, const TestTable &table);
    ~SqlReference();
    SqlReference(const SqlReference &) = delete;
    SqlReference &operator=(const SqlReference &) = delete;

    bool ok() const { return m_db != nullptr; }
    QString error() const { return m_error; }

    // Checks every visible cell, group total and grand total of the pivot of
    // `layout` against GROUP BY; returns an empty text or what differs.
    QString verify(const PivotSource &source, const PivotLayout &layout);

    // Rows of a query, each as a list of values (null = invalid QVariant).
    QList<QVariantList> query(const QString &sql, const QVariantList &binds = {});

private:
    void bind(sqlite3_stmt *stmt, int index, const QVariant &v);

    sqlite3 *m_db = nullptr;
    QString m_error;
    QStringList m_names;
};
