#pragma once
// The texts the pivot table shows (menus, empty-area hints, total captions),
// looked up by identifier each time they are shown. They start in English;
// installGreek() replaces them for the rest of the run.

#include <QList>
#include <QPair>
#include <QString>

namespace PivotTexts {

QString text(const QString &id);
// The text of id with "%s" replaced by value (group total captions).
QString withValue(const QString &id, const QString &value);
void setText(const QString &id, const QString &text);

// (identifier, Greek text) in the order they are applied, for a registry of
// interface texts that installs every component's texts at once.
QList<QPair<QString, QString>> greekTexts();
void installGreek();
void resetToStandard();   // back to the English texts (tests)

} // namespace PivotTexts
