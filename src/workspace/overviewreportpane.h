#pragma once
// The overview tab's pane: where the charging reports of the open project are
// previewed. The reports themselves are prepared elsewhere; until one is
// prepared the pane stays empty.

#include <QWidget>

class QVBoxLayout;

class OverviewReportPane : public QWidget {
    Q_OBJECT
public:
    explicit OverviewReportPane(QWidget *parent = nullptr);

    // The project whose reports the pane prepares; -1 when none is open.
    void setProject(int prjId) { m_prjId = prjId; }
    int project() const { return m_prjId; }

    // The pane's content goes here (the report choice and the preview).
    QVBoxLayout *content() const { return m_content; }

private:
    QVBoxLayout *m_content;
    int m_prjId = -1;
};
