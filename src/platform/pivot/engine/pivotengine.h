#pragma once
// Computes a pivot table from its rows and its layout: one pass over the rows
// updates every cell and every level of totals at once, so averages, minimums
// and maximums of totals come from the rows themselves.

#include "platform/pivot/engine/pivotlayout.h"
#include "platform/pivot/engine/pivotresult.h"
#include "platform/pivot/engine/pivotsource.h"

#include <vector>

struct PivotValueCount {
    QVariant value;
    QString key;
    QString text;
    int rows = 0;
};

class PivotEngine {
public:
    static PivotResult compute(const PivotSource &source, const PivotLayout &layout);

    // The distinct values of a column in display order, with how many rows
    // hold each (the filter pop-up's list).
    static QList<PivotValueCount> valueCounts(const PivotSource &source, int column,
                                              const QString &displayFormat, bool descending = false);

    // Ranks of a column's distinct values in display order.
    static std::vector<int> sortRanks(const PivotColumn &column, bool descending);
};
