#pragma once
// The settings dialog ("Application Settings"): a tree of pages on the left,
// the page on the right, load / save / save-and-return / cancel at the bottom.
// It reads and writes Connect.ini directly, in four groups of keys.

#include "data/settingkeys.h"
#include "platform/widgets/iniformstorage.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

class TFormApplicationSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormApplicationSettings(const QString &settingsPath, QWidget *parent = nullptr);

    QString settingsPath() const { return m_settingsPath; }
    QTreeWidget *tree() const { return m_tree; }
    QString currentPageCaption() const;

    // Handlers of the buttons.
    void BtnLoadValuesClick();
    bool BitBtnSaveOnlyClick();
    void BitBtnSaveAndExitClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    QWidget *buildStartPage();
    QWidget *buildDatabasePage();
    QWidget *buildDefaultsPage();
    QWidget *buildWorksPage();
    QWidget *buildSpecialPage();
    // A field for one key of the settings file, named, captioned and filled
    // from the table of keys.
    static QCheckBox *checkBox(const BoolKey &key);
    static QLineEdit *lineEdit(const TextKey &key);
    static QLineEdit *lineEdit(const IntKey &key);
    static QDoubleSpinBox *numberBox(const RealKey &key);
    void showPage(int page);

    QString m_settingsPath;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<IniFormStorage> m_groups; // OnStart, OleDB, DefaultValues, Etc, in load and save order
    bool m_activated = false;
};
