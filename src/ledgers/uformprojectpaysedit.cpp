/*
 * Runs a modal dialog that edits the current record of the cached ProjectPays dataset in place.
 * Every widget is filled from that record and sends each user change straight back through write,
 * which stays silent until the constructor has finished loading. The OK button posts the record
 * and marks the editor confirmed, while reject rolls back a new record or cancels the edit of an
 * existing one. The optional project group keeps three combo boxes, listing the same projects
 * sorted three ways, on one choice and shows that project's client. The static EditPayment calls
 * turn a DatasetError or DbError into a message and a false result.
 */
#include "ledgers/uformprojectpaysedit.h"

#include "data/xdm.h"
#include "data/xdmdatasets.h"
#include "framework/documenthost.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/db/engine.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/widgets/prompter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The same key field name serves DProjects and ProjectPays.
const QString ProjectKey = QStringLiteral("prjID");

// For datasets the dialog cannot work without: a missing name throws, which leaves the constructor
// and ends in EditPayment's error message. A closed dataset is opened.
Dataset *openedDataset(XdmDatasets &datasets, const QString &name)
{
    Dataset *dataset = datasets.dataset(name);
    if (!dataset)
        throw DatasetError(QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(name));
    if (!dataset->isOpen())
        dataset->open();
    return dataset;
}

// Items are stored with int keys, so the key is converted to int before the search. An invalid
// key, or one not in the list, sets index -1 and leaves the box blank; for example, a null prjID
// shows no project.
void selectKey(QComboBox *box, const QVariant &key)
{
    const int index = key.isValid() ? box->findData(key.toInt()) : -1;
    box->setCurrentIndex(index);
}
} // namespace

// Without a current host or data module it returns false and shows nothing.
bool TFormProjectPaysEdit::EditPayment(bool showProject)
{
    DocumentHost *host = DocumentHost::current();
    if (!host || !host->dataModule())
        return false;
    return EditPayment(host->dataModule()->datasets(), showProject, host->hostWidget());
}

// The result is confirmed(), not exec's return code, so only a successful post counts. An error
// from construction means no dialog is shown at all, only the message.
bool TFormProjectPaysEdit::EditPayment(XdmDatasets &datasets, bool showProject, QWidget *parent)
{
    QString error;
    try {
        TFormProjectPaysEdit editor(datasets, showProject, parent);
        editor.exec();
        return editor.confirmed();
    } catch (const DatasetError &e) {
        error = e.message();
    } catch (const DbError &e) {
        error = e.message();
    }
    Prompter::current().message(parent, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), error);
    return false;
}

