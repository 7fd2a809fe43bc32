/*
 * A side panel that shows editable properties for the canvas selection: an object, a band, or the
 * page when no valid band is selected. rebuild() throws away the form and builds a new one from
 * the current template whenever the selection or the document changes. Each add* helper creates
 * one row whose editor remembers the value it was built with, and calls commit() when the user's
 * value differs. commit() copies the template, lets the row's setter change the copy and passes it
 * to DesignDocument::apply() as one undoable step. That step's changed() signal then rebuilds the
 * form again.
 */
#include "platform/report/designer/propertyeditor.h"

#include "platform/report/designer/designdocument.h"
#include "platform/report/designer/expressioneditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The paper choice lists these sizes in this order, and its combo index is the position in this
// list. The template itself stores the page size id.
const QList<QPageSize::PageSizeId> kPapers = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                              QPageSize::Legal};

int hIndex(Qt::Alignment a)
{
    // Maps horizontal alignment to a combo index: left 0, centre 1, right 2. Flags with neither
    // centre nor right, such as AlignJustify, show as left.
    return (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
}

int vIndex(Qt::Alignment a)
{
    // Same mapping for vertical alignment; for example, AlignBaseline shows as top.
    return (a & Qt::AlignVCenter) ? 1 : (a & Qt::AlignBottom) ? 2 : 0;
}

} // namespace

PropertyEditor::PropertyEditor(DesignDocument *doc, DesignCanvas *canvas, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_canvas(canvas)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addStretch(1);
    connect(canvas, &DesignCanvas::selectionChanged, this, &PropertyEditor::rebuild);
    connect(doc, &DesignDocument::changed, this, &PropertyEditor::rebuild);
    rebuild();
}

QWidget *PropertyEditor::editorFor(const QString &caption) const
{
    // There is no form to search until rebuild() has created a layout.
    if (!m_layout)
        return nullptr;
    for (int row = 0; row < m_layout->rowCount(); ++row) {
        // The page heading row is added without a label, so its label item is null and has to be
        // checked.
        auto *label = qobject_cast<QLabel *>(m_layout->itemAt(row, QFormLayout::LabelRole)
                                                 ? m_layout->itemAt(row, QFormLayout::LabelRole)->widget()
                                                 : nullptr);
        if (label && label->text() == caption) {
            QWidget *w = m_layout->itemAt(row, QFormLayout::FieldRole)->widget();
            // A text with a "..." button sits in a plain container.
            if (w->metaObject() == &QWidget::staticMetaObject)
                return w->findChild<QLineEdit *>();
            return w;
        }
    }
    return nullptr;
}

void PropertyEditor::commit(const QString &what, const Change &change)
{
    ReportTemplate t = m_doc->reportTemplate();
    // The change runs on a copy. The undo step is named after the row caption, quoted in the step
    // text.
    change(t);
    m_doc->apply(t, QStringLiteral("Ιδιότητα «%1»").arg(what));
}

void PropertyEditor::rebuild()
{
    if (m_form) {
        // The old form is hidden at once because its actual deletion waits for the event loop.
        m_form->hide();
        m_form->deleteLater(); // it may be the sender of the edit that brought us here
    }
    m_form = new QWidget;
    m_layout = new QFormLayout(m_form);
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Index 0 places the form above the stretch added in the constructor, which keeps the form at
    // the top of the panel.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_form);
    m_form->show();
    const DesignCanvas::Selection s = m_canvas->selection();
    const ReportTemplate &t = m_doc->reportTemplate();
    // The selection is checked against the current template because it can point past the end
    // after a removal or an undo. An invalid band falls back to the page, and an invalid object
    // falls back to its band.
    if (s.band >= 0 && s.band < t.bands.size()) {
        if (s.object >= 0 && s.object < t.bands.at(s.band).objects.size())
            buildObject(s.band, s.object);
        else
            buildBand(s.band);
    } else {
        buildPage();
    }
}

void PropertyEditor::addText(const QString &caption, const QString &value,
                             const std::function<void(ReportTemplate &, const QString &)> &set,
                             const std::function<void()> &more)
{
    auto *edit = new QLineEdit(value);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, caption, value, set] {
        // value is the text the row was built with, so leaving the field without changing it
        // commits nothing. The inner lambda captures by reference, but commit() runs it before
        // returning.
        if (edit->text() != value)
            commit(caption, [&](ReportTemplate &t) { set(t, edit->text()); });
    });
    if (!more) {
        m_layout->addRow(caption, edit);
        return;
    }
    // With a "..." button, the edit and the button share a plain container. editorFor() recognises
    // that container and looks inside it for the line edit.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    auto *button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Επεξεργασία έκφρασης"));
    connect(button, &QToolButton::clicked, this, more);
    row->addWidget(button);
    m_layout->addRow(caption, box);
}

