/*
 * Builds a pivot table from a source of coded columns, where each row holds an index into its
 * column's distinct values, and answers cell and header queries on the result. compute resolves
 * the layout's fields to source columns, marks the rows passing all filters, and builds a sorted
 * node tree per axis. In one pass over the rows it then adds each row's values into the
 * accumulators of every pair of row and column ancestors, so group and grand totals come from the
 * same pass. AxisLayouter turns each tree into display lines and header cells, and PivotResult
 * maps a pair of lines back to an accumulator block.
 */
#include "platform/pivot/engine/pivotengine.h"

#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/engine/pivotvalue.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

using Axis = PivotResult::Axis;
using Node = PivotResult::Node;
using LineKind = PivotResult::LineKind;

// Tables of up to this many slots are plain arrays; larger ones are hashed.
constexpr std::uint64_t DenseLimit = std::uint64_t(1) << 22;

QString formatOf(const PivotFieldLayout &field, const PivotColumn &column)
{
    // A format set on the layout field overrides the column's own.
    return field.displayFormat.isEmpty() ? column.displayFormat : field.displayFormat;
}

// Gives every kept row its leaf node on the axis, creating the nodes level by
// level: a node is found by its parent and its value's index.
void buildNodes(const PivotSource &source, const std::vector<char> &keep, Axis &axis,
                std::vector<int> &leaf)
{
    // Node 0 is the root, the parent of all first-level nodes; every row starts there, and rows
    // that are filtered out stay there.
    axis.nodes.assign(1, Node());
    leaf.assign(source.rowCount(), 0);
    int previousStart = 0, previousCount = 1;
    for (int level = 0; level < axis.columns.size(); ++level) {
        const PivotColumn &column = source.column(axis.columns.at(level));
        // Kept at least 1 so the key stride is never zero.
        const std::uint64_t distinct = std::max<std::uint64_t>(1, column.values.size());
        // The previous level's nodes are contiguous from previousStart, so (leaf - previousStart)
        // * distinct + code numbers every pair of parent and value without gaps. Example: 3
        // level-0 nodes at 1..3 and 4 values give space 12; a row under node 2 with code 1 uses
        // slot (2 - 1) * 4 + 1 = 5.
        const std::uint64_t space = std::uint64_t(previousCount) * distinct;
        const int levelStart = int(axis.nodes.size());
        // The node is created by the first row that reaches an empty slot, so within a level nodes
        // are numbered in order of first appearance; the parent is read from leaf[row] before it
        // is overwritten.
        auto place = [&](int row, int &slot) {
            if (slot < 0) {
                slot = int(axis.nodes.size());
                Node node;
                node.parent = leaf[row];
                node.level = level;
                node.code = column.codes[row];
                axis.nodes.push_back(node);
            }
            leaf[row] = slot;
        };
        // Up to DenseLimit slots a vector indexed by the key is used; beyond that a hash stores
        // only the keys that occur.
        if (space <= DenseLimit) {
            std::vector<int> table(space, -1);
            for (int row = 0; row < source.rowCount(); ++row)
                if (keep[row])
                    place(row, table[std::uint64_t(leaf[row] - previousStart) * distinct + column.codes[row]]);
        } else {
            std::unordered_map<std::uint64_t, int> table;
            for (int row = 0; row < source.rowCount(); ++row)
                if (keep[row]) {
                    auto [it, fresh] = table.try_emplace(
                        std::uint64_t(leaf[row] - previousStart) * distinct + column.codes[row], -1);
                    place(row, it->second);
                }
        }
        previousStart = levelStart;
        previousCount = int(axis.nodes.size()) - levelStart;
    }
}

