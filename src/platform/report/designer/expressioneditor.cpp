/*
 * A dialog that edits either literal text with bracketed expressions or a bare expression. The
 * constructor fills a tree with dataset fields, aggregate functions and variables. Each leaf
 * stores in Qt::UserRole the piece it inserts, and a double-click hands that piece to insert().
 * Every text edit reruns check(), which parses the text according to the mode, shows the outcome
 * in the status label and enables OK only while the text parses.
 */
#include "platform/report/designer/expressioneditor.h"

#include "platform/report/reportexpression.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

ExpressionEditor::ExpressionEditor(const QString &text, Mode mode, const QMap<QString, QStringList> &fields,
                                   QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_edit(new QPlainTextEdit)
    , m_tree(new QTreeWidget)
    , m_status(new QLabel)
{
    setWindowTitle(mode == Mode::Text ? QStringLiteral("Κείμενο και εκφράσεις") : QStringLiteral("Έκφραση"));
    m_edit->setPlainText(text);
    // The cursor starts at the end, so pieces inserted from the tree are appended after the
    // existing text unless the user moves the cursor.
    m_edit->moveCursor(QTextCursor::End);
    m_tree->setHeaderHidden(true);
    auto *fieldsRoot = new QTreeWidgetItem(m_tree, {QStringLiteral("Πεδία")});
    // QMap iterates in key order, so datasets appear sorted by name.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto *ds = new QTreeWidgetItem(fieldsRoot, {it.key()});
        for (const QString &f : it.value()) {
            auto *item = new QTreeWidgetItem(ds, {f});
            // Field leaves store "Dataset.Field". The group rows and dataset rows store no data,
            // so double-clicking them inserts nothing.
            item->setData(0, Qt::UserRole, QString(it.key() + QLatin1Char('.') + f));
        }
    }
    auto *functions = new QTreeWidgetItem(m_tree, {QStringLiteral("Συναρτήσεις")});
    const struct {
        const char *call;
        const char *help;
    } fns[] = {{"SUM()", "άθροισμα"},
               {"COUNT()", "πλήθος"},
               {"AVG()", "μέσος όρος"},
               {"MIN()", "ελάχιστο"},
               {"MAX()", "μέγιστο"}};
    for (const auto &f : fns) {
        auto *item = new QTreeWidgetItem(
            functions, {QStringLiteral("%1 - %2").arg(QLatin1String(f.call), QString::fromUtf8(f.help))});
        // The call is inserted with empty parentheses, and the user fills in the argument.
        item->setData(0, Qt::UserRole, QLatin1String(f.call));
    }
    auto *variables = new QTreeWidgetItem(m_tree, {QStringLiteral("Μεταβλητές")});
    const struct {
        const char *name;
        const char *help;
    } vars[] = {{"Page", "αριθμός σελίδας"},
                {"TotalPages", "σύνολο σελίδων"},
                {"Date", "σημερινή ημερομηνία"},
                {"Time", "ώρα"},
                {"Line", "αύξων αριθμός γραμμής"}};
    for (const auto &v : vars) {
        auto *item = new QTreeWidgetItem(
            variables, {QStringLiteral("%1 - %2").arg(QLatin1String(v.name), QString::fromUtf8(v.help))});
        item->setData(0, Qt::UserRole, QLatin1String(v.name));
    }
    fieldsRoot->setExpanded(true);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString piece = item->data(0, Qt::UserRole).toString();
        // An empty piece comes from a heading row and is ignored.
        if (!piece.isEmpty())
            insert(piece);
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Εντάξει"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Άκυρο"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change re-validates the text, and OK follows the result, so an unparsable text cannot
    // be accepted once it has been edited.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this, buttons] {
        check();
        buttons->button(QDialogButtonBox::Ok)->setEnabled(m_valid);
    });

    auto *splitter = new QSplitter;
    splitter->addWidget(m_edit);
    splitter->addWidget(m_tree);
    splitter->setSizes({400, 220});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(mode == Mode::Text
                                     ? QStringLiteral("Οι εκφράσεις γράφονται μέσα σε [ ], π.χ. [SUM(Σύνολο.Πεδίο)]. "
                                                      "Διπλό κλικ στη λίστα για εισαγωγή.")
                                     : QStringLiteral("Έκφραση χωρίς [ ], π.χ. Σύνολο.Πεδίο.")));
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    resize(660, 380);
    // This first check sets the status and m_valid for the starting text. The OK button is only
    // updated by later edits.
    check();
}

QString ExpressionEditor::text() const
{
    return m_edit->toPlainText();
}

void ExpressionEditor::insert(const QString &piece)
{
    // In text mode the piece is bracketed: double-clicking a field stored as "Sales.Total" inserts
    // "[Sales.Total]". In expression mode the bare piece is inserted.
    m_edit->insertPlainText(m_mode == Mode::Text ? QLatin1Char('[') + piece + QLatin1Char(']') : piece);
    m_edit->setFocus();
}

void ExpressionEditor::check()
{
    QString error;
    if (m_mode == Mode::Text) {
        TextTemplate t;
        // The text is parsed into a TextTemplate that is then thrown away; only the validity and
        // the error message are used.
        m_valid = TextTemplate::parse(text(), &t, &error);
    } else {
        // The parse result is reduced to a bool, and error holds the message when parsing fails.
        m_valid = bool(ReportExpr::parse(text(), &error));
    }
    m_status->setText(m_valid ? QStringLiteral("Σωστή σύνταξη.") : QStringLiteral("Λάθος: ") + error);
}
