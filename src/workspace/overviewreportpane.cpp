/*
 * Creates an empty pane whose vertical layout reaches its edges, ready for content.
 */
#include "workspace/overviewreportpane.h"

#include <QVBoxLayout>

OverviewReportPane::OverviewReportPane(QWidget *parent) : QWidget(parent), m_content(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OverviewReportPane"));
    m_content->setContentsMargins(0, 0, 0, 0);
}