void orderChildren(const PivotSource &source, const PivotLayout &layout, Axis &axis)
{
    // Children lists are filled from the parent links, starting at 1 because the root has no
    // parent.
    for (std::size_t i = 1; i < axis.nodes.size(); ++i)
        axis.nodes[axis.nodes[i].parent].children.push_back(int(i));
    QVector<std::vector<int>> ranks;
    for (int level = 0; level < axis.columns.size(); ++level)
        ranks.append(PivotEngine::sortRanks(source.column(axis.columns.at(level)),
                                            layout.fields.at(axis.fields.at(level)).descending));
    for (Node &node : axis.nodes) {
        if (node.children.empty())
            continue;
        // Children sit one level below their parent, hence ranks at level + 1, which for the root
        // is level 0. Sorting by rank puts siblings in value order instead of order of first
        // appearance.
        const std::vector<int> &rank = ranks.at(node.level + 1);
        std::sort(node.children.begin(), node.children.end(), [&](int a, int b) {
            return rank[axis.nodes[a].code] < rank[axis.nodes[b].code];
        });
    }
}

// Lays the axis out in display order: values, group totals after their
// groups, the grand total last; a collapsed group is one line.
class AxisLayouter {
public:
    AxisLayouter(const PivotSource &source, const PivotLayout &layout, const PivotResult &result,
                 Axis &axis, bool columnAxis, bool groupTotals, bool grandTotal)
        : m_source(source), m_layout(layout), m_result(result), m_axis(axis),
          m_levels(int(axis.columns.size())), m_groupTotals(groupTotals), m_grandTotal(grandTotal)
    {
        const int dataCount = int(result.dataFields.size());
        // Only the column axis splits by data field, and only with two or more: then each node
        // gets one line per data field and the header gains a level of data captions.
        m_dataLevel = columnAxis && dataCount > 1;
        m_repeat = m_dataLevel ? dataCount : 1;
        m_columnAxis = columnAxis;
        m_dataCount = dataCount;
    }

    void run()
    {
        m_axis.lines.clear();
        m_axis.cells.clear();
        m_axis.headerLevels = std::max(1, m_levels + (m_dataLevel ? 1 : 0));
        if (m_levels == 0) {
            // With no fields the axis is a single grand-total group; its cell shows the one data
            // field's caption on the column axis, the grand-total text otherwise, and with several
            // data fields only the data captions below appear.
            const int first = pushLines(0, LineKind::GrandTotal);
            if (!m_dataLevel) {
                const QString text = m_columnAxis && m_dataCount == 1
                    ? m_result.dataFields.at(0).caption : PivotTexts::text(u"scxGrandTotal"_s);
                addCell(first, m_repeat, 0, 1, 0, LineKind::GrandTotal, text);
            }
        } else {
            for (int child : m_axis.nodes[0].children)
                emit(child);
            if (m_grandTotal) {
                const int first = pushLines(0, LineKind::GrandTotal);
                addCell(first, m_repeat, 0, m_levels, 0, LineKind::GrandTotal,
                        PivotTexts::text(u"scxGrandTotal"_s));
            }
        }
        // Data captions form the last header level, one cell per line, matching each line's
        // dataField.
        if (m_dataLevel) {
            const int level = m_axis.headerLevels - 1;
            for (int i = 0; i < int(m_axis.lines.size()); ++i) {
                PivotResult::HeaderCell cell;
                cell.line = i;
                cell.level = level;
                cell.node = m_axis.lines[i].node;
                cell.kind = m_axis.lines[i].kind;
                cell.dataField = m_axis.lines[i].dataField;
                cell.text = m_result.dataFields.at(cell.dataField).caption;
                m_axis.cells.append(cell);
            }
        }
    }

private:
    int pushLines(int node, LineKind kind)
    {
        const int first = int(m_axis.lines.size());
        for (int d = 0; d < m_repeat; ++d) {
            PivotResult::Line line;
            line.node = node;
            line.kind = kind;
            // Column lines carry their data field, or -1 when there are none; row lines always
            // carry -1.
            line.dataField = m_columnAxis ? (m_dataCount == 0 ? -1 : d) : -1;
            m_axis.lines.push_back(line);
        }
        return first;
    }

