// The company window: new companies and their identifiers, making a company
// current, the logo picture, and the close question.

#include "masterdatafixture.h"

#include "masterdata/recordform.h"
#include "masterdata/uformcompany.h"
#include "platform/grid/gridtableview.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

// The fixture's settings file is read through setting(). A missing CompanyID reads as "∅", which
// keeps "no value written" apart from a stored "0".
class TestCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Greek locale for every test, as the other master-data suites set it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void listAndCard();
    void browsingTheCardChangesNothing();
    void makingANewUnsavedCompanyCurrentStoresZero();
    void answeringNoChangesNothing();
    void makingASavedCompanyCurrent();
    void newCompanyGetsNextFreeIdentifier();
    void logoIsStoredWholeAtOnce();
    void fileThatIsNoPictureIsRefused();
    void closeAsksAboutUnsavedChanges();

private:
    // A second company with ID 4. With the company from the first rows, the list shows 2 rows and
    // row 1 is this one.
    static const char *const Second;
    static QString setting(MasterDataFixture &f)
    {
        ProfileFile file(f.main->context().SettingsPath);
        return file.readString(QStringLiteral("Etc"), QStringLiteral("CompanyID"), QStringLiteral("∅"));
    }
};

const char *const TestCompany::Second = "INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (4, 'Δεύτερη εταιρεία');";

// The ID column is hidden in the list, and the card has no editor for it.
void TestCompany::listAndCard()
{
    MasterDataFixture f(Second);
    auto *window = f.open<TFormCompany>("ActionCompany");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Στοιχεία Εταιρίας"));
    QCOMPARE(window->pages()->tabText(0), QStringLiteral("Λίστα "));
    QCOMPARE(window->pages()->tabText(1), QStringLiteral("Κάρτα"));
    QCOMPARE(window->listView()->proxy()->rowCount(), 2);
    QVERIFY(!window->listView()->isColumnVisible(window->listView()->columnIndex(QStringLiteral("ID"))));
    QVERIFY(!window->card()->editorOf(QStringLiteral("ID")));
    // The four toolbar actions are collected in order, and only the last one, MakeCurrent, has its
    // text compared.
    QStringList toolbar;
    for (QAction *a : {window->Post, window->Cancel, window->BtnInsertNew, window->MakeCurrent})
        toolbar << a->text();
    QCOMPARE(toolbar.last(), QStringLiteral("Επιλέξτε την Εταιρία που θα είναι Τρέχουσα"));
    window->listView()->setCurrentSourceRow(1);
    QCOMPARE(qobject_cast<QLineEdit *>(window->card()->editorOf(QStringLiteral("DESCRIPTION")))->text(),
             QStringLiteral("Δεύτερη εταιρεία"));
}

// Moving to the card and back and submitting it must not turn the over-long title or the null
// phone into a change. Closing then asks nothing.
void TestCompany::browsingTheCardChangesNothing()
{
    // A stored text longer than its field (as a file from an earlier build may
    // hold one) must survive being shown on the card.
    MasterDataFixture f("PRAGMA ignore_check_constraints = ON; UPDATE TAB_COMPANY SET PRNTITLE1 = "
                        "'Αρμός Κατασκευαστική Ο.Ε. - Ανακαινίσεις και κατασκευές κάθε είδους', PHONE1 = NULL;");
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->pages()->setCurrentIndex(1);
    window->pages()->setCurrentIndex(0);
    window->card()->submit();
    QVERIFY(!window->dataset()->hasPendingChanges());
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(f.prompter->messages.isEmpty());
}

// A new, unsaved company has no ID yet, so making it current writes "0" to the settings file.
void TestCompany::makingANewUnsavedCompanyCurrentStoresZero()
{
    MasterDataFixture f(Second);
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->BtnInsertNew->trigger();
    QVERIFY(window->InsertPending());
    QVERIFY(!window->dataset()->value(QStringLiteral("ID")).isValid());   // the window fills no field
    f.prompter->answers = {QMessageBox::Yes};
    // One Yes answers the single information question, and its text, caption and icon are checked.
    window->MakeCurrent->trigger();
    QCOMPARE(f.prompter->messages.first().text, QStringLiteral("Να γίνει αυτή η εταιρία τρέχουσα ?"));
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral("Επιβεβαίωση"));
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Information);
    QCOMPARE(setting(f), QStringLiteral("0"));
    // For 0 the first company names the firm.
    QCOMPARE(f.main->context().CompanyDescription, QStringLiteral("Η εταιρεία μου"));
    QVERIFY(f.main->statusText(TFormMain::StatusPanel::Company).endsWith(QStringLiteral("Η εταιρεία μου")));
}