void PropertyEditor::addNumber(const QString &caption, double value, double min, double max,
                               const std::function<void(ReportTemplate &, double)> &set)
{
    auto *spin = new QDoubleSpinBox;
    // The range bounds what the user can enter; for example, page margins are limited to 0 through
    // 100 mm.
    spin->setRange(min, max);
    spin->setDecimals(2);
    spin->setSingleStep(1);
    spin->setValue(value);
    spin->setKeyboardTracking(false);
    // Without keyboard tracking this fires on Enter, on leaving the box and on each arrow click.
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, caption, value, set](double v) {
        // Only a value different from the one the row was built with is committed.
        if (v != value)
            commit(caption, [&](ReportTemplate &t) { set(t, v); });
    });
    m_layout->addRow(caption, spin);
}

void PropertyEditor::addCheck(const QString &caption, bool value,
                              const std::function<void(ReportTemplate &, bool)> &set)
{
    auto *check = new QCheckBox;
    check->setChecked(value);
    // This connection is made after setChecked(), so building the row commits nothing. Every later
    // toggle is a real change, so it commits without a comparison.
    connect(check, &QCheckBox::toggled, this,
            [this, caption, set](bool on) { commit(caption, [&](ReportTemplate &t) { set(t, on); }); });
    m_layout->addRow(caption, check);
}

void PropertyEditor::addChoice(const QString &caption, const QStringList &items, int current,
                               const std::function<void(ReportTemplate &, int)> &set)
{
    auto *combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentIndex(current);
    // activated is emitted only for a choice made by the user, not for setCurrentIndex(). Choosing
    // the index that is already current is ignored.
    connect(combo, &QComboBox::activated, this, [this, caption, current, set](int index) {
        if (index != current)
            commit(caption, [&](ReportTemplate &t) { set(t, index); });
    });
    m_layout->addRow(caption, combo);
}

void PropertyEditor::editText(int band, int object)
{
    const ReportObject &o = m_doc->reportTemplate().bands.at(band).objects.at(object);
    ExpressionEditor editor(o.text, ExpressionEditor::Mode::Text, m_fields, this);
    // A cancelled dialog or an unchanged text leaves the document untouched.
    if (editor.exec() != QDialog::Accepted || editor.text() == o.text)
        return;
    const QString text = editor.text();
    commit(QStringLiteral("Κείμενο"), [&](ReportTemplate &t) { t.bands[band].objects[object].text = text; });
}

