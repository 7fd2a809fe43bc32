#pragma once
// What a pivot table shows after a computation: the row and column axes (the
// lines in display order and the header cells over them) and the summary of
// every cell, group total and grand total.

#include "platform/pivot/engine/pivotlayout.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct PivotAccumulator {
    double sum = 0;
    double min = 0;
    double max = 0;
    std::int64_t numbers = 0;   // numeric values seen
    std::int64_t values = 0;    // non-null values seen
    std::int64_t rows = 0;      // rows seen, null values included
};

struct PivotDataField {
    int column = -1;            // source column
    QString name;
    QString caption;
    PivotSummary summary = PivotSummary::Sum;
    QString displayFormat;
};

class PivotResult {
public:
    enum class LineKind { Value, GroupTotal, GrandTotal };

    struct Node {
        int parent = -1;        // -1 for the root (the grand total)
        int level = -1;         // -1 for the root
        int code = -1;          // index into the level field's distinct values
        std::vector<int> children;   // in display order
    };
    struct Line {
        int node = 0;
        LineKind kind = LineKind::Value;
        int dataField = -1;     // column axis: which data field this column shows
    };
    struct HeaderCell {
        int line = 0;           // first line covered
        int lineSpan = 1;
        int level = 0;          // first header level covered
        int levelSpan = 1;
        int node = 0;
        LineKind kind = LineKind::Value;
        int dataField = -1;     // a data field caption cell
        bool expandable = false;
        bool expanded = false;
        QString text;
    };
    struct Axis {
        QVector<int> fields;        // layout field index per level
        QVector<int> columns;       // source column per level
        std::vector<Node> nodes;    // nodes[0] is the root
        std::vector<Line> lines;
        QVector<HeaderCell> cells;
        int headerLevels = 0;       // levels drawn, a data field level included
    };

    Axis rows;
    Axis columns;
    QVector<PivotDataField> dataFields;
    int rowsUsed = 0;               // source rows that passed the filters

    bool isEmpty() const { return rowsUsed == 0; }

    // The summary at a row line and a column line; an invalid QVariant when
    // the cell has no rows or no value to summarise.
    QVariant value(int rowLine, int columnLine) const;
    QString text(int rowLine, int columnLine) const;
    // The summary of one node pair for one data field.
    QVariant summary(int rowNode, int columnNode, int dataField) const;

    // The value a header node stands for, and its key.
    QVariant nodeValue(const Axis &axis, int node) const;
    QString nodeKey(const Axis &axis, int node) const;
    // The field of a node's level (layout index), -1 for the root.
    int nodeField(const Axis &axis, int node) const;

private:
    friend class PivotEngine;
    const PivotAccumulator *accumulators(int rowNode, int columnNode) const;

    QVector<QVector<QVariant>> m_rowValues, m_columnValues;   // shared copies of the axis columns' values
    std::vector<PivotAccumulator> m_acc;              // dataFields.size() per cell
    std::vector<int> m_denseCells;                    // rowNode * columnNodes + columnNode -> block
    std::unordered_map<std::uint64_t, int> m_sparseCells;
    bool m_dense = true;
    int m_columnNodeCount = 1;
};
