/*
 * Edits a GridFilter as rows of three cell widgets: a field combo, an operator combo and a value
 * line edit. setFilter fills the rows through addCondition. filter reads the rows back and parses
 * each value by the kind of data its column holds. OK accepts the dialog only when every row
 * parses. describe builds a one-line summary for display.
 */
#include "platform/grid/gridfilterdialog.h"

#include "platform/format/displayformat.h"
#include "platform/grid/gridtableview.h"
#include "platform/widgets/prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The labels follow Op order, so an Op value indexes this list.
const char *const OpLabels[] = { "ίσο με", "διάφορο του", "μικρότερο από", "μικρότερο ή ίσο με",
                                 "μεγαλύτερο από", "μεγαλύτερο ή ίσο με", "περιέχει", "κενό", "όχι κενό" };

// The kind of value a column holds, from its first value that is not null.
QMetaType::Type columnType(const GridTableView &view, int column)
{
    QAbstractItemModel *m = view.model();
    // The scan stops at the first non-null value. A column with only nulls, or a view with no
    // model, counts as a string column.
    for (int r = 0; m && r < m->rowCount(); ++r) {
        const QVariant v = m->index(r, column).data(DatasetRole::RawValue);
        if (v.isValid() && !v.isNull())
            return QMetaType::Type(v.typeId());
    }
    return QMetaType::QString;
}

} // namespace

QString GridFilterDialog::opLabel(FilterCondition::Op op)
{
    return QString::fromUtf8(OpLabels[op]);
}

GridFilterDialog::GridFilterDialog(GridTableView *view, QWidget *parent)
    : QDialog(parent), m_view(view), m_table(new QTableWidget(0, 3, this))
{
    setWindowTitle(QStringLiteral("Φίλτρο"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("Πεδίο"), QStringLiteral("Συνθήκη"), QStringLiteral("Τιμή") });
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    auto *add = new QPushButton(QStringLiteral("Προσθήκη"), this);
    auto *remove = new QPushButton(QStringLiteral("Αφαίρεση"), this);
    auto *clear = new QPushButton(QStringLiteral("Καθαρισμός"), this);
    connect(add, &QPushButton::clicked, this, [this] { addCondition(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_table->removeRow(m_table->currentRow()); });
    connect(clear, &QPushButton::clicked, this, [this] { m_table->setRowCount(0); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(remove, QDialogButtonBox::ActionRole);
    buttons->addButton(clear, QDialogButtonBox::ResetRole);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Εφαρμογή"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Ακύρωση"));
    // OK only validates the rows. The filter is built again when filter() is called by whoever
    // opened the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        GridFilter f;
        QString error;
        if (filter(&f, &error))
            accept();
        else
            Prompter::warn(this, windowTitle(), error);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(520, 260);
}

void GridFilterDialog::addCondition(const FilterCondition &condition)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *fields = new QComboBox(m_table);
    // Columns are listed in view order. Each item shows the caption and keeps the field name as
    // data.
    for (int c : m_view->columnOrder())
        fields->addItem(m_view->columnCaption(c), m_view->column(c).name);
    // Field names match case-insensitively. An unknown field falls back to the first column.
    fields->setCurrentIndex(std::max(0, fields->findData(condition.field, Qt::UserRole, Qt::MatchFixedString)));
    auto *ops = new QComboBox(m_table);
    for (int op = 0; op <= FilterCondition::IsNotNull; ++op)
        ops->addItem(opLabel(FilterCondition::Op(op)), op);
    // The combo's row index equals the Op value, because operators are added in enum order.
    ops->setCurrentIndex(condition.op);
    auto *value = new QLineEdit(m_table);
    const int column = m_view->columnIndex(condition.field);
    if (condition.value.isValid())
        value->setText(column >= 0 ? formatValue(condition.value, QString(), QLocale()) : condition.value.toString());
    m_table->setCellWidget(row, 0, fields);
    m_table->setCellWidget(row, 1, ops);
    m_table->setCellWidget(row, 2, value);
}

void GridFilterDialog::setFilter(const GridFilter &filter)
{
    m_table->setRowCount(0);
    for (const FilterCondition &c : filter)
        addCondition(c);
}

bool GridFilterDialog::filter(GridFilter *out, QString *error) const
{
    out->clear();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto *fields = qobject_cast<QComboBox *>(m_table->cellWidget(row, 0));
        auto *ops = qobject_cast<QComboBox *>(m_table->cellWidget(row, 1));
        auto *value = qobject_cast<QLineEdit *>(m_table->cellWidget(row, 2));
        FilterCondition c;
        c.field = fields->currentData().toString();
        c.op = FilterCondition::Op(ops->currentData().toInt());
        const QString text = value->text().trimmed();
        if (c.op == FilterCondition::Contains) {
            // Contains keeps the text as typed, even when it is empty.
            c.value = text;
        } else if (c.op != FilterCondition::IsNull && c.op != FilterCondition::IsNotNull && !text.isEmpty()) {
            const QMetaType::Type type = columnType(*m_view, m_view->columnIndex(c.field));
            bool ok = true;
            // String columns keep the text. Other columns parse it, and a failure stops the whole
            // read.
            c.value = type == QMetaType::QString ? QVariant(text) : parseValue(text, type, QLocale(), &ok);
            if (!ok) {
                if (error)
                    *error = QStringLiteral("Η τιμή \"%1\" δεν ταιριάζει στο πεδίο \"%2\".").arg(text, fields->currentText());
                return false;
            }
        }
        out->append(c);
    }
    return true;
}

QString GridFilterDialog::describe(const GridTableView &view, const GridFilter &filter)
{
    QStringList parts;
    for (const FilterCondition &c : filter) {
        const int column = view.columnIndex(c.field);
        // An unknown field is shown by its name. Each part reads as caption, operator label and
        // value in quotes.
        QString part = (column >= 0 ? view.columnCaption(column) : c.field) + u' ' + opLabel(c.op);
        if (c.op != FilterCondition::IsNull && c.op != FilterCondition::IsNotNull)
            part += QStringLiteral(" \"") + formatValue(c.value, QString(), QLocale()) + u'"';
        parts.append(part);
    }
    // Parts are joined with the Greek word for "and".
    return parts.join(QStringLiteral(" και "));
}