    PivotResult::HeaderCell &addCell(int line, int lineSpan, int level, int levelSpan, int node,
                                     LineKind kind, const QString &text)
    {
        PivotResult::HeaderCell cell;
        cell.line = line;
        cell.lineSpan = lineSpan;
        cell.level = level;
        cell.levelSpan = levelSpan;
        cell.node = node;
        cell.kind = kind;
        cell.text = text;
        m_axis.cells.append(cell);
        // The reference holds only until the next append to cells, so callers set its flags at
        // once.
        return m_axis.cells.last();
    }

    void emit(int nodeIndex)
    {
        const Node &node = m_axis.nodes[nodeIndex];
        const int level = node.level;
        const PivotFieldLayout &field = m_layout.fields.at(m_axis.fields.at(level));
        const PivotColumn &column = m_source.column(m_axis.columns.at(level));
        const QVariant value = column.values.at(node.code);
        // Labels, when the column has them, replace the formatted value.
        const QString text = column.labels.isEmpty() ? PivotValue::display(value, formatOf(field, column))
                                                     : column.labels.at(node.code);
        if (level == m_levels - 1) {
            addCell(pushLines(nodeIndex, LineKind::Value), m_repeat, level, 1, nodeIndex,
                    LineKind::Value, text);
            return;
        }
        // A collapsed group gets one set of lines for the node itself and a cell stretched over
        // all remaining levels, so it shows the group's totals on one line.
        if (!field.isValueExpanded(PivotValue::key(value))) {
            PivotResult::HeaderCell &cell = addCell(pushLines(nodeIndex, LineKind::Value), m_repeat, level,
                                                    m_levels - level, nodeIndex, LineKind::Value, text);
            cell.expandable = true;
            return;
        }
        // Expanded groups emit their children first, then a cell spanning all their lines (their
        // group totals included), then the node's own total lines. Example: with two data fields
        // split on the column axis and three leaf children, the children make 6 lines, the cell
        // spans 6 and the total adds 2.
        const int first = int(m_axis.lines.size());
        for (int child : node.children)
            emit(child);
        PivotResult::HeaderCell &cell = addCell(first, int(m_axis.lines.size()) - first, level, 1,
                                                nodeIndex, LineKind::Value, text);
        cell.expandable = true;
        cell.expanded = true;
        if (m_groupTotals)
            addCell(pushLines(nodeIndex, LineKind::GroupTotal), m_repeat, level, m_levels - level,
                    nodeIndex, LineKind::GroupTotal, PivotTexts::withValue(u"scxGroupTotal"_s, text));
    }

    const PivotSource &m_source;
    const PivotLayout &m_layout;
    const PivotResult &m_result;
    Axis &m_axis;
    int m_levels;
    bool m_groupTotals, m_grandTotal;
    bool m_dataLevel = false, m_columnAxis = false;
    int m_repeat = 1, m_dataCount = 0;
};

// Each node's chain of ancestors, itself first and the root last.
struct Chains {
    std::vector<int> start, flat;
    // flat holds the chains back to back and node i's runs from start[i] to start[i+1]; the extra
    // last start closes the final chain. Example: node 5 whose parent 2 hangs under the root gives
    // 5, 2, 0.
    explicit Chains(const Axis &axis)
    {
        start.reserve(axis.nodes.size() + 1);
        for (std::size_t i = 0; i < axis.nodes.size(); ++i) {
            start.push_back(int(flat.size()));
            for (int n = int(i); n >= 0; n = axis.nodes[n].parent)
                flat.push_back(n);
        }
        start.push_back(int(flat.size()));
    }
};

struct DataColumn {
    std::vector<char> kind;     // per distinct value: 0 null, 1 number, 2 other
    std::vector<double> number;
    // Points into the source column's codes, so it is usable only while the source is.
    const std::vector<int> *codes = nullptr;
};

} // namespace