void PropertyEditor::buildObject(int b, int k)
{
    const ReportObject &o = m_doc->reportTemplate().bands.at(b).objects.at(k);
    // obj finds the same object in whatever template copy commit() passes, so each setter edits
    // that copy and not the template on show.
    auto obj = [b, k](ReportTemplate &t) -> ReportObject & { return t.bands[b].objects[k]; };
    // The caption is picked by the kind's integer value, so this array's order must follow
    // ReportObject::Kind.
    const char *kinds[] = {"Κείμενο", "Εικόνα", "Γραμμή", "Ορθογώνιο"};
    m_layout->addRow(QStringLiteral("Είδος"), new QLabel(QString::fromUtf8(kinds[int(o.kind)])));
    addText(QStringLiteral("Όνομα"), o.name, [obj](ReportTemplate &t, const QString &v) { obj(t).name = v; });
    if (o.kind == ReportObject::Kind::Text) {
        addText(
            QStringLiteral("Κείμενο"), o.text, [obj](ReportTemplate &t, const QString &v) { obj(t).text = v; },
            [this, b, k] { editText(b, k); });
        addText(QStringLiteral("Μορφή εμφάνισης"), o.displayFormat,
                [obj](ReportTemplate &t, const QString &v) { obj(t).displayFormat = v; });
    }
    // moveLeft and moveTop keep the size, so editing a position moves the object. setWidth and
    // setHeight keep the top-left corner in place.
    addNumber(QStringLiteral("Αριστερά (mm)"), o.geometry.x(), 0, 1000,
              [obj](ReportTemplate &t, double v) { obj(t).geometry.moveLeft(v); });
    addNumber(QStringLiteral("Πάνω (mm)"), o.geometry.y(), 0, 1000,
              [obj](ReportTemplate &t, double v) { obj(t).geometry.moveTop(v); });
    addNumber(QStringLiteral("Πλάτος (mm)"), o.geometry.width(), 0, 1000,
              [obj](ReportTemplate &t, double v) { obj(t).geometry.setWidth(v); });
    addNumber(QStringLiteral("Ύψος (mm)"), o.geometry.height(), 0, 1000,
              [obj](ReportTemplate &t, double v) { obj(t).geometry.setHeight(v); });
    if (o.kind == ReportObject::Kind::Text) {
        addText(QStringLiteral("Γραμματοσειρά"), o.font.family, [obj](ReportTemplate &t, const QString &v) {
            // A blank family is ignored, and any other value is stored trimmed.
            if (!v.trimmed().isEmpty())
                obj(t).font.family = v.trimmed();
        });
        addNumber(QStringLiteral("Μέγεθος"), o.font.pointSize, 4, 200,
                  [obj](ReportTemplate &t, double v) { obj(t).font.pointSize = v; });
        addCheck(QStringLiteral("Έντονα"), o.font.bold, [obj](ReportTemplate &t, bool v) { obj(t).font.bold = v; });
        addCheck(QStringLiteral("Πλάγια"), o.font.italic, [obj](ReportTemplate &t, bool v) { obj(t).font.italic = v; });
        addCheck(QStringLiteral("Υπογράμμιση"), o.font.underline,
                 [obj](ReportTemplate &t, bool v) { obj(t).font.underline = v; });
        addChoice(QStringLiteral("Οριζόντια στοίχιση"),
                  {QStringLiteral("Αριστερά"), QStringLiteral("Κέντρο"), QStringLiteral("Δεξιά")}, hIndex(o.alignment),
                  [obj](ReportTemplate &t, int i) {
                      const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
                      // The vertical bits are kept and the horizontal ones replaced. Example:
                      // AlignRight|AlignBottom with index 1 becomes AlignHCenter|AlignBottom.
                      obj(t).alignment = (obj(t).alignment & Qt::AlignVertical_Mask) | h[i];
                  });
        addChoice(QStringLiteral("Κατακόρυφη στοίχιση"),
                  {QStringLiteral("Πάνω"), QStringLiteral("Μέση"), QStringLiteral("Κάτω")}, vIndex(o.alignment),
                  [obj](ReportTemplate &t, int i) {
                      const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
                      obj(t).alignment = (obj(t).alignment & Qt::AlignHorizontal_Mask) | v[i];
                  });
        addCheck(QStringLiteral("Αναδίπλωση λέξεων"), o.wordWrap,
                 [obj](ReportTemplate &t, bool v) { obj(t).wordWrap = v; });
        addCheck(QStringLiteral("Επέκταση προς τα κάτω"), o.canGrow,
                 [obj](ReportTemplate &t, bool v) { obj(t).canGrow = v; });
        addCheck(QStringLiteral("Πλαίσιο"), o.frame, [obj](ReportTemplate &t, bool v) { obj(t).frame = v; });
    }
    // Pictures get a file, a field and an aspect-ratio option. Every other kind gets a pen width
    // and a colour instead.
    if (o.kind == ReportObject::Kind::Picture) {
        addText(QStringLiteral("Αρχείο εικόνας"), o.pictureFile,
                [obj](ReportTemplate &t, const QString &v) { obj(t).pictureFile = v; });
        addText(QStringLiteral("Πεδίο εικόνας"), o.pictureField,
                [obj](ReportTemplate &t, const QString &v) { obj(t).pictureField = v; });
        addCheck(QStringLiteral("Διατήρηση αναλογιών"), o.keepAspect,
                 [obj](ReportTemplate &t, bool v) { obj(t).keepAspect = v; });
    } else {
        addNumber(QStringLiteral("Πάχος γραμμής (mm)"), o.penWidth, 0, 10,
                  [obj](ReportTemplate &t, double v) { obj(t).penWidth = v; });
        addText(QStringLiteral("Χρώμα"), o.color.name(), [obj](ReportTemplate &t, const QString &v) {
            // The colour is typed as a name that QColor accepts, such as "#ff0000". An invalid
            // name leaves the colour unchanged.
            if (QColor(v).isValid())
                obj(t).color = QColor(v);
        });
    }
}

