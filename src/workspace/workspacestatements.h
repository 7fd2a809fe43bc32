#pragma once
// The statements the project workspace gives its lists, built from the open
// project's number and the selected branch. Kept apart from the window so
// that the benchmark and the tests run exactly what the window runs.

#include <QString>

namespace WorkspaceStatements {

// The condition on the branch: empty for the whole structure or when the
// project has no branch (-1).
QString branchCondition(int ctgId, bool wholeStructure);

QString structure(int prjId);                                  // SelProjectCtg
QString works(int prjId, const QString &branch);               // WcardDetail
QString workCharges(int prjId, const QString &branch);         // DebitDetail
QString pendingWorks(int prjId, const QString &branch);        // DelayWorks
QString materialInvoices(int prjId);                           // MatInvoices
QString materialEntries(int prjId, const QString &branch);     // WcardMaterial
QString materialCharges(int prjId);                            // DebitMaterials
QString staff(int prjId);                                      // WcardStuff
QString expenses(int prjId);                                   // ProjectExpens
QString invoices(int prjId);                                   // ProjectINVOICES
QString payments(int prjId);                                   // ProjectPays
QString catalogueMaterial(qint64 matId);                       // FooDataSet

} // namespace WorkspaceStatements
