// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

class QLabel;
class QProcess;
class QScrollArea;
class QToolButton;

namespace tessela::desk {

// The preview of a PDF the desk produced, from the file itself (nothing is computed again): its
// pages are drawn by poppler's pdftoppm in a process of its own, so the window stays responsive,
// and shown one at a time with the page number and the buttons to move between them.
class PdfPreview : public QDialog
{
    Q_OBJECT
public:
    explicit PdfPreview(const QString &fileName, QWidget *parent = nullptr);
    ~PdfPreview() override;

    QString fileName() const { return m_fileName; }
    bool isLoading() const;
    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; } // 1-based; 0 before the pages are drawn
    void showPage(int number);
    QString statusText() const;

Q_SIGNALS:
    void loaded(int pageCount);

private:
    void pagesDrawn();

    QString m_fileName;
    QTemporaryDir m_dir;
    QProcess *m_process;
    std::vector<QImage> m_pages;
    int m_current = 0;
    QScrollArea *m_scroll;
    QLabel *m_page;
    QLabel *m_status;
    QToolButton *m_previous;
    QToolButton *m_next;
};

} // namespace tessela::desk