std::vector<int> PivotEngine::sortRanks(const PivotColumn &column, bool descending)
{
    std::vector<int> order(column.values.size());
    std::iota(order.begin(), order.end(), 0);
    const QCollator collator = PivotValue::greekCollator();
    // Stable sorting keeps equal values in code order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = PivotValue::compare(column.values.at(a), column.values.at(b), collator);
        return descending ? c > 0 : c < 0;
    });
    // rank inverts the order, giving each code its position. Example: values "c", "a", "b"
    // ascending give order 1, 2, 0 and rank 2, 0, 1.
    std::vector<int> rank(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        rank[order[i]] = int(i);
    return rank;
}

QList<PivotValueCount> PivotEngine::valueCounts(const PivotSource &source, int column,
                                                const QString &displayFormat, bool descending)
{
    QList<PivotValueCount> list;
    if (column < 0 || column >= source.columnCount())
        return list;
    const PivotColumn &col = source.column(column);
    std::vector<int> counts(col.values.size(), 0);
    // Counts cover every source row, with no filter applied.
    for (int code : col.codes)
        ++counts[code];
    const std::vector<int> rank = sortRanks(col, descending);
    std::vector<int> order(rank.size());
    // Turns ranks back into codes in display order.
    for (std::size_t i = 0; i < rank.size(); ++i)
        order[rank[i]] = int(i);
    for (int code : order) {
        const QVariant &v = col.values.at(code);
        const QString text = col.labels.isEmpty() ? PivotValue::display(v, displayFormat) : col.labels.at(code);
        list.append({v, PivotValue::key(v), text, counts[code]});
    }
    return list;
}