TFormProjectPaysEdit::TFormProjectPaysEdit(XdmDatasets &datasets, bool showProject, QWidget *parent)
    : QDialog(parent), m_datasets(datasets)
{
    setObjectName(QStringLiteral("FormProjectPaysEdit"));
    setWindowTitle(QStringLiteral("Εισαγωγή - επεξεργασία πληρωμής"));
    // Held as a QPointer: if the dataset goes away while the dialog is open, current and write see
    // null and do nothing.
    m_pays = datasets.cached(QStringLiteral("ProjectPays"));
    if (!m_pays || !m_pays->isOpen() || m_pays->currentRow() < 0)
        throw DatasetError(QStringLiteral("Δεν υπάρχει πληρωμή για επεξεργασία."));
    // Read before any edit; reject uses it to choose between removing the new row and cancelling
    // changes to an existing one.
    m_wasNew = m_pays->isCurrentRecordInserted();

    auto *layout = new QVBoxLayout(this);
    // Only with showProject are DProjects and DClients required, and their absence throws.
    // DClients is opened but not read here.
    if (showProject) {
        m_projects = openedDataset(datasets, QStringLiteral("DProjects"));
        openedDataset(datasets, QStringLiteral("DClients"));
        buildProjectGroup(m_projects);
        layout->addWidget(m_projectGroup);
    }

    auto *payment = new QGroupBox(QStringLiteral("Στοιχεία πληρωμής"));
    auto *paymentForm = new QHBoxLayout(payment);
    m_date = new DateFieldEditor;
    m_date->setObjectName(QStringLiteral("payDATE"));
    m_amount = new QDoubleSpinBox;
    m_amount->setObjectName(QStringLiteral("payAMMOUNT"));
    // The wide symmetric range lets negative amounts through; values are shown with two decimals
    // and group separators.
    m_amount->setRange(-1e12, 1e12);
    m_amount->setDecimals(2);
    m_amount->setGroupSeparatorShown(true);
    m_amount->setMinimumWidth(140);
    paymentForm->addWidget(new QLabel(QStringLiteral("Ημερομηνία")));
    paymentForm->addWidget(m_date);
    paymentForm->addSpacing(16);
    paymentForm->addWidget(new QLabel(QStringLiteral("Ποσό")));
    paymentForm->addWidget(m_amount, 1);
    layout->addWidget(payment);

    auto *cheque = new QGroupBox(QStringLiteral("Επιταγή"));
    auto *chequeForm = new QGridLayout(cheque);
    m_way = lookupBox(openedDataset(datasets, QStringLiteral("PayWays")), QStringLiteral("paywID"),
                      QStringLiteral("paywDESCR"), QStringLiteral("paywID"));
    m_bank = lookupBox(openedDataset(datasets, QStringLiteral("Banks")), QStringLiteral("bankID"),
                       QStringLiteral("bankDESCR"), QStringLiteral("bankID"));
    m_state = lookupBox(openedDataset(datasets, QStringLiteral("ChecksCash")), QStringLiteral("chpID"),
                        QStringLiteral("chpDESCR"), QStringLiteral("chpID"));
    // setText fills the edit without emitting textEdited, so only the user's typing is written
    // back. Clearing the text stores a null value, not an empty string.
    auto textField = [this](const QString &field) {
        auto *edit = new QLineEdit;
        edit->setObjectName(field);
        edit->setText(current(field).toString());
        const int size = m_pays->field(m_pays->fieldIndex(field)).size;
        // A size of zero or less keeps QLineEdit's default length limit.
        if (size > 0)
            edit->setMaxLength(size);
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString &text) { write(field, text.isEmpty() ? QVariant() : QVariant(text)); });
        return edit;
    };
    m_chequeNo = textField(QStringLiteral("payChkNO"));
    m_issuer = textField(QStringLiteral("payChkFROM"));
    m_payee = textField(QStringLiteral("payChkTO"));
    m_givenTo = textField(QStringLiteral("payGiven"));
    m_dueDate = new DateFieldEditor;
    m_dueDate->setObjectName(QStringLiteral("payChkDATE"));
    int row = 0;
    // row is captured by reference, and each call fills one grid row. The first three calls put
    // two label-editor pairs in columns 0 to 3; the last two use only columns 0 and 1.
    auto addRow = [&](const QString &label, QWidget *editor, const QString &label2 = {}, QWidget *editor2 = nullptr) {
        chequeForm->addWidget(new QLabel(label), row, 0);
        chequeForm->addWidget(editor, row, 1);
        if (editor2) {
            chequeForm->addWidget(new QLabel(label2), row, 2);
            chequeForm->addWidget(editor2, row, 3);
        }
        ++row;
    };
    addRow(QStringLiteral("Τρόπος"), m_way, QStringLiteral("Κατάσταση"), m_state);
    addRow(QStringLiteral("Τράπεζα"), m_bank, QStringLiteral("Νο Επιταγής"), m_chequeNo);
    addRow(QStringLiteral("Εκδότης"), m_issuer, QStringLiteral("Ημ. Λήξης"), m_dueDate);
    addRow(QStringLiteral("Σε διαταγή"), m_payee);
    addRow(QStringLiteral("Μεταβίβαση σε :"), m_givenTo);
    chequeForm->setColumnStretch(1, 1);
    chequeForm->setColumnStretch(3, 1);
    layout->addWidget(cheque);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("Καταχώρηση"));
    m_cancel = new QPushButton(QStringLiteral("Ακύρωση"));
    // Enter does not confirm the editor: a number typed and entered stays a number typed.
    for (QPushButton *button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // Cancel goes to the overridden reject, the same path Esc and closing the window take.
    connect(m_ok, &QPushButton::clicked, this, &TFormProjectPaysEdit::CtgDialogButtonsClickOk);
    connect(m_cancel, &QPushButton::clicked, this, &TFormProjectPaysEdit::reject);

    // Values are set before the valueChanged connections exist and while m_loading is still true,
    // so loading never writes back. A null amount becomes 0.
    m_date->setValue(current(QStringLiteral("payDATE")));
    m_dueDate->setValue(current(QStringLiteral("payChkDATE")));
    m_amount->setValue(current(QStringLiteral("payAMMOUNT")).toDouble());
    connect(m_date, &DateFieldEditor::valueChanged, this,
            [this](const QVariant &value) { write(QStringLiteral("payDATE"), value); });
    connect(m_dueDate, &DateFieldEditor::valueChanged, this,
            [this](const QVariant &value) { write(QStringLiteral("payChkDATE"), value); });
    connect(m_amount, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { write(QStringLiteral("payAMMOUNT"), value); });
    // From here on, write passes changes to the record. The project group's first chooseProject
    // ran before this point, so it wrote nothing.
    m_loading = false;

    setSizeGripEnabled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With a fixed-size layout, sizeHint is the final size, so this centres the dialog on the
    // parent's top-level window.
    if (parent)
        move(parent->window()->geometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
}

void TFormProjectPaysEdit::buildProjectGroup(Dataset *projects)
{
    m_projectGroup = new QGroupBox;
    m_projectGroup->setObjectName(QStringLiteral("Project_Group"));
    auto *grid = new QGridLayout(m_projectGroup);
    m_project = new QComboBox;
    m_project->setObjectName(QStringLiteral("ProjectCombo"));
    m_contact = new QComboBox;
    m_contact->setObjectName(QStringLiteral("ContactCombo"));
    m_phone = new QComboBox;
    m_phone->setObjectName(QStringLiteral("PhoneCombo"));
    m_project->setMaxVisibleItems(12);
    // Long names must not widen the fixed-size dialog; the lists show them whole.
    const QList<QPair<QComboBox *, int>> widths = {{m_project, 60}, {m_contact, 28}, {m_phone, 28}};
    for (const auto &[box, characters] : widths) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(characters);
    }
    // One entry per project in each list, each keyed by the project's number.
    struct Entry {
        QString byDescription, byContact, byPhone;
        int key;
    };
    QList<Entry> entries;
    for (int r = 0; r < projects->rowCount(); ++r) {
        auto text = [&](const char *field) { return projects->value(r, QLatin1String(field)).toString(); };
        entries.append({text("prjDESCR1") + QStringLiteral("  —  ") + text("prjDESCR2"),
                        text("prjCONTACT") + QStringLiteral("  —  ") + text("prjDESCR1"),
                        text("prjConTEL") + QStringLiteral("  —  ") + text("prjCONTACT") + QStringLiteral("  —  ")
                            + text("prjDESCR1"),
                        projects->value(r, ProjectKey).toInt()});
    }
    // Each box gets its own copy of the entries, sorted case-insensitively by one text. The stable
    // sort keeps dataset order for equal texts. Every item carries the project key, so selectKey
    // finds the same project in all three boxes; for example, contacts "alpha" and "Beta" sort in
    // that order whatever their case.
    auto fill = [&entries](QComboBox *box, QString Entry::*text) {
        QList<Entry> sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(), [text](const Entry &a, const Entry &b) {
            return QString::compare(a.*text, b.*text, Qt::CaseInsensitive) < 0;
        });
        for (const Entry &e : sorted)
            box->addItem(e.*text, e.key);
    };
    fill(m_project, &Entry::byDescription);
    fill(m_contact, &Entry::byContact);
    fill(m_phone, &Entry::byPhone);
    m_client = new QLabel;
    m_client->setObjectName(QStringLiteral("ClientName"));
    m_client->setFrameShape(QFrame::StyledPanel);
    m_client->setMinimumWidth(260);
    // Caps the client label at about 60 average characters so a long name cannot widen the
    // fixed-size dialog.
    m_client->setMaximumWidth(QFontMetrics(m_client->font()).averageCharWidth() * 60);
    m_description = new QLineEdit;
    m_description->setObjectName(QStringLiteral("payDESCR"));
    m_description->setText(current(QStringLiteral("payDESCR")).toString());
    m_description->setMaxLength(m_pays->field(m_pays->fieldIndex(QStringLiteral("payDESCR"))).size);
    connect(m_description, &QLineEdit::textEdited, this, [this](const QString &text) {
        write(QStringLiteral("payDESCR"), text.isEmpty() ? QVariant() : QVariant(text));
    });

    grid->addWidget(new QLabel(QStringLiteral("Για το έργο")), 0, 0);
    grid->addWidget(m_project, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Επαφή με:")), 1, 0);
    grid->addWidget(m_contact, 1, 1);
    grid->addWidget(m_phone, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Πελάτης :")), 2, 0);
    grid->addWidget(m_client, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Περιγραφή")), 3, 0);
    grid->addWidget(m_description, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Shows the record's project and its client on opening. m_loading is still true, so nothing is
    // written.
    chooseProject(current(ProjectKey));
    for (QComboBox *box : {m_project, m_contact, m_phone})
        connect(box, &QComboBox::activated, this, [this, box](int index) { chooseProject(box->itemData(index)); });
}

// Keys are stored as int to match selectKey. The box opens on the record's current value, and each
// user choice writes the chosen key to field.
QComboBox *TFormProjectPaysEdit::lookupBox(Dataset *source, const QString &keyField, const QString &displayField,
                                           const QString &field)
{
    auto *box = new QComboBox;
    box->setObjectName(field);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(20);
    for (int r = 0; r < source->rowCount(); ++r)
        box->addItem(source->value(r, displayField).toString(), source->value(r, keyField).toInt());
    selectKey(box, current(field));
    connect(box, &QComboBox::activated, this, [this, box, field](int index) { write(field, box->itemData(index)); });
    return box;
}

void TFormProjectPaysEdit::chooseProject(const QVariant &key)
{
    // The three lists name the same project; all follow the choice.
    for (QComboBox *box : {m_project, m_contact, m_phone})
        selectKey(box, key);
    QString client;
    if (m_projects) {
        // The client name is looked up in DProjects' ClientName column. No key, no dataset or an
        // unknown key leaves the label empty.
        const int row = key.isValid() ? m_projects->locate(ProjectKey, key) : -1;
        if (row >= 0)
            client = m_projects->value(row, QStringLiteral("ClientName")).toString();
    }
    m_client->setText(client);
    // An invalid key is never written, so the record's project cannot be cleared from here.
    // Re-choosing the same project writes nothing.
    if (key.isValid() && key != current(ProjectKey))
        write(ProjectKey, key);
}

QVariant TFormProjectPaysEdit::current(const QString &field) const
{
    // Returns a null QVariant once the dataset is gone.
    return m_pays ? m_pays->value(field) : QVariant();
}

void TFormProjectPaysEdit::write(const QString &field, const QVariant &value)
{
    // Ignored while loading and after the dataset is gone.
    if (m_loading || !m_pays)
        return;
    try {
        m_pays->setValue(field, value);
    } catch (const DatasetError &e) {
        Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), e.message());
    }
}

void TFormProjectPaysEdit::CtgDialogButtonsClickOk()
{
    // Both date editors commit their text first, so text still being typed in them is taken before
    // posting.
    m_date->commitText();
    m_dueDate->commitText();
    try {
        // An untouched record is not posted, but the editor still counts as confirmed.
        if (m_pays && m_pays->isEditing())
            m_pays->post();
    } catch (const DatasetError &e) {
        // A value that cannot be stored keeps the editor open to be mended.
        Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), e.message());
        // m_confirmed stays false, so a later cancel still undoes everything.
        return;
    }
    m_confirmed = true;
    accept();
}

void TFormProjectPaysEdit::reject()
{
    // Nothing typed here stays: a new payment leaves, an edited one gets
    // its values back as they were when the editor opened.
    if (m_pays && !m_confirmed) {
        if (m_wasNew)
            m_pays->revertCurrentRecord();
        else if (m_pays->isEditing())
            m_pays->cancel();
    }
    QDialog::reject();
}