void PropertyEditor::buildBand(int b)
{
    const ReportBand &band = m_doc->reportTemplate().bands.at(b);
    auto ref = [b](ReportTemplate &t) -> ReportBand & { return t.bands[b]; };
    m_layout->addRow(QStringLiteral("Είδος"), new QLabel(bandKindCaption(band.kind)));
    addText(QStringLiteral("Όνομα"), band.name, [ref](ReportTemplate &t, const QString &v) { ref(t).name = v; });
    addNumber(QStringLiteral("Ύψος (mm)"), band.height, 0, 1000,
              [ref](ReportTemplate &t, double v) { ref(t).height = v; });
    if (isDataBand(band.kind)) {
        // The empty first entry means no dataset. A stored dataset that is missing from m_fields
        // is appended, so it is still found and kept. Example: fields A and B with dataset "C"
        // give "", A, B, C at index 3.
        QStringList names{QString()};
        names += m_fields.keys();
        if (!names.contains(band.dataset))
            names.append(band.dataset);
        addChoice(QStringLiteral("Σύνολο δεδομένων"), names, int(names.indexOf(band.dataset)),
                  [ref, names](ReportTemplate &t, int i) { ref(t).dataset = names.at(i); });
    }
    if (band.kind == BandKind::GroupHeader) {
        addText(
            QStringLiteral("Συνθήκη ομάδας"), band.condition,
            [ref](ReportTemplate &t, const QString &v) { ref(t).condition = v; },
            [this, b] {
                // The button reads the condition from the current template rather than from the
                // value the row was built with.
                const QString old = m_doc->reportTemplate().bands.at(b).condition;
                ExpressionEditor editor(old, ExpressionEditor::Mode::Expression, m_fields, this);
                if (editor.exec() == QDialog::Accepted && editor.text() != old) {
                    const QString text = editor.text();
                    commit(QStringLiteral("Συνθήκη ομάδας"), [&](ReportTemplate &t) { t.bands[b].condition = text; });
                }
            });
        addCheck(QStringLiteral("Η ομάδα μαζί"), band.keepTogether,
                 [ref](ReportTemplate &t, bool v) { ref(t).keepTogether = v; });
    }
    if (band.kind == BandKind::DetailData) {
        addText(QStringLiteral("Πεδίο κύριου"), band.masterField,
                [ref](ReportTemplate &t, const QString &v) { ref(t).masterField = v; });
        addText(QStringLiteral("Πεδίο ανάλυσης"), band.detailField,
                [ref](ReportTemplate &t, const QString &v) { ref(t).detailField = v; });
    }
    // Page headers and footers are the only kinds without the new-page option.
    if (band.kind != BandKind::PageHeader && band.kind != BandKind::PageFooter)
        addCheck(QStringLiteral("Σε νέα σελίδα"), band.startNewPage,
                 [ref](ReportTemplate &t, bool v) { ref(t).startNewPage = v; });
    // Only column headers and group headers offer printing on every page.
    if (band.kind == BandKind::ColumnHeader || band.kind == BandKind::GroupHeader)
        addCheck(QStringLiteral("Σε κάθε σελίδα"), band.printOnEveryPage,
                 [ref](ReportTemplate &t, bool v) { ref(t).printOnEveryPage = v; });
}

void PropertyEditor::buildPage()
{
    const ReportTemplate &t = m_doc->reportTemplate();
    // The heading is added without a label and spans the row, which is why editorFor() checks for
    // a null label item.
    m_layout->addRow(new QLabel(QStringLiteral("<b>Σελίδα</b>")));
    QStringList papers;
    for (QPageSize::PageSizeId id : kPapers)
        papers.append(QPageSize::name(id));
    // A paper size missing from kPapers shows as the first entry. Only choosing a different entry
    // then commits anything.
    addChoice(QStringLiteral("Χαρτί"), papers, qMax(0, int(kPapers.indexOf(t.page.paper))),
              [](ReportTemplate &r, int i) { r.page.paper = kPapers.at(i); });
    addChoice(QStringLiteral("Προσανατολισμός"), {QStringLiteral("Κατακόρυφος"), QStringLiteral("Οριζόντιος")},
              t.page.orientation == QPageLayout::Landscape ? 1 : 0, [](ReportTemplate &r, int i) {
                  // Index 1 is landscape and index 0 is portrait, matching the order of the two
                  // captions.
                  r.page.orientation = i ? QPageLayout::Landscape : QPageLayout::Portrait;
              });
    addNumber(QStringLiteral("Περιθώριο αριστερά"), t.page.margins.left(), 0, 100,
              [](ReportTemplate &r, double v) { r.page.margins.setLeft(v); });
    addNumber(QStringLiteral("Περιθώριο πάνω"), t.page.margins.top(), 0, 100,
              [](ReportTemplate &r, double v) { r.page.margins.setTop(v); });
    addNumber(QStringLiteral("Περιθώριο δεξιά"), t.page.margins.right(), 0, 100,
              [](ReportTemplate &r, double v) { r.page.margins.setRight(v); });
    addNumber(QStringLiteral("Περιθώριο κάτω"), t.page.margins.bottom(), 0, 100,
              [](ReportTemplate &r, double v) { r.page.margins.setBottom(v); });
    // A blank family for the template's default font is ignored, and any other value is stored
    // trimmed.
    addText(QStringLiteral("Γραμματοσειρά νέων"), t.defaultFont.family, [](ReportTemplate &r, const QString &v) {
        if (!v.trimmed().isEmpty())
            r.defaultFont.family = v.trimmed();
    });
    addNumber(QStringLiteral("Μέγεθος νέων"), t.defaultFont.pointSize, 4, 200,
              [](ReportTemplate &r, double v) { r.defaultFont.pointSize = v; });
}
