// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "linetrace.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QThread;

namespace tessela {

class Interaction;
class Statement;

namespace report {
class PreviewWindow;
}

namespace runs {

// The window that opens one printed amount: the rows behind it, their sum, the printed amount
// beside it and the difference (red when there is one, and said in words); "Salvar CSV" saves the
// rows. The rows are read on a connection and a thread of their own, so the preview behind stays
// responsive; closing the window cancels a query still running.
class TraceWindow : public QDialog
{
    Q_OBJECT
public:
    TraceWindow(const sql::ConnectionParams &params, PrintedAmount amount, TraceSource source,
                Interaction &interaction, QWidget *parent = nullptr);
    ~TraceWindow() override;

    bool isRunning() const;
    // The outcome once finished (rows, sum, printed amount); null before, or after a failure.
    const LineTrace *trace() const { return m_trace.get(); }
    QString failure() const { return m_failure; }
    // Asks for a file name and saves the rows as CSV, then says where they went; false when
    // cancelled or not written. The window comes back in front either way.
    bool saveCsv();

    // What the window shows (for tests): the sum, printed amount and difference texts, whether
    // the difference is shown in red, the comparison in words, and whether the rows were read
    // away from the window's thread.
    QString sumText() const;
    QString printedText() const;
    QString differenceText() const;
    bool differenceInRed() const;
    QString verdictText() const;
    QString headingText() const;
    QString savedText() const; // "Registros salvos em …" after a save
    int rowCount() const;
    bool readOffTheWindowThread() const { return m_offThread; }

Q_SIGNALS:
    void traced();

private:
    void showTrace();
    void showFailure();

    PrintedAmount m_amount;
    Interaction &m_interaction;
    std::unique_ptr<LineTrace> m_trace;
    QString m_failure;
    bool m_offThread = false;

    // Shared with the worker, which may outlive a cancelled wait by moments.
    struct Work;
    std::shared_ptr<Work> m_work;
    QThread *m_thread = nullptr;

    QLabel *m_heading;
    QTableWidget *m_table;
    QLabel *m_sum;
    QLabel *m_printed;
    QLabel *m_difference;
    QLabel *m_verdict;
    QPushButton *m_save;
    QLabel *m_saved;
};

// Makes a double click on an amount of the preview open its trace window, when the statement
// traces its amounts; the statement must outlive the preview.
void openTracesFromPreview(report::PreviewWindow &preview, const Statement &statement,
                           const sql::ConnectionParams &params, Interaction &interaction);

} // namespace runs
} // namespace tessela