PivotResult PivotEngine::compute(const PivotSource &source, const PivotLayout &layout)
{
    PivotResult result;
    // Fields the source lacks are skipped; each kept one records its layout index, its source
    // column and that column's distinct values, which nodeValue reads later.
    auto axisFields = [&](PivotArea area, Axis &axis, QVector<QVector<QVariant>> &values) {
        for (int f : layout.fieldsIn(area)) {
            const int column = source.indexOf(layout.fields.at(f).name);
            if (column < 0)
                continue;
            axis.fields.append(f);
            axis.columns.append(column);
            values.append(source.column(column).values);
        }
    };
    axisFields(PivotArea::Row, result.rows, result.m_rowValues);
    axisFields(PivotArea::Column, result.columns, result.m_columnValues);
    for (int f : layout.fieldsIn(PivotArea::Data)) {
        const PivotFieldLayout &field = layout.fields.at(f);
        const int column = source.indexOf(field.name);
        if (column < 0)
            continue;
        const PivotColumn &col = source.column(column);
        // An empty layout caption falls back to the column's caption.
        result.dataFields.append({column, field.name, field.caption.isEmpty() ? col.caption : field.caption,
                                  field.summary, formatOf(field, col)});
    }

    // Rows that pass every filter of a field shown in the table.
    const int rowCount = source.rowCount();
    std::vector<char> keep(rowCount, 1);
    // Each filter is evaluated once per distinct value and then applied to rows through their
    // codes; fields in every area but Hidden count, data fields included.
    for (const PivotFieldLayout &field : layout.fields) {
        const int column = source.indexOf(field.name);
        if (field.area == PivotArea::Hidden || column < 0 || !field.filter.isActive())
            continue;
        const PivotColumn &col = source.column(column);
        std::vector<char> accepted(col.values.size());
        for (int i = 0; i < col.values.size(); ++i)
            accepted[i] = field.filter.accepts(PivotValue::key(col.values.at(i)));
        for (int row = 0; row < rowCount; ++row)
            keep[row] = keep[row] && accepted[col.codes[row]];
    }

    std::vector<int> rowLeaf, columnLeaf;
    buildNodes(source, keep, result.rows, rowLeaf);
    buildNodes(source, keep, result.columns, columnLeaf);
    orderChildren(source, layout, result.rows);
    orderChildren(source, layout, result.columns);

    QVector<DataColumn> data;
    for (const PivotDataField &field : result.dataFields) {
        const PivotColumn &col = source.column(field.column);
        DataColumn dc;
        dc.codes = &col.codes;
        for (const QVariant &v : col.values) {
            const bool number = PivotValue::isNumber(v);
            // Each distinct value is classified once, so the row loop only looks up kind and
            // number by code.
            dc.kind.push_back(number ? 1 : (v.isValid() ? 2 : 0));
            dc.number.push_back(number ? v.toDouble() : 0.0);
        }
        data.append(std::move(dc));
    }

    // The single pass: each row updates its cell and every total above it.
    const Chains rowChains(result.rows), columnChains(result.columns);
    const int rowNodes = int(result.rows.nodes.size());
    const int columnNodes = int(result.columns.nodes.size());
    const int dataCount = int(data.size());
    // Each cell owns a block of one accumulator per data field, or a single one that counts rows
    // when there are no data fields.
    const int block = std::max(1, dataCount);
    result.m_columnNodeCount = columnNodes;
    // As in buildNodes: either a full table of rowNodes * columnNodes block indices, with -1 for
    // unused, or a hash keyed by the same product.
    result.m_dense = std::uint64_t(rowNodes) * std::uint64_t(columnNodes) <= DenseLimit;
    if (result.m_dense)
        result.m_denseCells.assign(std::size_t(rowNodes) * columnNodes, -1);
    auto cellBlock = [&](int rowNode, int columnNode) -> int {
        int *slot;
        if (result.m_dense) {
            slot = &result.m_denseCells[std::size_t(rowNode) * columnNodes + columnNode];
        } else {
            auto [it, fresh] = result.m_sparseCells.try_emplace(
                std::uint64_t(rowNode) * std::uint64_t(columnNodes) + columnNode, -1);
            slot = &it->second;
        }
        // Blocks are appended to m_acc on first use, so only cells some kept row reaches take
        // accumulators.
        if (*slot < 0) {
            *slot = int(result.m_acc.size() / block);
            result.m_acc.resize(result.m_acc.size() + block);
        }
        return *slot;
    };
    for (int row = 0; row < rowCount; ++row) {
        if (!keep[row])
            continue;
        ++result.rowsUsed;
        const int rl = rowLeaf[row], cl = columnLeaf[row];
        // The row reaches every pair of an ancestor on its row chain and one on its column chain,
        // the root pair being the grand total. Example: two row fields and one column field give 3
        // × 2 = 6 blocks per row.
        for (int ri = rowChains.start[rl]; ri < rowChains.start[rl + 1]; ++ri) {
            for (int ci = columnChains.start[cl]; ci < columnChains.start[cl + 1]; ++ci) {
                // The pointer is taken after cellBlock, because cellBlock may grow m_acc and move
                // its storage.
                PivotAccumulator *acc = &result.m_acc[std::size_t(cellBlock(rowChains.flat[ri], columnChains.flat[ci])) * block];
                if (dataCount == 0) {
                    ++acc->rows;
                    continue;
                }
                for (int d = 0; d < dataCount; ++d, ++acc) {
                    const DataColumn &dc = data[d];
                    const int code = (*dc.codes)[row];
                    // rows counts every kept row, values only non-null ones, and numbers, sum, min
                    // and max only numeric ones; min and max start from the first number.
                    ++acc->rows;
                    const char kind = dc.kind[code];
                    if (kind == 0)
                        continue;
                    ++acc->values;
                    if (kind != 1)
                        continue;
                    const double x = dc.number[code];
                    if (acc->numbers == 0) {
                        acc->min = acc->max = x;
                    } else {
                        acc->min = std::min(acc->min, x);
                        acc->max = std::max(acc->max, x);
                    }
                    acc->sum += x;
                    ++acc->numbers;
                }
            }
        }
    }

    AxisLayouter(source, layout, result, result.rows, false,
                 layout.showRowTotals, layout.showRowGrandTotals).run();
    AxisLayouter(source, layout, result, result.columns, true,
                 layout.showColumnTotals, layout.showColumnGrandTotals).run();
    return result;
}

