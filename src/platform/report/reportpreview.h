#pragma once
#include "platform/report/reportpages.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;

// Shows the pages of a prepared report, stacked, at a zoom. Read-only.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void setZoom(double zoom); // 1.0 = 100 %
    double zoom() const { return m_zoom; }
    double pageWidthZoom() const; // the zoom that fits a page's width
    double wholePageZoom() const; // ... its whole page
    int currentPage() const;      // 0-based, the page at the top of the view
    void goToPage(int page, double yMm = 0);
    void setHighlight(int page, const QRectF &rectMm);

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pxPerMm() const;
    QRect pageRect(int page) const; // in content coordinates
    void updateScrollBars();

    const PreparedReport *m_report = nullptr;
    double m_zoom = 1.0;
    int m_highlightPage = -1;
    QRectF m_highlight;
    int m_lastPage = -1;
};

// The preview pane: the page view with the commands around it (print, open,
// save, export, zoom, find, outline, page setup, navigation). It serves both
// the preview window and panes embedded in windows.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    using Rebuild = std::function<bool(const ReportPageSettings &, PreparedReport *, QString *)>;

    explicit ReportPreview(QWidget *parent = nullptr);

    void setReport(const PreparedReport &report);
    void clear();
    const PreparedReport &report() const { return m_report; }
    // Page setup builds the report again on new page settings; without it page setup is off.
    void setRebuild(const Rebuild &rebuild);

    ReportPageView *pageView() const { return m_view; }
    int pageCount() const { return int(m_report.pages.size()); }

public Q_SLOTS:
    bool print();
    bool exportTo(int format); // a ReportExport::Format
    bool saveReport();
    bool openReport();
    bool find(const QString &text); // the next match after the last one
    void pageSetup();
    void setZoomPercent(int percent);

private:
    void buildToolBar();
    void refresh();
    void updateNavigation(int page);
    bool runWithProgress(const QString &label, const std::function<bool(const std::function<bool(int, int)> &)> &job);

    PreparedReport m_report;
    Rebuild m_rebuild;
    ReportPageView *m_view;
    QTreeWidget *m_outline;
    QComboBox *m_zoomBox;
    QLineEdit *m_findEdit;
    QSpinBox *m_pageBox;
    QLabel *m_pageTotal;
    QAction *m_pageSetupAction;
    QAction *m_outlineAction;
    QList<QAction *> m_reportActions;
    QString m_lastFind;
    int m_findPage = 0;
    int m_findItem = -1;
};

// The modal preview window: opens at 100 %, not maximised, outline collapsed.
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(QWidget *parent = nullptr);
    ReportPreview *preview() const { return m_preview; }

private:
    ReportPreview *m_preview;
};
