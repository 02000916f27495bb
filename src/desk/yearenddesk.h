// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cellstate.h"
#include "identitychecks.h"
#include "packagepairs.h"
#include "statementspackage.h"

#include <QString>

#include <vector>

namespace tessela {

class StatementRegistry;
class Tdm;

namespace desk {

// One column of the desk: a scope as the package names its folder ("consolidado",
// "entidade-2", "grupo-1", "finalizacao").
struct DeskColumn
{
    QString folder;
    QString caption; // "Consolidado", "Entidade 2 - PREFEITURA", "Grupo 1 - …", "Finalização"
};

// One row: a statement of the selection list.
struct DeskRow
{
    int entry = -1;
    QString code;    // its files' name: "BAL_ANX01"
    QString caption; // the legal name and the entry: "Anexo 01 - Demonstrativo … (BAL_ANX01)"
};

// One identity a cell's statement takes part in: its own, or one of a pair of statements of one
// scope (pair names the two, "consolidado/BAL_ANX01 × finalizacao/BAL_ANX12"). The jobs print
// the left and the right figure (-1 when not printed).
struct DeskCheck
{
    QString pair; // empty for the statement's own identity
    runs::IdentityCheck check;
    int leftJob = -1;
    int rightJob = -1;
};

// The year-end desk without a window: the matrix of statements × scopes of the package on this
// exercise, and the state of each cell read from what is the truth about it — the files in the
// output folder (the PDF, its JSON twin, and a note of a failed run) and the audit table of
// publications. Nothing else is kept: a desk built anew reads the same states.
class YearEndDesk
{
public:
    // outDir: the output folder ("pacote" in the exercise's data folder, see defaultOutputFolder).
    YearEndDesk(Tdm &dm, const StatementRegistry &registry, QString outDir);

    // The data folder's "pacote".
    static QString defaultOutputFolder(Tdm &dm);

    // Reads the scopes and statements from the exercise and every cell's state.
    void refresh();
    // Reads the state of one job's cell again (and of the cells paired with it).
    void refreshJob(int job);

    const QString &outputFolder() const { return m_outDir; }
    const std::vector<DeskRow> &rows() const { return m_rows; }
    const std::vector<DeskColumn> &columns() const { return m_columns; }
    const std::vector<runs::PackageJob> &jobs() const { return m_jobs; }
    // The options a run of the desk uses (every scope; PDF, CSV and JSON).
    const runs::PackageOptions &options() const { return m_options; }

    // The job of a cell, or -1 when the statement does not run in that scope.
    int jobAt(int row, int column) const;
    int rowOf(int job) const;
    int columnOf(int job) const;
    const CellState &state(int job) const { return m_states[std::size_t(job)]; }

    // outDir/<folder>/<code> (add ".pdf", ".json", ".csv").
    QString basePath(int job) const;
    QString pdfPath(int job) const { return basePath(job) + QStringLiteral(".pdf"); }
    // The note a failed run leaves: basePath + ".falha.txt".
    QString failurePath(int job) const { return basePath(job) + QStringLiteral(".falha.txt"); }
    // "entidade-2/BAL_ANX01".
    QString jobName(int job) const;

    // Every identity of the job's statement and of the pairs it belongs to, with both figures,
    // from the JSON twins in the folder (not made when a statement of the pair is not there).
    std::vector<DeskCheck> checks(int job) const;

    // The pairs of statements of one scope in the package.
    const std::vector<runs::PackagePair> &pairs() const { return m_pairs; }
    // The jobs paired with this one.
    std::vector<int> partners(int job) const;

    // The state the files alone say, without the audit: read on a worker thread while the jobs
    // stay as they are.
    CellState fileState(int job) const;
    // Takes a state read from the files; a cell published whose PDF is the same keeps its
    // publication.
    void setState(int job, const CellState &state);

private:
    CellState readState(int job);

    Tdm &m_dm;
    const StatementRegistry &m_registry;
    QString m_outDir;
    runs::PackageOptions m_options;
    std::vector<runs::PackageJob> m_jobs;
    std::vector<DeskRow> m_rows;
    std::vector<DeskColumn> m_columns;
    std::vector<int> m_cells; // row * columns + column → job or -1
    std::vector<CellState> m_states;
    std::vector<runs::PackagePair> m_pairs;
};

} // namespace desk
} // namespace tessela
