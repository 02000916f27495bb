// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "page.h"
#include "pagepainter.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolButton;

namespace tessela::report {

class Paginator;
class PreviewDialogs;
class Report;

// The preview of a report: opens maximised, shows one page at a time, zooms to the page width or
// to a percentage, moves between pages, prints and saves as PDF (named after the report's code,
// "BAL_ANX01.pdf", in the user's documents folder unless the user chooses otherwise). A double
// click on a printed text says which text it was (textActivated). Pages are laid out a few at a
// time while the window stays responsive, with the count shown as it grows; a page is drawn only
// when shown. The report and the dialogs must outlive the window.
class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    PreviewWindow(const Report &report, PreviewDialogs &dialogs, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Zoom: the page width fills the window, or a percentage of the real size.
    void zoomToPageWidth();
    void setZoomPercent(int percent);
    bool zoomsToPageWidth() const { return m_fitWidth; }
    int zoomPercent() const { return m_percent; }

    int currentPage() const { return m_current; }         // 1-based, 0 before the first page exists
    int pageCount() const { return int(m_pages.size()); } // laid out so far
    bool isComplete() const;
    void showPage(int number);
    void firstPage() { showPage(1); }
    void previousPage() { showPage(m_current - 1); }
    void nextPage() { showPage(m_current + 1); }
    void lastPage() { showPage(pageCount()); }

    // Lays out the remaining pages at once (printing and saving need them all).
    void completePages();
    const std::vector<Page> &pages() const { return m_pages; }

    bool print();
    bool saveAsPdf();
    // The name the save proposes, without its extension: the statement's code ("BAL_ANX01");
    // "Relatorio" when none was given.
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString defaultPdfFileName() const;

    // The page point (mm from the paper's top left) under a point of the page picture, and back;
    // nullopt outside the page.
    std::optional<QPointF> pagePoint(QPoint viewPoint) const;
    QPoint viewPoint(QPointF pagePoint) const;
    // The widget that shows the page (double clicks on it open what a text is made of).
    QWidget *pageView() const;

    // How many times a page was drawn, and the picture now shown (for tests).
    int renderCount() const { return m_renders; }
    QImage shownImage() const;
    QString statusText() const;

Q_SIGNALS:
    void completed(int pageCount);
    // A printed text of the page shown was double-clicked (its origin says what it printed).
    void textActivated(const tessela::report::TextPrimitive &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void generateSome();
    void render();
    void updateControls();
    double currentDpi() const;

    const Report &m_report;
    PreviewDialogs &m_dialogs;
    std::unique_ptr<Paginator> m_paginator;
    std::vector<Page> m_pages;
    PagePainter m_painter;
    int m_current = 0;
    bool m_fitWidth = true;
    int m_percent = 100;
    int m_renders = 0;
    QString m_documentName;

    QTimer *m_timer;
    QScrollArea *m_scroll;
    QLabel *m_pageImage;
    QLabel *m_status;
    QSpinBox *m_pageBox;
    QComboBox *m_zoomBox;
    QToolButton *m_first;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_last;
};

} // namespace tessela::report