// --- PivotResult -------------------------------------------------------------

const PivotAccumulator *PivotResult::accumulators(int rowNode, int columnNode) const
{
    int blockIndex = -1;
    if (m_dense) {
        const std::size_t i = std::size_t(rowNode) * m_columnNodeCount + columnNode;
        if (i < m_denseCells.size())
            blockIndex = m_denseCells[i];
    } else {
        const auto it = m_sparseCells.find(std::uint64_t(rowNode) * std::uint64_t(m_columnNodeCount) + columnNode);
        if (it != m_sparseCells.end())
            blockIndex = it->second;
    }
    if (blockIndex < 0)
        return nullptr;
    // The stride equals compute's block, since dataFields holds the data count there too; a cell
    // no kept row reached gives null.
    return &m_acc[std::size_t(blockIndex) * std::max<qsizetype>(1, dataFields.size())];
}

QVariant PivotResult::summary(int rowNode, int columnNode, int dataField) const
{
    if (dataField < 0 || dataField >= dataFields.size())
        return QVariant();
    const PivotAccumulator *block = accumulators(rowNode, columnNode);
    if (!block)
        return QVariant();
    const PivotAccumulator &a = block[dataField];
    if (a.rows == 0)
        return QVariant();
    switch (dataFields.at(dataField).summary) {
    case PivotSummary::Count:
        // Count reports non-null values, numeric or not, rather than rows.
        return QVariant::fromValue<qlonglong>(a.values);
    case PivotSummary::Sum:
        return a.numbers ? QVariant(a.sum) : QVariant();
    case PivotSummary::Average:
        // Example: numbers 2, 3 and 5 give sum 10 over 3 numbers, about 3.33; with no numeric
        // value the result is null.
        return a.numbers ? QVariant(a.sum / double(a.numbers)) : QVariant();
    case PivotSummary::Min:
        return a.numbers ? QVariant(a.min) : QVariant();
    case PivotSummary::Max:
        return a.numbers ? QVariant(a.max) : QVariant();
    }
    return QVariant();
}

QVariant PivotResult::value(int rowLine, int columnLine) const
{
    if (rowLine < 0 || rowLine >= int(rows.lines.size()) || columnLine < 0
        || columnLine >= int(columns.lines.size()))
        return QVariant();
    const Line &c = columns.lines[columnLine];
    // Row lines carry no data field, so the column line's field picks the accumulator; -1 there
    // gives an invalid value.
    return summary(rows.lines[rowLine].node, c.node, c.dataField);
}

QString PivotResult::text(int rowLine, int columnLine) const
{
    const QVariant v = value(rowLine, columnLine);
    if (!v.isValid())
        return QString();
    const int d = columns.lines[columnLine].dataField;
    // Counts appear as locale-formatted integers, other summaries in the data field's format.
    if (dataFields.at(d).summary == PivotSummary::Count)
        return QLocale().toString(v.toLongLong());
    return PivotValue::display(v, dataFields.at(d).displayFormat);
}

QVariant PivotResult::nodeValue(const Axis &axis, int node) const
{
    const Node &n = axis.nodes.at(node);
    if (n.level < 0)
        return QVariant();
    // The axis is recognised by address: this result's rows member reads row values, any other
    // axis reads column values.
    const auto &values = &axis == &rows ? m_rowValues : m_columnValues;
    return values.at(n.level).at(n.code);
}

QString PivotResult::nodeKey(const Axis &axis, int node) const
{
    return PivotValue::key(nodeValue(axis, node));
}

int PivotResult::nodeField(const Axis &axis, int node) const
{
    const Node &n = axis.nodes.at(node);
    // Gives the field's index in the layout, or -1 for the root.
    return n.level < 0 ? -1 : axis.fields.at(n.level);
}