// No answer is queued, so the prompter returns its default. CompanyID stays unwritten and the
// description stays empty.
void TestCompany::answeringNoChangesNothing()
{
    MasterDataFixture f(Second);
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->listView()->setCurrentSourceRow(1);
    window->MakeCurrent->trigger();   // unanswered: the default, No
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(setting(f), QStringLiteral("∅"));
    QCOMPARE(f.main->context().CompanyDescription, QString());
}

// Row 1 is company 4. With Yes, "4" is stored, and both the context and the company status panel
// take its description.
void TestCompany::makingASavedCompanyCurrent()
{
    MasterDataFixture f(Second);
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->listView()->setCurrentSourceRow(1);
    f.prompter->answers = {QMessageBox::Yes};
    window->MakeCurrent->trigger();
    QCOMPARE(setting(f), QStringLiteral("4"));
    QCOMPARE(f.main->context().CompanyDescription, QStringLiteral("Δεύτερη εταιρεία"));
    QVERIFY(f.main->statusText(TFormMain::StatusPanel::Company).endsWith(QStringLiteral("Δεύτερη εταιρεία")));
}

// The new ID is taken when the row is saved, not when the insert starts. With IDs 1, 4 and the
// other station's 7 present, it comes out as 8, and nothing is asked.
void TestCompany::newCompanyGetsNextFreeIdentifier()
{
    MasterDataFixture f(Second);
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->BtnInsertNew->trigger();
    window->pages()->setCurrentIndex(1);
    qobject_cast<QLineEdit *>(window->card()->editorOf(QStringLiteral("DESCRIPTION")))->setText(QStringLiteral("Τρίτη"));
    // Another workstation added one meanwhile.
    f.sql(QStringLiteral("INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (7, 'Άλλου σταθμού');"));
    window->Post->trigger();
    QVERIFY(f.prompter->messages.isEmpty());
    QCOMPARE(f.column("SELECT ID FROM TAB_COMPANY WHERE DESCRIPTION = 'Τρίτη'"), QStringLiteral("8"));
    QVERIFY(!window->InsertPending());
}

// The file chooser is replaced by a lambda that returns the saved PNG path, so no dialog opens.
void TestCompany::logoIsStoredWholeAtOnce()
{
    MasterDataFixture f;
    auto *window = f.open<TFormCompany>("ActionCompany");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString path = f.dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    window->setLogoFileChooser([&](QWidget *) { return path; });
    // Loading puts the file's exact bytes into MYLOGO without leaving the dataset in edit state,
    // and fills the preview. After Post, a separate connection reads back the same bytes.
    window->LoadLogoClick();
    QVERIFY(f.prompter->messages.isEmpty());
    QCOMPARE(window->dataset()->value(QStringLiteral("MYLOGO")).toByteArray(), bytes);
    QVERIFY(!window->dataset()->isEditing());
    QVERIFY(!window->logoPreview()->pixmap().isNull());
    window->Post->trigger();
    auto db = f.otherConnection();
    QCOMPARE(db->query(QStringLiteral("SELECT MYLOGO FROM TAB_COMPANY")).rows.at(0).at(0).toByteArray(), bytes);
}

// A text file named .jpg is refused. loadLogo returns false, one warning is shown, and nothing is
// left pending.
void TestCompany::fileThatIsNoPictureIsRefused()
{
    MasterDataFixture f;
    auto *window = f.open<TFormCompany>("ActionCompany");
    const QString path = f.dir.filePath(QStringLiteral("notes.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("κείμενο, όχι εικόνα");
    file.close();
    QVERIFY(!window->loadLogo(path));
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Warning);
    QVERIFY(!window->dataset()->hasPendingChanges());
}

// A new company is left unsaved and the window closed with Yes. The row is stored with the next
// ID, 2, after the first company's 1, and the dataset ends closed.
void TestCompany::closeAsksAboutUnsavedChanges()
{
    MasterDataFixture f;
    auto *window = f.open<TFormCompany>("ActionCompany");
    window->BtnInsertNew->trigger();
    f.prompter->answers = {QMessageBox::Yes};
    CachedDataset *company = window->dataset();
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(f.prompter->texts(), QStringList{"Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Εταιριών ? !!! "});
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral(" Επιβεβαίωση"));
    QCOMPARE(f.column("SELECT ID FROM TAB_COMPANY ORDER BY ID"), QStringLiteral("1|2"));
    QVERIFY(!company->isOpen());
}

QTEST_MAIN(TestCompany)
#include "tst_company.moc"
